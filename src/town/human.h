// A walker: a small citizen that strolls about its plot, picking a spot, walking to it and
// idling a moment, for as long as it is enabled. Walkers are decoration; the plot that spawned
// them trims them to its level. A walker far from the camera sleeps; when it wakes it is put
// where its walk would have brought it in the meantime, so nothing jumps into view.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace brindle {
class SpriteRenderer;
}

class Human : public brindle::Component {
public:
    std::vector<brindle::SpriteRef> headSprites, bodySprites;
    brindle::Ref<brindle::SpriteRenderer> bodyRenderer, headRenderer;
    float scale = 0.2f;  // drawn size, picked in [0.2, 0.25] when the walker is made
    // The walker pictures are painted at their size in the town for the middle of that range.
    float sizePerScale = 1.0f / 0.225f;
    float speed = 0.25f;   // world units a second
    float xBound = 0.55f;  // wander area in the parent's space: x in [-xBound, xBound]
    float yBound = 0.35f;  //                                     y in [-yBound, 0]

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The spot the walker is heading for (parent space).
    brindle::Vec3 target() const { return target_; }
    bool walking() const { return walking_; }

    // Stops the walk (the component is disabled) until Wake, which moves the walker on by the
    // game time slept.
    void Sleep();
    void Wake();
    bool asleep() const { return asleep_; }
    // Walks on for `seconds` of game time at once.
    void Advance(double seconds);

private:
    float Next(float lo, float hi);
    void PickTarget();
    brindle::Vec3 target_{};
    bool walking_ = false;
    bool started_ = false;
    bool asleep_ = false;
    float rest_ = 0;  // idle seconds left while not walking
    double sleptAt_ = 0;
    uint32_t rng_ = 1;  // the walker's own stream: its walk never moves the game's dice
};
