/*
 * Turns the houses collection into a flat list of puzzle recipes. Piece count and seeds both come
 * from the hash of a building's first sprite name, so the same collection gives the same list.
 */
#include "minigames/puzzle_content.h"

#include "town/art/art_random.h"
#include "town/houses_collection.h"

// Style 3 with an odd hash gives 4 + 3 + 1 = 8, style 5 with hash 8 gives 6 + 2 = 8; for styles
// from 0 up, the result stays within the cutter's 4 to 8.
int PuzzleContent::PieceCount(int style, uint64_t pictureHash) {
    const int wobble = static_cast<int>(pictureHash % 2);
    return style <= 3 ? 4 + style + wobble : 6 + static_cast<int>(pictureHash % 3);
}

std::vector<LvlTemplate> PuzzleContent::Templates(const HousesCollection& houses) {
    std::vector<LvlTemplate> out;
    for (const BiomeHousesList& list : houses.biomeLists) {
        if (!list.biome) continue;
        for (size_t style = 0; style < list.houses.size(); ++style) {
            const auto& sprites = list.houses[style].sprites;
            // The puzzle builds the first level; later levels are upgrades.
            if (sprites.empty()) continue;
            const int layouts = style == 0 ? kStyleZeroLayouts : kOtherLayouts;
            const uint64_t name = town::art::ArtRandom::Hash(sprites.front());
            const int pieces = PieceCount(static_cast<int>(style), name);
            for (int k = 0; k < layouts; ++k) {
                LvlTemplate t;
                t.biome = list.biome;
                t.spriteIndex = static_cast<int32_t>(style);
                t.picture = sprites.front();
                // k + 1 gives even the first layout an offset from the plain hash; the unsigned
                // sum may wrap, which is well defined.
                t.seed = name + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(k + 1);
                t.pieceCount = pieces;
                out.push_back(std::move(t));
            }
        }
    }
    return out;
}
