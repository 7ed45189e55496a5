// A skeletal animation in the world: the node's transform places the rig (one rig unit is one
// world unit; a negative x scale mirrors it), drawn with the sprites by sorting layer and order.
//
//   node->AddComponent<SkeletonAnimation>("citizen", "green", "idle");
#pragma once

#include <string>

#include "platform/anim/skeleton_player.h"
#include "platform/engine/component.h"
#include "platform/render/render_system.h"

namespace brindle {

class SkeletonAnimation : public Component, public WorldDrawable {
public:
    SkeletonAnimation() : player_(*this) {}
    // The rig, skin and animation it starts with: when it wakes, when it is first asked for its
    // state or skeleton, or (fields set after waking) when it starts.
    explicit SkeletonAnimation(std::string rig, std::string skin = {}, std::string animation = {},
                               bool loop = true);

    std::string rigName;
    std::string skinName;
    std::string animationName;
    bool loop = true;
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;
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
    // Wears another rig by name (logged and empty when missing), playing nothing.
    bool SetRig(std::string_view rig, std::string_view skin = {});
    bool hasRig() {
        StartFromFields();
        return !player_.skeleton().empty();
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    bool drawsInWorld() const override { return !player_.skeleton().empty(); }
    int worldSortingLayer() const override { return sortingLayer; }
    int worldSortingOrder() const override { return sortingOrder; }
    Bounds worldBounds() const override;
    void DrawWorld(Renderer& renderer, const Camera& camera) override;

private:
    void StartFromFields();
    SkeletonPlayer player_;
};

}  // namespace brindle
