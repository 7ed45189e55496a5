// Builds the biome sections above the three of the scene: restores the stored ones at start
// and generates a new one at each unlock beyond the third.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/component.h"

class BiomeGenerator : public brindle::Component {
public:
    std::array<int32_t, 4> env{};
    void Start() override;
    // Rebuilds the generated sections from the record (only when more than three are open).
    void LoadBiomes();
};
