// Checks a decoded town record for values the game cannot show or count with: a biome count
// past what the town can generate, levels out of range, negative purses, lists longer than the
// town's plots. What has a safe nearest value is clamped (each change reported); what does
// not makes the record unusable, and the save system sets its file aside like a damaged one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "town/game_data.h"

struct GameDataCheck {
    // Sections the town can lay out: far beyond any real town (each biome needs 52 more
    // citizens than the last), and small enough that every index, height and count derived
    // from it stays within 32 bits.
    static constexpr int32_t kMaxBiomes = 999;
    // City and bank levels past any population the plots can house; caps and rewards are
    // extended per level, and stay within 32 bits below this.
    static constexpr int32_t kMaxLevel = 100000;
    // Diamonds and banked coins: room left for any reward on top.
    static constexpr int32_t kMaxCurrency = 1000000000;
    static constexpr int32_t kMaxHouseLevel = 3;
    static constexpr int32_t kPlotsPerBiome = 8;
    // The three sections of the town scene exist even while locked.
    static constexpr int32_t kPlacedBiomes = 3;

    std::vector<std::string> clamped;  // "biomesUnlocked 2147483647 is more than ... ; 999 is used"
    std::string unusable;              // why the record cannot be used; empty when it can

    // Clamps `data` in place; false when it cannot be used (then `unusable` says why).
    bool Apply(GameData& data);
};
