// The scenes of the town game: 0 the loader, 1 the town, 2 the build puzzle, 3 the packing
// puzzle, 4 the mowing game. The town is built from code and the designer data.
#pragma once

#include <memory>

namespace brindle {
class SceneManager;
}
class TownAssets;
struct TownSettings;

namespace town {

// World layout of a biome section (section-local coordinates; sections are 10.7 apart).
struct SectionLayout {
    static constexpr float kPlotRow0 = 0.55f;
    static constexpr float kPlotRowStep = 1.2f;
    static constexpr float kPlotColumnX = 0.95f;
    // The special plot stands beside the road just below the lock, where the camera of a
    // one-biome town still shows it.
    static constexpr float kSpecialPlotX = -1.2f;
    static constexpr float kSpecialPlotY = 5.35f;
    static constexpr float kBackgroundY = 4.0f;
};

void RegisterTownScenes(brindle::SceneManager& scenes, std::shared_ptr<const TownAssets> assets,
                        const TownSettings& settings);

}  // namespace town
