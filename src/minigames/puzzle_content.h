// The build puzzle's layouts: for every biome kind and building style the houses collection
// holds, layouts cut from that building's own picture. Style 0 (the first house, and the one
// the tutorial builds) has several, drawn at random; every other style plays its first.
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/lvl_template.h"

class HousesCollection;

class PuzzleContent {
public:
    static constexpr int kStyleZeroLayouts = 3;
    static constexpr int kOtherLayouts = 2;

    // Pieces of every layout of a building: the first house (the tutorial's) is cut in 4 or 5,
    // each next house style in one more, landmarks in 6 to 8. One building always has the same
    // number, whichever of its layouts is drawn, so a script knows how many pieces to move.
    static int PieceCount(int style, uint64_t pictureHash);
    // Cheap: each layout is a recipe, cut only when a puzzle instantiates it.
    static std::vector<LvlTemplate> Templates(const HousesCollection& houses);
};
