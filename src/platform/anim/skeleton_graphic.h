// A skeletal animation on a UI canvas: the rig's origin sits at the RectTransform's pivot and
// one rig unit spans `canvasUnitsPerRigUnit` canvas units; colour, tint and CanvasGroup fades
// apply as to any graphic, and the rectangle takes the pointer as an Image's does.
//
//   node->AddComponent<SkeletonGraphic>("logo", "", "idle");
#pragma once

#include <string>

#include "platform/anim/skeleton_player.h"
#include "platform/ui/graphic.h"

namespace brindle {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() : player_(*this) {}
    // The rig, skin and animation it starts with: when it wakes, when it is first asked for its
    // state or skeleton, or (fields set after waking) when it starts.
    explicit SkeletonGraphic(std::string rig, std::string skin = {}, std::string animation = {},
                             bool loop = true);

    std::string rigName;
    std::string skinName;
    std::string animationName;
    bool loop = true;
    // 100 by default, the scale at which UI pictures and world pictures of the same pixels agree.
    float canvasUnitsPerRigUnit = 100;
    bool unscaledTime = false;  // true: animates on real time, ignoring Time::timeScale

    // These start the rig from the fields if it has not started yet, so a scene builder can
    // queue animations before the component wakes.
    Skeleton& skeleton() {
        StartFromFields();
        return player_.skeleton();
    }
    AnimationState& state() {
        StartFromFields();
        return player_.state();
    }
    bool SetRig(std::string_view rig, std::string_view skin = {});
    bool hasRig() {
        StartFromFields();
        return !player_.skeleton().empty();
    }

    // Sizes the RectTransform around the rig's pose as shown now, moving the pivot so that the
    // rig stays where it is: taps then land on the rig's pictures' box.
    void SetNativeSize();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Draw(Renderer& renderer, const UiDrawContext& ctx) override;

private:
    void StartFromFields();
    SkeletonPlayer player_;
};

}  // namespace brindle
