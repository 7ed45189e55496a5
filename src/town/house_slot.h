// One building plot of a biome: empty, a house or a garden at level 1 to 3, addressed by its
// general index (biome position * 8 + position in the biome).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace brindle {
class SpriteRenderer;
class Node;
}  // namespace brindle
class BiomeType;

class HouseSlot : public brindle::Component {
public:
    const BiomeType* biome = nullptr;
    int32_t level = 0;
    int32_t houseTypeIndex = 0;
    int32_t generalIndex = 0;
    int32_t myBuildingIndex = 0;
    bool isHouse = true;
    int32_t biomeIndex = 1;
    bool duringWork = false;
    bool clicked = false;
    bool continueWorkAfterQuit = false;

    brindle::Ref<brindle::SpriteRenderer> houseSpriteRenderer;
    brindle::Ref<brindle::SpriteRenderer> alertLvlimg;
    std::vector<brindle::SpriteRef> LvlIcons;  // badge per level 0..2
    std::vector<brindle::Ref<brindle::Node>> humans;

    void Setup(const BiomeType* biome, int32_t imgIndex, int32_t level, int32_t generalIndex, bool house,
               int32_t biomeIndex);
    // Resumes a build that was running when the app closed (the timer comes with the build timers).
    void CheckAfterStart();
};
