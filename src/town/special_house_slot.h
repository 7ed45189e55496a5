// The plot of a biome's special building (house types 4 to 9 of the biome); once built it
// stays for good.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace brindle {
class SpriteRenderer;
class Node;
class ParticleSystem;
}  // namespace brindle
class BiomeType;
class GameControler;

class SpecialHouseSlot : public brindle::Component {
public:
    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;
    static constexpr float kBuildSeconds = 3.0f;

    int32_t biomeIndex = 1;
    const BiomeType* biome = nullptr;
    brindle::Ref<brindle::SpriteRenderer> specialHouseSprite;
    brindle::Ref<brindle::ParticleSystem> completeParticles;
    std::vector<brindle::Ref<brindle::Node>> buildAnimations;  // shown while it is being built
    float buildAnimationScale = 1.25f;                         // their full size
    bool build = false;

    // Shows the special building of house type `index` (built) or the empty plot.
    void Setup(int32_t index, bool built);
    // Shows the building work for `time` seconds, then takes it down, plays the particles and
    // calls `callback`.
    void playBuildAnimation(float time, std::function<void()> callback);
    bool animating() const { return animating_; }

private:
    brindle::Routine BuildAnimation(float time, std::function<void()> callback);
    bool animating_ = false;
};
