/*
 * Sets the start animation before adding the loop, since the loop queues behind it; without a
 * skeleton nothing plays.
 */
#include "packing/happy_face.h"

#include "platform/anim/skeleton_animation.h"

namespace Packing {

void HappyFace::Start() {
    brindle::SkeletonAnimation* skeleton = _skeleton.get();
    if (!skeleton) return;
    skeleton->state().SetAnimation(_animationStart, false);
    skeleton->state().AddAnimation(_animationLoop, true);
}

}  // namespace Packing
