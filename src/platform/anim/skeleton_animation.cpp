/*
 * Connects a skeleton player to a node: fields in, a posed and drawn rig out. Waking, starting and
 * first use share one start that acts only once, so whichever comes first with a rig name decides.
 * Each update then advances and poses the skeleton, and the bounds and the drawing read that pose
 * through the node's matrix.
 */
#include "platform/anim/skeleton_animation.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace brindle {

SkeletonAnimation::SkeletonAnimation(std::string rig, std::string skin, std::string animation, bool loop_)
    : rigName(std::move(rig)),
      skinName(std::move(skin)),
      animationName(std::move(animation)),
      loop(loop_),
      player_(*this) {}

bool SkeletonAnimation::SetRig(std::string_view rig, std::string_view skin) {
    return player_.Start(rig, skin, {}, false);
}

void SkeletonAnimation::StartFromFields() {
    player_.StartOnce(rigName, skinName, animationName, loop);
}

void SkeletonAnimation::Awake() {
    StartFromFields();
}
void SkeletonAnimation::Start() {
    StartFromFields();
}

void SkeletonAnimation::Update() {
    player_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Bounds SkeletonAnimation::worldBounds() const {
    const Bounds local = player_.skeleton().LocalBounds();
    Bounds b;
    if (!local.valid) return b;
    const Mat3& m = transform().localToWorld();
    // All four corners are needed because the node may be rotated: a 2 by 2 box turned 45 degrees
    // reaches about 1.41 each way.
    for (Vec2 c : {local.min, Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}})
        b.Encapsulate(m.Apply(c));
    return b;
}

void SkeletonAnimation::DrawWorld(Renderer& renderer, const Camera& camera) {
    // Screen pixels (y up, at the screen size) to the renderer's window pixels (y down, any size).
    const float kx = static_cast<float>(renderer.width()) / Screen::width();
    const float ky = static_cast<float>(renderer.height()) / Screen::height();
    // With a screen 720 high and a window 1440 high, ky is 2: y 0 lands on 1440 and y 720 on 0.
    const Mat3 screenToWindow{kx, 0, 0, -ky, 0, static_cast<float>(renderer.height())};
    player_.skeleton().Draw(
        renderer, screenToWindow * camera.worldToScreenMatrix() * transform().localToWorld(), color);
}

}  // namespace brindle
