// The look of each biome kind for the town's pictures: ground, road and building colours,
// chosen so that every kind is told apart at a glance and its houses belong together.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/engine/math.h"
#include "town/art/art_types.h"

namespace town::art {

// The biome kinds in the order of their stored codes (forest 0 ... china 5).
enum class ArtBiome { Forest, Winter, Desert, Boats, Barbie, China };

struct BiomeStyle {
    ArtBiome kind;
    const char* name;  // as the picture names spell it: "forest", "winter", ...

    // The section's ground.
    Color ground, groundLight, groundDark, groundDetail;
    // Roads and paths.
    Color road, roadEdge, roadDetail;
    // Houses: one wall and one roof colour per ordinary house type.
    std::array<Color, 4> walls;
    std::array<Color, 4> roofs;
    Color trim;   // frames, sills, eaves
    Color beam;   // timber, columns, posts
    Color glass;  // window panes
    Color door;
    Color accent;      // shutters, flags, lanterns, hearts
    Color foundation;  // plinths and steps

    static const BiomeStyle& Of(ArtBiome kind);
    static const std::array<ArtBiome, 6>& All();
    static std::optional<ArtBiome> FromName(std::string_view name);
};

}  // namespace town::art
