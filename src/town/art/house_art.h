// The ordinary houses of every biome ("house/<biome>/<type>/<level>", types 0-3, levels 1-3):
// four house shapes that grow from a cottage to a grand house, in each biome's materials.
#pragma once

#include <string>

#include "platform/render/painter.h"
#include "town/art/art_types.h"
#include "town/art/biome_style.h"

namespace town::art {

class HouseArt {
public:
    static constexpr int kTypes = 4;
    // Canvas of every house picture, in world units, and where its ground line lies.
    static constexpr float kWidth = 1.4f, kHeight = 1.8f;

    static void Register();
    static void Paint(Painter& p, ArtBiome biome, int type, int level, const std::string& name);
};

}  // namespace town::art
