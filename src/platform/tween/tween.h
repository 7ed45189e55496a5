// Tweens: values of nodes, sprites and UI widgets animated over time with easing, delay, loops
// and callbacks, built fluently (`Tween::Move(node, to, 0.3f).SetEase(Ease::OutBack).OnComplete(cb)`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"

namespace brindle {

class CanvasGroup;
class Graphic;
class Image;
class Node;
class Object;
class RectTransform;
class SpriteRenderer;
class TweenSystem;

namespace detail {
struct TweenData;
}

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // loops alternate forward and backward
    Incremental,  // every loop continues from where the last one ended (not for sequences)
};

using TweenCallback = std::function<void()>;

// A value-type handle to a tween. It carries a slot index and a generation, so a handle to a
// tween that finished or was killed is inert: every call on it does nothing and the queries
// answer "not active", even after its slot was reused by a newer tween. Copy it freely.
//
// A tween dies silently (no callback of any kind) as soon as its target, or the owner given to
// SetOwner, is destroyed or marked for destruction, so no callback ever reaches a dead object.
// Start values are read when the tween actually starts, after its delay. Tweens run on scaled
// time unless SetUpdate(true), and a tween made during a frame first advances in the next frame.
class Tween {
public:
    Tween() = default;

    // Node transforms. Move* work in world space, MoveLocal/LocalMove* in the parent's space.
    static Tween Move(Node* node, Vec3 to, float secs);
    static Tween MoveLocal(Node* node, Vec3 to, float secs);
    static Tween MoveX(Node* node, float to, float secs);
    static Tween MoveY(Node* node, float to, float secs);
    static Tween LocalMoveX(Node* node, float to, float secs);
    static Tween LocalMoveY(Node* node, float to, float secs);
    static Tween Scale(Node* node, Vec3 to, float secs);
    static Tween Scale(Node* node, float to, float secs);
    // World rotation in degrees, interpolated as a number: 0 to 360 is one full turn.
    static Tween Rotate(Node* node, float degrees, float secs);

    // Renderers and UI. Alpha and fill are kept within 0..1 even while an overshooting ease runs.
    static Tween Fade(SpriteRenderer* renderer, float alpha, float secs);
    static Tween Fade(Graphic* graphic, float alpha, float secs);  // Image, Text
    static Tween Fade(CanvasGroup* group, float alpha, float secs);
    static Tween Color(SpriteRenderer* renderer, brindle::Color to, float secs);
    static Tween Color(Graphic* graphic, brindle::Color to, float secs);
    static Tween Fill(Image* image, float amount, float secs);
    static Tween AnchorPos(RectTransform* rect, Vec2 to, float secs);
    static Tween SizeDelta(RectTransform* rect, Vec2 to, float secs);

    // Any value: `getter` and `setter` are called only while `target` is alive.
    static Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float secs);
    static Tween To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                    float secs);
    static Tween To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                    float secs);
    static Tween To(Object& target, std::function<brindle::Color()> getter,
                    std::function<void(brindle::Color)> setter, brindle::Color to, float secs);

    // A timer that calls `callback` after `secs` and dies with `target` (never calling back then).
    static Tween Delay(Object& target, float secs, TweenCallback callback);

    // A punch swings from the start value toward start + punch and back, `vibrato` times,
    // settling exactly on the start value. `elasticity` (0..1) is how far the swings go past the
    // start value on the other side. Punches and shakes move the local position, scale and rotation.
    static Tween PunchPosition(Node* node, Vec3 punch, float secs, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Node* node, Vec3 punch, float secs, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Node* node, float degrees, float secs, int vibrato = 10, float elasticity = 1);
    // A shake jumps about the start value by up to `strength` (per axis for the Vec3 forms), about
    // `vibrato` times a second, fading out and ending exactly on the start value.
    static Tween ShakePosition(Node* node, float secs, float strength, int vibrato = 10);
    static Tween ShakePosition(Node* node, float secs, Vec3 strength, int vibrato = 10);
    static Tween ShakeScale(Node* node, float secs, float strength, int vibrato = 10);
    static Tween ShakeScale(Node* node, float secs, Vec3 strength, int vibrato = 10);
    static Tween ShakeRotation(Node* node, float secs, float degrees, int vibrato = 10);

    // Options. Each returns the handle so that calls chain; on an inert handle they do nothing.
    // Tweens ease with OutQuad unless told otherwise; sequences with Linear.
    Tween SetEase(Ease ease) const;
    // Only before the tween starts, and not once it is inside a sequence.
    Tween SetDelay(float secs) const;
    // `loops` passes in all; -1 repeats forever. Not once the tween is inside a sequence.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value. Only before the tween starts.
    Tween SetRelative(bool relative = true) const;
    // true: run on unscaled (real) time, ignoring Time::timeScale.
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetId(std::string id) const;
    // The tween also dies, silently, with `owner` (typically the component that started it).
    Tween SetOwner(Object& owner) const;
    Tween OnStart(TweenCallback cb) const;         // once, when it starts after its delay
    Tween OnUpdate(TweenCallback cb) const;        // every frame it moves, after the value is set
    Tween OnStepComplete(TweenCallback cb) const;  // at the end of every loop
    Tween OnComplete(TweenCallback cb) const;      // once, when the last loop ends
    Tween OnKill(TweenCallback cb) const;          // when it ends or is killed (not when its target dies)
    Tween Pause() const;
    Tween Play() const;
    // Plays a paused tween again, first moving it on by the game time it spent paused, so that
    // it stands where it would have had it never paused: for an animation stopped while nobody
    // could see it. Callbacks passed on the way run as in one long frame, except loop ends of a
    // tween without OnStepComplete, which are skipped over at once however many there are. On
    // a tween that plays, or one inside a sequence, this is Play.
    Tween PlayCaughtUp() const;

    // Stops the tween. With `complete` it first jumps to its end value and runs OnComplete; a
    // tween that loops forever then finishes the loop it is in.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    bool IsActive() const;
    // Active and neither paused nor inside a paused sequence.
    bool IsPlaying() const;
    // Seconds played since the start (the delay not counted).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity when it loops forever); 0 when inactive.
    float Duration(bool includeLoops = true) const;
    const std::string& id() const;

    // Kills every active tween on `target`, or with that id; returns how many.
    static int KillAll(Object& target, bool complete = false);
    static int KillAll(std::string_view id, bool complete = false);
    // Tweens alive now, those inside sequences included.
    static int CountActive();

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    friend class Sequence;
    detail::TweenData* Data() const;
    uint32_t system_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: a handle to nothing
};

}  // namespace brindle
