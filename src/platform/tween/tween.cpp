/*
 * Creates tweens and changes them through small value handles. A builder wraps access to one
 * property in a driver, and Make checks the target, registers the tween with the TweenSystem and
 * returns a handle. The options and queries resolve that handle again through Data() on each call
 * and fall back to doing nothing, or to a neutral answer, when the tween is gone. Options that
 * would alter a sequence's fixed timeline are refused once a tween has a parent, and some are
 * refused once it has started.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <limits>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

using detail::TweenData;

namespace {

// Negative, NaN and infinite times all become 0 with a warning, so a bad number gives a tween of
// no duration instead of stopping the caller.
float CheckedSecs(const char* what, float secs) {
    if (std::isfinite(secs) && secs >= 0) return secs;
    Log::Warning(Format("Tween.{0}: {1} is not a usable number of seconds; 0 is used", what, secs));
    return 0;
}

// The common part of every builder: checks the target and registers the tween.
Tween Make(const char* what, Object* target, std::unique_ptr<detail::ValueDriver> driver, float secs) {
    // Null has to be ruled out first, since the next check calls a method on the target. Each
    // failure returns an empty handle, on which chained options do nothing.
    if (!target) {
        Log::Error(Format("Tween.{0}: the target is null, so no tween was made", what));
        return {};
    }
    if (target->IsDestroyPending()) {
        Log::Warning(Format("Tween.{0}: the target is being destroyed, so no tween was made", what));
        return {};
    }
    TweenSystem* system = TweenSystem::Get();
    if (!system) return {};
    auto data = std::make_unique<TweenData>();
    data->target = Ref<Object>(target);
    data->hasTarget = true;
    // The driver may be null: Delay passes none, because it only needs the time to run out.
    data->driver = std::move(driver);
    data->duration = CheckedSecs(what, secs);
    return detail::TweenAccess::Add(*system, std::move(data));
}

// The driver is built before Make looks at the target, so its accessors may have captured a null
// pointer. Make then returns early and the driver is dropped with it.
template <class V>
Tween MakeProperty(const char* what, Object* target, std::function<V()> get, std::function<void(V)> set, V to,
                   float secs) {
    return Make(what, target, std::make_unique<detail::PropertyDriver<V>>(std::move(get), std::move(set), to),
                secs);
}

template <class V>
Tween MakeTo(Object& target, std::function<V()> get, std::function<void(V)> set, V to, float secs) {
    // Calling an empty std::function throws, and these would first be called when the tween runs,
    // far from the mistake. Checking here reports it at the call that made it.
    if (!get || !set) {
        Log::Error("Tween.To: both a getter and a setter are needed, so no tween was made");
        return {};
    }
    return MakeProperty<V>("To", &target, std::move(get), std::move(set), to, secs);
}

// Without a system the seed is 0, but Make gives up for the same reason, so no shake is ever
// played with it.
uint64_t ShakeSeed() {
    TweenSystem* system = TweenSystem::Get();
    return system ? detail::TweenAccess::NextShakeSeed(*system) : 0;
}

// Accessors on nodes. They are only called while the node is alive: the tween checks first.
std::function<Vec3()> LocalPositionOf(Node* n) {
    // The lambda holds a bare pointer and does not keep the node alive. This is why the driver
    // must not be used once the target is gone.
    return [n] { return n->transform().localPosition(); };
}
std::function<void(Vec3)> SetLocalPositionOf(Node* n) {
    return [n](Vec3 v) { n->transform().SetLocalPosition(v); };
}
std::function<Vec3()> ScaleOf(Node* n) {
    return [n] { return n->transform().localScale(); };
}
std::function<void(Vec3)> SetScaleOf(Node* n) {
    return [n](Vec3 v) { n->transform().SetLocalScale(v); };
}
std::function<float()> LocalRotationOf(Node* n) {
    return [n] { return n->transform().localRotation(); };
}
std::function<void(float)> SetLocalRotationOf(Node* n) {
    return [n](float v) { n->transform().SetLocalRotation(v); };
}

}  // namespace

// Turns the handle into the live tween, or null when it was never set, has gone stale or there is
// no system. A non-null result also proves that Find() gives a system, which Pause, PlayCaughtUp
// and Kill rely on when they use it unchecked.
TweenData* Tween::Data() const {
    if (generation_ == 0) return nullptr;
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Resolve(*this) : nullptr;
}

// Builders.

Tween Tween::Move(Node* node, Vec3 to, float secs) {
    return MakeProperty<Vec3>(
        "Move", node, [node] { return node->transform().position(); },
        [node](Vec3 v) { node->transform().SetPosition(v); }, to, secs);
}

Tween Tween::MoveLocal(Node* node, Vec3 to, float secs) {
    return MakeProperty<Vec3>("MoveLocal", node, LocalPositionOf(node), SetLocalPositionOf(node), to, secs);
}

// One axis at a time, so that an X tween and a Y tween on the same node combine.
Tween Tween::MoveX(Node* node, float to, float secs) {
    return MakeProperty<float>(
        "MoveX", node, [node] { return node->transform().position().x; },
        [node](float v) {
            // The whole position is read again at every step, so only x is replaced. If a MoveY
            // has just set y to 5, a node at (2, 5) goes to (3, 5) and keeps that 5; a position
            // remembered from the start would undo it.
            Vec3 p = node->transform().position();
            p.x = v;
            node->transform().SetPosition(p);
        },
        to, secs);
}

Tween Tween::MoveY(Node* node, float to, float secs) {
    return MakeProperty<float>(
        "MoveY", node, [node] { return node->transform().position().y; },
        [node](float v) {
            Vec3 p = node->transform().position();
            p.y = v;
            node->transform().SetPosition(p);
        },
        to, secs);
}

Tween Tween::LocalMoveX(Node* node, float to, float secs) {
    return MakeProperty<float>(
        "LocalMoveX", node, [node] { return node->transform().localPosition().x; },
        [node](float v) {
            // The same read, change and write as in MoveX, but on the local position, so it
            // follows a parent that moves meanwhile.
            Vec3 p = node->transform().localPosition();
            p.x = v;
            node->transform().SetLocalPosition(p);
        },
        to, secs);
}

Tween Tween::LocalMoveY(Node* node, float to, float secs) {
    return MakeProperty<float>(
        "LocalMoveY", node, [node] { return node->transform().localPosition().y; },
        [node](float v) {
            Vec3 p = node->transform().localPosition();
            p.y = v;
            node->transform().SetLocalPosition(p);
        },
        to, secs);
}

Tween Tween::Scale(Node* node, Vec3 to, float secs) {
    return MakeProperty<Vec3>("Scale", node, ScaleOf(node), SetScaleOf(node), to, secs);
}

Tween Tween::Scale(Node* node, float to, float secs) {
    // The one number goes to all three axes, z included, unlike the single-number ShakeScale,
    // which leaves z alone.
    return MakeProperty<Vec3>("Scale", node, ScaleOf(node), SetScaleOf(node), Vec3{to, to, to}, secs);
}

Tween Tween::Rotate(Node* node, float degrees, float secs) {
    // Angles are plain numbers and the short way round is not looked for: from 350 to 10 the node
    // turns back through 340 degrees, not on through 20.
    return MakeProperty<float>(
        "Rotate", node, [node] { return node->transform().rotation(); },
        [node](float v) { node->transform().SetRotation(v); }, degrees, secs);
}

// Alpha and fill outside 0..1 mean nothing to a renderer, and an overshooting ease would
// otherwise produce them.
Tween Tween::Fade(SpriteRenderer* r, float alpha, float secs) {
    // Only the alpha channel is written, so the red, green and blue that other code sets during
    // the fade are kept.
    return MakeProperty<float>(
        "Fade", r, [r] { return r->color.a; }, [r](float a) { r->color.a = mathf::Clamp01(a); }, alpha, secs);
}

Tween Tween::Fade(Graphic* g, float alpha, float secs) {
    return MakeProperty<float>(
        "Fade", g, [g] { return g->color.a; }, [g](float a) { g->color.a = mathf::Clamp01(a); }, alpha, secs);
}

Tween Tween::Fade(CanvasGroup* group, float alpha, float secs) {
    return MakeProperty<float>(
        "Fade", group, [group] { return group->alpha; },
        [group](float a) { group->alpha = mathf::Clamp01(a); }, alpha, secs);
}

Tween Tween::Color(SpriteRenderer* r, brindle::Color to, float secs) {
    // This writes all four channels at every step, alpha included, so a Fade running on the same
    // renderer competes with it for alpha and the later write wins.
    return MakeProperty<brindle::Color>(
        "Color", r, [r] { return r->color; }, [r](brindle::Color c) { r->color = c; }, to, secs);
}

Tween Tween::Color(Graphic* g, brindle::Color to, float secs) {
    return MakeProperty<brindle::Color>(
        "Color", g, [g] { return g->color; }, [g](brindle::Color c) { g->color = c; }, to, secs);
}

Tween Tween::Fill(Image* image, float amount, float secs) {
    return MakeProperty<float>(
        "Fill", image, [image] { return image->fillAmount; },
        [image](float v) { image->fillAmount = mathf::Clamp01(v); }, amount, secs);
}

Tween Tween::AnchorPos(RectTransform* rect, Vec2 to, float secs) {
    return MakeProperty<Vec2>(
        "AnchorPos", rect, [rect] { return rect->anchoredPosition; },
        [rect](Vec2 v) { rect->anchoredPosition = v; }, to, secs);
}

Tween Tween::SizeDelta(RectTransform* rect, Vec2 to, float secs) {
    return MakeProperty<Vec2>(
        "SizeDelta", rect, [rect] { return rect->sizeDelta; }, [rect](Vec2 v) { rect->sizeDelta = v; }, to,
        secs);
}

Tween Tween::To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float secs) {
    return MakeTo<float>(target, std::move(getter), std::move(setter), to, secs);
}

Tween Tween::To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                float secs) {
    return MakeTo<Vec2>(target, std::move(getter), std::move(setter), to, secs);
}

Tween Tween::To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                float secs) {
    return MakeTo<Vec3>(target, std::move(getter), std::move(setter), to, secs);
}

Tween Tween::To(Object& target, std::function<brindle::Color()> getter,
                std::function<void(brindle::Color)> setter, brindle::Color to, float secs) {
    return MakeTo<brindle::Color>(target, std::move(getter), std::move(setter), to, secs);
}

Tween Tween::Delay(Object& target, float secs, TweenCallback callback) {
    Tween t = Make("Delay", &target, nullptr, secs);
    // Make may have failed and returned an empty handle, in which case there is nothing to hang
    // the callback on.
    if (TweenData* d = t.Data()) {
        d->ease = Ease::Linear;
        // The callback takes the ordinary onComplete slot. Calling OnComplete on the returned
        // handle therefore replaces it, and with SetLoops(3) on a 2 s delay it runs once, after 6
        // s, not after each loop.
        d->onComplete = detail::MakeCallback(std::move(callback));
    }
    return t;
}

Tween Tween::PunchPosition(Node* node, Vec3 punch, float secs, int vibrato, float elasticity) {
    // Leaves before any accessors or driver are made; Make is called with null just to log the
    // error and return the empty handle.
    if (!node) return Make("PunchPosition", nullptr, nullptr, secs);
    return Make("PunchPosition", node,
                std::make_unique<detail::PunchDriver<Vec3>>(LocalPositionOf(node), SetLocalPositionOf(node),
                                                            punch, vibrato, elasticity),
                secs);
}

Tween Tween::PunchScale(Node* node, Vec3 punch, float secs, int vibrato, float elasticity) {
    if (!node) return Make("PunchScale", nullptr, nullptr, secs);
    return Make("PunchScale", node,
                std::make_unique<detail::PunchDriver<Vec3>>(ScaleOf(node), SetScaleOf(node), punch, vibrato,
                                                            elasticity),
                secs);
}

Tween Tween::PunchRotation(Node* node, float degrees, float secs, int vibrato, float elasticity) {
    if (!node) return Make("PunchRotation", nullptr, nullptr, secs);
    return Make("PunchRotation", node,
                std::make_unique<detail::PunchDriver<float>>(LocalRotationOf(node), SetLocalRotationOf(node),
                                                             degrees, vibrato, elasticity),
                secs);
}

Tween Tween::ShakePosition(Node* node, float secs, float strength, int vibrato) {
    // One strength means x and y only; z gets 0, so the shake stays in the node's plane.
    return ShakePosition(node, secs, Vec3{strength, strength, 0}, vibrato);
}

Tween Tween::ShakePosition(Node* node, float secs, Vec3 strength, int vibrato) {
    if (!node) return Make("ShakePosition", nullptr, nullptr, secs);
    // The driver is given the length as well, which a punch does not need: a shake's vibrato is a
    // rate per second, so 10 over 0.5 s is about 5 jumps, while a punch's vibrato counts the
    // swings of the whole punch.
    return Make("ShakePosition", node,
                std::make_unique<detail::ShakeDriver<Vec3>>(LocalPositionOf(node), SetLocalPositionOf(node),
                                                            strength, secs, vibrato, ShakeSeed()),
                secs);
}

Tween Tween::ShakeScale(Node* node, float secs, float strength, int vibrato) {
    return ShakeScale(node, secs, Vec3{strength, strength, 0}, vibrato);
}

Tween Tween::ShakeScale(Node* node, float secs, Vec3 strength, int vibrato) {
    if (!node) return Make("ShakeScale", nullptr, nullptr, secs);
    return Make("ShakeScale", node,
                std::make_unique<detail::ShakeDriver<Vec3>>(ScaleOf(node), SetScaleOf(node), strength, secs,
                                                            vibrato, ShakeSeed()),
                secs);
}

Tween Tween::ShakeRotation(Node* node, float secs, float degrees, int vibrato) {
    if (!node) return Make("ShakeRotation", nullptr, nullptr, secs);
    return Make("ShakeRotation", node,
                std::make_unique<detail::ShakeDriver<float>>(LocalRotationOf(node), SetLocalRotationOf(node),
                                                             degrees, secs, vibrato, ShakeSeed()),
                secs);
}

// Options.

Tween Tween::SetEase(Ease ease) const {
    if (TweenData* t = Data()) t->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float secs) const {
    TweenData* t = Data();
    if (!t) return *this;
    // The sequence stored this tween's delay as part of its slot when it was added, so a change
    // now would no longer match the slot.
    if (t->parent)
        Log::Warning("Tween.SetDelay: the tween is inside a sequence, whose timeline is fixed; ignored");
    else if (t->started)
        Log::Warning("Tween.SetDelay: the tween has already started; ignored");
    else
        t->delay = CheckedSecs("SetDelay", secs);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenData* t = Data();
    if (!t) return *this;
    if (t->parent) {
        Log::Warning("Tween.SetLoops: the tween is inside a sequence, whose timeline is fixed; ignored");
        return *this;
    }
    // Brings the count to either -1 or a positive number: 0 becomes 1, and -5 becomes -1.
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    // An endless tween of no duration would reach loop ends without time ever passing. Sequences
    // are let through because their duration is still 0 until something is added, so SetLoops(-1)
    // may come before the first Append.
    if (loops == -1 && !t->isSequence && t->duration <= 0) {
        Log::Warning("Tween.SetLoops: a tween of no duration cannot loop forever; it plays once");
        loops = 1;
    }
    if (t->isSequence && type == LoopType::Incremental) {
        Log::Warning("Sequence.SetLoops: sequences cannot loop incrementally; Restart is used");
        type = LoopType::Restart;
    }
    t->loops = loops;
    t->loopType = type;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    TweenData* t = Data();
    if (!t) return *this;
    // There is no parent check here, unlike in SetDelay: a relative end value does not change how
    // long the tween takes, so a nested tween may still switch until it starts.
    if (t->started)
        Log::Warning("Tween.SetRelative: the tween has already read its start value; ignored");
    else
        t->relative = relative;
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenData* t = Data()) t->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetId(std::string id) const {
    if (TweenData* t = Data()) t->id = std::move(id);
    return *this;
}

Tween Tween::SetOwner(Object& owner) const {
    if (TweenData* t = Data()) {
        // The owner is kept apart from the target, so a tween can depend on two objects. For a
        // sequence, Create stores its owner as the target, and this adds a second one. A further
        // call replaces the earlier owner.
        t->owner = Ref<Object>(&owner);
        t->hasOwner = true;
    }
    return *this;
}

Tween Tween::OnStart(TweenCallback cb) const {
    // Each event has room for one callback, so setting it again replaces the former one; the same
    // holds for the other On methods.
    if (TweenData* t = Data()) t->onStart = detail::MakeCallback(std::move(cb));
    return *this;
}

Tween Tween::OnUpdate(TweenCallback cb) const {
    if (TweenData* t = Data()) t->onUpdate = detail::MakeCallback(std::move(cb));
    return *this;
}

Tween Tween::OnStepComplete(TweenCallback cb) const {
    if (TweenData* t = Data()) t->onStepComplete = detail::MakeCallback(std::move(cb));
    return *this;
}

Tween Tween::OnComplete(TweenCallback cb) const {
    if (TweenData* t = Data()) t->onComplete = detail::MakeCallback(std::move(cb));
    return *this;
}

Tween Tween::OnKill(TweenCallback cb) const {
    if (TweenData* t = Data()) t->onKill = detail::MakeCallback(std::move(cb));
    return *this;
}

Tween Tween::Pause() const {
    // A tween already paused is left alone, because a new mark would lose the pause so far. Paused
    // at 2 and again at 5, then caught up at 9, it must move on by 7, not 4.
    if (TweenData* t = Data(); t && t->playing) {
        t->playing = false;
        t->pauseMark = TweenSystem::Find()->ClockMark(*t);
    }
    return *this;
}

Tween Tween::PlayCaughtUp() const {
    if (TweenData* t = Data()) TweenSystem::Find()->PlayCaughtUp(*t);
    return *this;
}

Tween Tween::Play() const {
    // The time is not touched, so the tween goes on from where it stopped and the pause is not
    // made up for.
    if (TweenData* t = Data()) t->playing = true;
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenData* t = Data()) TweenSystem::Find()->Kill(*t, complete);
}

bool Tween::IsActive() const {
    return Data() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenData* t = Data();
    // A tween nested in a paused sequence stands still even though its own flag says playing, so
    // every ancestor is checked too.
    for (; t; t = t->parent)
        if (!t->playing) return false;
    // The loop also ends without a result when the handle was inert from the start, so the handle
    // is resolved again to tell that case apart.
    return Data() != nullptr;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenData* t = Data();
    if (!t) return 0;
    // With no duration there is no loop to take a remainder of, and fmod by 0 would give NaN.
    if (includeLoops || t->duration <= 0) return static_cast<float>(t->time);
    // With loops of 2 s, a time of 5 gives 1. A time of 4 gives 0 and is turned into 2 below,
    // while a time of 0 stays 0 because nothing has finished yet.
    double within = std::fmod(t->time, t->duration);
    // On a loop's end the loop just finished is the one being reported.
    if (within == 0 && t->time > 0) within = t->duration;
    return static_cast<float>(within);
}

float Tween::Duration(bool includeLoops) const {
    const TweenData* t = Data();
    if (!t) return 0;
    if (!includeLoops) return static_cast<float>(t->duration);
    // Answered before total() is asked, as an endless tween has no sum of loops. The length of a
    // single loop was already returned above and is finite for endless tweens too.
    if (!t->finite()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(t->total());
}

const std::string& Tween::id() const {
    // The method returns a reference, so an inert handle needs a string that outlives the call.
    // For a live tween the reference points into its data, so copy the text if it must outlast the
    // tween.
    static const std::string kNone;
    const TweenData* t = Data();
    return t ? t->id : kNone;
}

int Tween::KillAll(Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    if (!system) return 0;
    // Tweens match by the address of their target only. One that is merely tied to this object
    // through SetOwner is not counted or killed here.
    return system->KillMatching(
        [](const TweenData& t, const void* key) { return t.hasTarget && t.target.get() == key; }, &target,
        complete);
}

int Tween::KillAll(std::string_view id, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    if (!system) return 0;
    return system->KillMatching(
        [](const TweenData& t, const void* key) {
            // The key travels as an untyped pointer, so this cast must name the exact type whose
            // address is passed below. That is the parameter itself, which lives until the call
            // returns.
            return t.id == *static_cast<const std::string_view*>(key);
        },
        &id, complete);
}

int Tween::CountActive() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->CountActive() : 0;
}

}  // namespace brindle
