/*
 * Starts a rig by name and keeps skeleton and animation state in step: the state is applied first,
 * then the bone matrices are computed from the local poses it left.
 */
#include "platform/anim/skeleton_player.h"

#include "platform/anim/rig_library.h"

namespace brindle {

bool SkeletonPlayer::Start(std::string_view rig, std::string_view skin, std::string_view animation,
                           bool loop) {
    // Set before the lookup, so a missing rig is not searched for again by every later StartOnce.
    started_ = true;
    RigLibrary* library = RigLibrary::Get();
    std::shared_ptr<const RigData> data = library ? library->Find(rig) : nullptr;
    SetRig(data, skin);
    if (!data) return false;
    if (!animation.empty()) state_.SetAnimation(animation, loop);
    Pose();
    return true;
}

void SkeletonPlayer::SetRig(std::shared_ptr<const RigData> rig, std::string_view skin) {
    skeleton_.Reset(std::move(rig), skin);
    state_.Reset();
}

void SkeletonPlayer::Update(float secs) {
    if (skeleton_.empty()) return;
    state_.Update(secs);
    Pose();
}

void SkeletonPlayer::Pose() {
    if (skeleton_.empty()) return;
    state_.Apply();
    skeleton_.UpdateWorldTransform();
}

}  // namespace brindle
