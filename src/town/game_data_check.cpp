/*
 * Repairs a decoded record in place or refuses it. Single values are clamped first, since the plot
 * count that the lists are measured against comes from the clamped biome count. Each repair leaves
 * a note, while the first value that cannot be repaired sets the reason and ends the check, with
 * earlier repairs still in the record.
 */
#include "town/game_data_check.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"

using brindle::Format;

namespace {

template <class T>
void Clamp(std::vector<std::string>& notes, const std::string& field, T& value, T lo, T hi, const char* why) {
    // Both bounds are allowed values, and one inside them adds no note.
    if (value >= lo && value <= hi) return;
    const T was = value;
    value = std::clamp(value, lo, hi);
    notes.push_back(Format("{0} {1} {2}; {3} is used", field, was, why, value));
}

}  // namespace

bool GameDataCheck::Apply(GameData& d) {
    // Must run before plots is computed: an unclamped count times 8 could overflow 32 bits, while
    // 999 gives 7992.
    Clamp(clamped, "biomesUnlocked", d.biomesUnlocked, 1, kMaxBiomes,
          "is beyond the biomes the town can generate");
    Clamp(clamped, "cityLvl", d.cityLvl, 1, kMaxLevel, "is outside the city levels");
    Clamp(clamped, "bankLvl", d.bankLvl, 0, kMaxLevel, "is outside the bank levels");
    Clamp(clamped, "diamonds", d.diamonds, 0, kMaxCurrency, "is not a count of diamonds the game can hold");
    Clamp(clamped, "bonusGold", d.bonusGold, 0, kMaxCurrency, "is not a count of coins the game can hold");
    if (d.gold < 0) {
        clamped.push_back(Format("gold {0} is negative; 0 is used", d.gold));
        d.gold = 0;
    }
    for (size_t i = 0; i < d.houseLevels.size(); ++i)
        Clamp(clamped, Format("houseLevels[{0}]", i), d.houseLevels[i], 0, kMaxHouseLevel,
              "is not a plot level");

    // Every per-plot list is indexed by general index: entries past the town's plots belong to
    // no plot. Empty ones are dropped; a building there has nowhere to stand, so the record is
    // not one this town can show.
    const size_t plots = static_cast<size_t>(std::max(d.biomesUnlocked, kPlacedBiomes) * kPlotsPerBiome);
    // With one biome open, plots is 3 * 8 = 24, so a list of 26 is cut to 24 if entries 24 and 25
    // are both 0. Shorter lists pass unpadded.
    auto trim = [&](std::vector<int32_t>& list, const char* name) {
        if (list.size() <= plots) return true;
        if (std::any_of(list.begin() + static_cast<std::ptrdiff_t>(plots), list.end(),
                        [](int32_t v) { return v != 0; })) {
            unusable =
                Format("{0} has {1} entries, and the town has only {2} plots", name, list.size(), plots);
            return false;
        }
        clamped.push_back(Format("{0} has {1} entries for {2} plots; the empty ones past them are dropped",
                                 name, list.size(), plots));
        list.resize(plots);
        return true;
    };
    if (!trim(d.houseLevels, "houseLevels") || !trim(d.houseImgIndexes, "houseImgIndexes")) return false;
    // These values are themselves plot indexes, so clamping one would point to a different plot.
    for (int32_t g : d.areasGeneralIndexes) {
        if (g < 0 || static_cast<size_t>(g) >= plots) {
            unusable = Format("areasGeneralIndexes holds {0}, and the town has plots 0 to {1}", g, plots - 1);
            return false;
        }
    }
    return true;
}
