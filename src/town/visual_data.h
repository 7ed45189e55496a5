// Vertical positions that follow the number of open biomes: where the lock sign stands and
// how high the camera may travel.
#pragma once

#include <cstdint>
#include <vector>

class VisualData {
public:
    // Height of one biome section in world units; positions above the table grow by it.
    static constexpr float kBiomeHeight = 10.7f;

    std::vector<float> biomeTopYs;   // lock height for 1, 2, 3, 4 open biomes
    std::vector<float> cameraTopYs;  // highest camera position for 1, 2, 3, 4 open biomes

    float GetLockPos(int32_t unlockedBiomes) const;
    float GetMaxCameraPos(int32_t unlockedBiomes) const;
};
