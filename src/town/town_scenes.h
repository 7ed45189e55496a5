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

// World layout of a biome section (section-local coordinates; sections are 10.7 apart). With
// one biome open the camera (centre 3.5, orthographic size 5) shows the section from -1.5 to
// 8.5; on a phone the top bar and level strip cover the top 1.55 units and the bottom menu
// the lowest 0.97, so everything of a section lies between -0.5 and 6.9. Plot columns come
// with the section's dressing (staggered, mirrored on even sections).
struct SectionLayout {
    static constexpr float kCameraSize = 5.0f;
    static constexpr float kPlotRow0 = 0.0f;
    static constexpr float kPlotRowStep = 1.15f;
    static constexpr int kPlotRows = 4;
    // The special plot stands above the plots, on the right of an odd section and the left of
    // an even one; the bank (first section only) and the bridge take the other side.
    static constexpr float kSpecialPlotX = 1.5f;
    static constexpr float kSpecialPlotY = 4.95f;
    static constexpr float kBankX = -1.5f;
    static constexpr float kBankY = 4.95f;
    static constexpr float kBridgeY = 5.25f;
    // The decorations stand in the gaps the staggered columns leave at the sides.
    static constexpr float kSpawnPointX = 2.0f;
    static constexpr float kBackgroundY = 4.0f;
    // The ground pictures are 6 units wide; a tablet's view is 7.5 wide at this camera size.
    static constexpr float kBackgroundPictureWidth = 6.0f;
    static constexpr float kBackgroundWidthScale = 1.3f;
};

void RegisterTownScenes(brindle::SceneManager& scenes, std::shared_ptr<const TownAssets> assets,
                        const TownSettings& settings);

}  // namespace town
