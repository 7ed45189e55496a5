// The mowing game's pictures: tall grass, mowed stripes in both directions, the fences that join
// up with their neighbours, stones, flower beds, bushes, the meadow around the lawn, the mower
// seen from above and the offer's preview, in the town's flat outlined style.
#pragma once

#include <string>
#include <vector>

namespace town::art {

class MowingArt {
public:
    static constexpr int kGrassVariants = 4, kStoneVariants = 3, kFlowerVariants = 3, kBushVariants = 2,
                         kMeadowVariants = 3, kFenceMasks = 16;
    static void Register();
    static std::vector<std::string> Names();
};

}  // namespace town::art
