// The plot of a biome's special building (house types 4 to 9 of the biome); once built it
// stays for good.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace brindle {
class SpriteRenderer;
class Node;
}  // namespace brindle
class BiomeType;

class SpecialHouseSlot : public brindle::Component {
public:
    int32_t biomeIndex = 1;
    const BiomeType* biome = nullptr;
    brindle::Ref<brindle::SpriteRenderer> specialHouseSprite;
    std::vector<brindle::Ref<brindle::Node>> buildAnimations;
    bool build = false;

    // Shows the special building of house type `index` (built) or the empty plot.
    void Setup(int32_t index, bool built);
};
