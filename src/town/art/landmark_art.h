// The special buildings of every biome ("house/<biome>/<type>/<level>", types 4-9): a town
// hall, clock tower, castle, temple, lighthouse and windmill in each biome's manner. The
// special plot shows level 1; levels 2 and 3 are the same landmark.
#pragma once

#include <string>

#include "platform/render/painter.h"
#include "town/art/art_types.h"
#include "town/art/biome_style.h"

namespace town::art {

class LandmarkArt {
public:
    static constexpr int kFirstType = 4, kLastType = 9;
    static constexpr float kWidth = 1.8f, kHeight = 2.3f;  // canvas, world units

    static void Register();
    static void Paint(Painter& p, ArtBiome biome, int type, const std::string& name);
};

}  // namespace town::art
