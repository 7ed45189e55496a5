// What the world and the UI skeleton components share: a skeleton wearing a rig, the
// animation state that poses it, and starting both from a rig name, a skin and an animation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/animation_state.h"
#include "platform/anim/skeleton.h"

namespace brindle {

class SkeletonPlayer {
public:
    // Callbacks of the state die with `host`, the component that owns this player.
    explicit SkeletonPlayer(const Object& host) : state_(skeleton_, &host) {}

    // Wears the library's rig `rig` in `skin` (empty: the rig's first skin) and, when
    // `animation` is not empty, plays it from its start. False (logged) when the rig is
    // missing or refused; an unknown skin or animation is logged and the rest still starts.
    bool Start(std::string_view rig, std::string_view skin, std::string_view animation, bool loop);
    // The same, the first time only, and only once there is a rig name: how a component starts
    // from its fields whichever of its wake-up, its start or a first use comes first.
    void StartOnce(std::string_view rig, std::string_view skin, std::string_view animation, bool loop) {
        if (!started_ && !rig.empty()) Start(rig, skin, animation, loop);
    }
    // Wears `rig` (null: none) in its setup pose; every entry of the state is dropped.
    void SetRig(std::shared_ptr<const RigData> rig, std::string_view skin = {});

    // One frame: time advances (callbacks run), then the pose is applied and the bones placed.
    void Update(float secs);
    // The pose of the current time, without advancing it.
    void Pose();

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

private:
    Skeleton skeleton_;
    AnimationState state_;  // after the skeleton it poses
    bool started_ = false;
};

}  // namespace brindle
