/*
 * Checks how GameDataCheck::Apply treats a GameData with values out of range. A value with a
 * nearest legal one is changed in place and noted in clamped, and Apply returns true; data that
 * would lose buildings makes it return false with the reason in unusable. Both tables of cases
 * start from Played() and damage one field through a function, so a failure points to a single
 * rule.
 */
#include "town/game_data_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// A valid record with four open biomes, which give the town 4 * 8 = 32 plots. The area indexes 2
// and 20 lie below 24, so they stay valid when a case drops the open biomes to one.
GameData Played() {
    GameData d;
    d.biomesUnlocked = 4;
    d.houseLevels = {3, 2, 1, 0, 0, 0, 0, 1, 2};
    d.houseImgIndexes = {1, 0, 2, 0, 0, 0, 0, 3, 1};
    d.areasGeneralIndexes = {2, 20};
    d.gold = 640.5f;
    d.diamonds = 31;
    d.cityLvl = 5;
    d.bankLvl = 2;
    return d;
}

TEST(GameDataCheckTest, ARecordOfARealTownPassesUnchanged) {
    GameData d = Played();
    GameDataCheck check;
    EXPECT_TRUE(check.Apply(d));
    // Played() builds the same record again, so this also catches a field that was changed without
    // a note.
    EXPECT_EQ(d, Played());
    EXPECT_TRUE(check.clamped.empty());
    GameData fresh;
    EXPECT_TRUE(GameDataCheck().Apply(fresh));
    EXPECT_EQ(fresh, GameData());
}

TEST(GameDataCheckTest, ValuesWithANearestSafeOneAreClampedAndReported) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // breakIt damages a copy of Played(), fixed tells whether the field then holds the expected
    // value, and note is a part of the expected message, so a row can give as little as the field
    // and the bad value.
    struct Case {
        std::function<void(GameData&)> breakIt;
        std::function<bool(const GameData&)> fixed;
        const char* note;
    };
    const Case cases[] = {
        {[](GameData& d) { d.biomesUnlocked = kMax; },
         [](const GameData& d) { return d.biomesUnlocked == 999; },
         "biomesUnlocked 2147483647 is beyond the biomes the town can generate; 999 is used"},
        {[](GameData& d) { d.biomesUnlocked = 0; }, [](const GameData& d) { return d.biomesUnlocked == 1; },
         "biomesUnlocked 0"},
        {[](GameData& d) { d.houseLevels[1] = 7; }, [](const GameData& d) { return d.houseLevels[1] == 3; },
         "houseLevels[1] 7 is not a plot level; 3 is used"},
        {[](GameData& d) { d.houseLevels[0] = -2; }, [](const GameData& d) { return d.houseLevels[0] == 0; },
         "houseLevels[0] -2"},
        {[](GameData& d) { d.gold = -50; }, [](const GameData& d) { return d.gold == 0; },
         "gold -50 is negative"},
        {[](GameData& d) { d.diamonds = -1; }, [](const GameData& d) { return d.diamonds == 0; },
         "diamonds -1"},
        {[](GameData& d) { d.diamonds = kMax; },
         [](const GameData& d) { return d.diamonds == GameDataCheck::kMaxCurrency; }, "diamonds 2147483647"},
        {[](GameData& d) { d.bonusGold = -9; }, [](const GameData& d) { return d.bonusGold == 0; },
         "bonusGold -9"},
        {[](GameData& d) { d.cityLvl = kMax; },
         [](const GameData& d) { return d.cityLvl == GameDataCheck::kMaxLevel; }, "cityLvl 2147483647"},
        {[](GameData& d) { d.cityLvl = 0; }, [](const GameData& d) { return d.cityLvl == 1; }, "cityLvl 0"},
        {[](GameData& d) { d.bankLvl = -3; }, [](const GameData& d) { return d.bankLvl == 0; }, "bankLvl -3"},
        // Empty plots past the town's 32 (four biomes) cost nothing when dropped.
        {[](GameData& d) { d.houseLevels.resize(40, 0); },
         [](const GameData& d) { return d.houseLevels.size() == 32; },
         "houseLevels has 40 entries for 32 plots"},
    };
    for (const Case& c : cases) {
        GameData d = Played();
        c.breakIt(d);
        GameDataCheck check;
        EXPECT_TRUE(check.Apply(d)) << c.note << ": " << check.unusable;
        EXPECT_TRUE(c.fixed(d)) << c.note;
        // Exactly one note shows that the repair of one field did not lead to a report on another.
        // The test must stop on an empty list, because the next line reads the first entry.
        ASSERT_EQ(check.clamped.size(), 1u) << c.note;
        EXPECT_THAT(check.clamped[0], HasSubstr(c.note));
    }
}

TEST(GameDataCheckTest, BuildingsPastThePlotsMakeTheRecordUnusable) {
    struct Case {
        std::function<void(GameData&)> breakIt;
        const char* why;
    };
    // A plot with a building cannot be dropped as an empty one can: 33 entries with level 1 at
    // index 32 are refused, while 40 entries ending in zeros are cut to 32. Indexes start at 0, so
    // area index 32 is the first one outside.
    const Case cases[] = {
        {[](GameData& d) { d.houseLevels.resize(33, 0), d.houseLevels[32] = 1; },
         "houseLevels has 33 entries, and the town has only 32 plots"},
        {[](GameData& d) { d.houseImgIndexes.resize(50, 2); }, "houseImgIndexes has 50 entries"},
        {[](GameData& d) { d.areasGeneralIndexes.push_back(32); },
         "areasGeneralIndexes holds 32, and the town has plots 0 to 31"},
        {[](GameData& d) { d.areasGeneralIndexes.push_back(-1); }, "areasGeneralIndexes holds -1"},
    };
    for (const Case& c : cases) {
        GameData d = Played();
        c.breakIt(d);
        GameDataCheck check;
        EXPECT_FALSE(check.Apply(d)) << c.why;
        EXPECT_THAT(check.unusable, HasSubstr(c.why));
    }
    // With three biomes open or fewer, the three placed sections still have their plots.
    GameData d = Played();
    // One biome at eight plots each would give 8, but the town has at least 3 * 8 = 24, so 24
    // built plots still fit.
    d.biomesUnlocked = 1;
    d.houseLevels.resize(24, 1);
    EXPECT_TRUE(GameDataCheck().Apply(d));
}

}  // namespace
