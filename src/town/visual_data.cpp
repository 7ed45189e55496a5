#include "town/visual_data.h"

#include <algorithm>

namespace {

// Past the fourth biome each one adds a section's height above the fourth entry; below that the
// table is read with the index clamped into it (0 open biomes reads the first entry).
float HeightFor(const std::vector<float>& table, int32_t unlockedBiomes) {
    if (table.empty()) return 0.0f;
    if (unlockedBiomes > 4 && table.size() > 3)
        return static_cast<float>(unlockedBiomes - 4) * VisualData::kBiomeHeight + table[3];
    const int32_t last = static_cast<int32_t>(table.size()) - 1;
    return table[static_cast<size_t>(std::clamp(unlockedBiomes - 1, 0, last))];
}

}  // namespace

float VisualData::GetLockPos(int32_t unlockedBiomes) const {
    return HeightFor(biomeTopYs, unlockedBiomes);
}

float VisualData::GetMaxCameraPos(int32_t unlockedBiomes) const {
    return HeightFor(cameraTopYs, unlockedBiomes);
}
