// Plays a skeleton's animations: one current animation, played once or looping, with more
// queued after it; the pose cross-fades from what was shown into each new animation; events
// keyed in the animation and the end of each pass reach callbacks.
//
// Callbacks belong to the state, as a tween's belong to its tween: they die with the
// skeleton's component (never called once it is destroyed or marked for destruction), and an
// entry given an owner also dies, silently, with that owner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/rig_data.h"
#include "platform/engine/object.h"
#include "platform/engine/signal.h"

namespace brindle {

class Skeleton;

namespace detail {
struct AnimationCore;
struct AnimationEntryData;
}  // namespace detail

using AnimationCallback = std::function<void()>;
using AnimationEventCallback = std::function<void(const AnimationEvent&)>;

// A value handle to one played or queued animation. It carries an index and a generation, so a
// handle to an entry that was replaced, or whose skeleton is gone, is inert: its calls do
// nothing and its queries answer "not active". Copy it freely.
class AnimationEntry {
public:
    AnimationEntry() = default;

    // At the end of a pass: once for an animation played once, at the end of every pass of a
    // loop. Replaced entries do not complete.
    AnimationEntry OnComplete(AnimationCallback callback) const;
    // For each event key the playback passes while this entry is the current one (once per pass).
    AnimationEntry OnEvent(AnimationEventCallback callback) const;
    // The callbacks also die, silently, with `owner` (typically the component that set them).
    AnimationEntry SetOwner(const Object& owner) const;
    // Seconds of the cross-fade into this entry; by default the rig's mix for the pair.
    // Only before the entry starts playing.
    AnimationEntry SetMixDuration(float secs) const;

    bool IsActive() const;  // current, or queued behind it
    bool IsCurrent() const;
    bool IsComplete() const;  // has played at least one whole pass
    // Seconds played since it started (loops included); negative while a delay runs.
    float trackTime() const;
    // The animation's name; empty for an inert handle.
    const std::string& animationName() const;

    bool operator==(const AnimationEntry& o) const {
        return core_.lock() == o.core_.lock() && index_ == o.index_ && generation_ == o.generation_;
    }

private:
    friend class AnimationState;
    detail::AnimationEntryData* Get() const;
    std::weak_ptr<detail::AnimationCore> core_;
    int index_ = -1;
    uint32_t generation_ = 0;
};

class AnimationState {
public:
    // Poses `skeleton`. Callbacks stop for good once `host` (the component that owns both) is
    // destroyed or marked for destruction.
    explicit AnimationState(Skeleton& skeleton, const Object* host = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Forgets every entry (their handles go inert) and fits the new rig the skeleton wears.
    void Reset();

    // Plays `animation` now, dropping the current one and the queue, cross-fading from the pose
    // shown. An unknown name is logged and changes nothing (the handle is inert).
    AnimationEntry SetAnimation(std::string_view animation, bool loop);
    // Queues `animation` to start `delay` seconds after the last queued one ends (for a loop:
    // after the pass it is in when this is called); plays it after `delay` when nothing plays.
    AnimationEntry AddAnimation(std::string_view animation, bool loop, float delay = 0);
    // Stops playing; the next Apply shows the setup pose.
    void ClearTrack();
    AnimationEntry current() const;

    // Advances time by `secs` × timeScale, firing events, completions and queued starts in time
    // order. Stops at once when a callback destroys the host.
    void Update(float secs);
    // Writes the pose of the current time into the skeleton (bone poses, slot colours and
    // attachments); call UpdateWorldTransform on the skeleton after it.
    void Apply();

    // Every event of the current entry, after the entry's own callback.
    Signal<const AnimationEvent&>& onEvent();

    float timeScale = 1;

private:
    std::shared_ptr<detail::AnimationCore> core_;
};

}  // namespace brindle
