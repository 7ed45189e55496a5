#include "platform/anim/skeleton_graphic.h"

#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

SkeletonGraphic::SkeletonGraphic(std::string rig, std::string skin, std::string animation, bool loop_)
    : rigName(std::move(rig)),
      skinName(std::move(skin)),
      animationName(std::move(animation)),
      loop(loop_),
      player_(*this) {}

bool SkeletonGraphic::SetRig(std::string_view rig, std::string_view skin) {
    return player_.Start(rig, skin, {}, false);
}

void SkeletonGraphic::StartFromFields() {
    player_.StartOnce(rigName, skinName, animationName, loop);
}

void SkeletonGraphic::Awake() {
    StartFromFields();
}
void SkeletonGraphic::Start() {
    StartFromFields();
}

void SkeletonGraphic::Update() {
    player_.Update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonGraphic::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Bounds b = skeleton().LocalBounds();
    if (!rt || !b.valid || canvasUnitsPerRigUnit <= 0) return;
    const Vec2 size = b.size() * canvasUnitsPerRigUnit;
    if (size.x <= 0 || size.y <= 0) return;
    // The rig's origin is drawn at the pivot point, which the anchors and anchored position
    // place: moving the pivot to where the origin lies in the new rectangle keeps it put.
    rt->pivot = {-b.min.x / b.size().x, -b.min.y / b.size().y};
    rt->sizeDelta = size;
}

void SkeletonGraphic::Draw(Renderer& renderer, const UiDrawContext& ctx) {
    Color c = color * tint;
    c.a *= ctx.groupAlpha;
    if (!(c.a > 0)) return;
    const float k = canvasUnitsPerRigUnit;
    player_.skeleton().Draw(renderer, ctx.localToWindow * Mat3{k, 0, 0, k, 0, 0}, c);
}

}  // namespace brindle
