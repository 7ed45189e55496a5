/*
 * Checks the economy tables, the section heights, the biome kinds and the house and garden picture
 * lists against small hand-built data. The first tests fill one table of an EconomyDesignData or a
 * VisualData and compare the getters with expected results, mostly around the last entry and what
 * the formula gives past it. The picture tests share CollectionTest, which builds both collections
 * anew for each test and empties the log capture, so that a test can tell a normal lookup from one
 * that logged an error.
 */
#include "town/economy_design_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "town/area_collection.h"
#include "town/biome_type.h"
#include "town/houses_collection.h"
#include "town/visual_data.h"

using brindle::Log;
using brindle::LogLevel;

namespace {

EconomyDesignData Thresholds(std::vector<int32_t> t) {
    EconomyDesignData e;
    e.cityLevelCitizenRequirements = std::move(t);
    return e;
}

TEST(EconomyDesignDataTest, CityLevelFollowsThresholdsThenOneLevelPerThirtyCitizens) {
    // A level is the number of thresholds at or below the population, so 29 passes 0 and 10 and
    // gives 2, while 30 gives 3. Past the seventh threshold each further 30 citizens add a level:
    // 810 is 600 above 210, which gives 7 + 20 = 27.
    const EconomyDesignData e = Thresholds({0, 10, 30, 60, 100, 150, 210});
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 1},   {5, 1},   {9, 1},   {10, 2},  {29, 2},
        {30, 3},  {149, 5}, {150, 6}, {209, 6}, {210, 7},
        {239, 7}, {240, 8}, {269, 8}, {270, 9}, {210 + 30 * 20, 27},
    };
    for (auto [population, level] : cases)
        EXPECT_EQ(e.GetLevel(population), level) << "population " << population;

    // Below the first threshold there is no matching band: level 1.
    const EconomyDesignData high = Thresholds({5, 10, 30, 60, 100, 150, 210});
    EXPECT_EQ(high.GetLevel(2), 1);
    EXPECT_EQ(high.GetLevel(-7), 1);
}

TEST(EconomyDesignDataTest, LevelProgressInterpolatesInsideTheLevelBand) {
    const EconomyDesignData e = Thresholds({0, 10, 30, 60, 100, 150, 210});
    // The level is passed next to the population and need not be the one GetLevel returns, so a
    // row can ask for a population outside the band of its level.
    struct Case {
        int32_t population, level;
        float progress;
    };
    // Progress is (population - band start) / band width, held between 0 and 1. 180 citizens at
    // level 6 lie 30 into the band from 150 to 210, which gives 0.5. 300 at level 6 is past the
    // end and gives 1, and 200 at level 8 is before 240 and gives 0.
    const std::vector<Case> cases = {
        // Level 0 and 1 bands start at 0 and the first thresholds.
        {5, 1, 0.5f},
        {0, 1, 0.0f},
        {10, 1, 1.0f},
        {-3, 0, 0.0f},
        {20, 2, 0.5f},
        {180, 6, 0.5f},
        {150, 6, 0.0f},
        {300, 6, 1.0f},
        // From level 7 on the band is 30 citizens wide, starting at GetMinProgress.
        {225, 7, 0.5f},
        {240, 8, 0.0f},
        {255, 8, 0.5f},
        {270, 8, 1.0f},
        {500, 8, 1.0f},
        {200, 8, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(e.GetLevelProgress(c.population, c.level), c.progress)
            << "population " << c.population << " level " << c.level;
    // Past the table a band starts at 210 + 30 * (level - 7), so level 12 starts at 360. This has
    // to agree with the steps in GetLevel, or progress would not be 0 when a level begins.
    EXPECT_FLOAT_EQ(e.GetMinProgress(0, 7), 210.0f);
    EXPECT_FLOAT_EQ(e.GetMinProgress(0, 8), 240.0f);
    EXPECT_FLOAT_EQ(e.GetMinProgress(0, 12), 360.0f);
}

TEST(EconomyDesignDataTest, PopulationCountsCitizensByLevelAndSixPerSpecialBuilding) {
    EconomyDesignData e;
    // House levels are indexes into this table: levels 0, 1, 2 and 3 give 0 + 3 + 6 + 10 = 19
    // citizens, and one special building makes that 25. Two special buildings without any house
    // still give 12.
    e.citizenAtHouseLvl = {0, 3, 6, 10};
    EXPECT_EQ(e.GetPopulation({}, 2), 12);
    EXPECT_EQ(e.GetPopulation({0, 1, 2, 3}), 19);
    EXPECT_EQ(e.GetPopulation({0, 1, 2, 3}, 1), 25);
    EXPECT_EQ(e.GetPopulation({3, 3, 0, 0, 0, 0, 0, 0, 1}), 23);
    // A damaged record cannot read outside the table: levels count as the nearest one it has.
    EXPECT_EQ(e.GetPopulation({7, -1}), 10);
}

TEST(EconomyDesignDataTest, BiomeRequirementExtendsPastTheSixthEntryBy52PerBiome) {
    EconomyDesignData e;
    e.biomeUnlockCitizenRequirements = {0, 20, 50, 90, 140, 200};
    for (int32_t b = 0; b <= 5; ++b)
        EXPECT_EQ(e.GetBiomeUnlockCitizensRequirement(b), e.biomeUnlockCitizenRequirements[b]);
    // Past the table the value is the last entry + 52 * count - 250, so 6 gives 262 and 7 gives
    // 314. The first step beyond the table is therefore 62 and the next one 52.
    EXPECT_EQ(e.GetBiomeUnlockCitizensRequirement(6), 200 + 6 * 52 - 250);
    EXPECT_EQ(e.GetBiomeUnlockCitizensRequirement(7), 314);
    EXPECT_EQ(e.GetBiomeUnlockCitizensRequirement(-1), 0) << "a negative count reads the first entry";
}

TEST(EconomyDesignDataTest, CapsAndRewardsContinueTheirTablesAsDesigned) {
    EconomyDesignData five;
    five.bankMoneyCaps = {100, 200, 300, 400, 500};
    // Past the table the cap grows by 50 per level, counted from level 4: level 10 gives 500 + 50
    // * 6 = 800. At level 4 the table and the formula agree on 500.
    const std::vector<std::pair<int32_t, int32_t>> capCases = {{0, 100}, {3, 400}, {4, 500},
                                                               {5, 550}, {6, 600}, {10, 800}};
    for (auto [level, cap] : capCases) EXPECT_EQ(five.GetBankMoneyCaps(level), cap) << "level " << level;

    // With other lengths the extension jumps, as the formula says.
    EconomyDesignData three;
    // The formula still counts from level 4 with this shorter table, and it takes over at the last
    // index. Level 2 gives 300 + 50 * (2 - 4) = 200 instead of the stored 300, and level 3 gives
    // 250.
    three.bankMoneyCaps = {100, 200, 300};
    EXPECT_EQ(three.GetBankMoneyCaps(1), 200);
    EXPECT_EQ(three.GetBankMoneyCaps(2), 200);
    EXPECT_EQ(three.GetBankMoneyCaps(3), 250);

    EconomyDesignData rewards;
    rewards.levelupRewards = {0, 3, 5, 7, 9, 11};
    // Past the last entry the reward grows by 2 per level, so level 10 gives 11 + 2 * 5 = 21. A
    // negative level reads the first entry.
    const std::vector<std::pair<int32_t, int32_t>> rewardCases = {{1, 3},  {4, 9},   {5, 11},
                                                                  {6, 13}, {10, 21}, {-2, 0}};
    for (auto [level, reward] : rewardCases)
        EXPECT_EQ(rewards.GetlevelupRewards(level), reward) << "level " << level;
}

TEST(VisualDataTest, HeightsClampInsideTheTableAndClimbOneSectionPerBiomeBeyondIt) {
    VisualData v;
    v.biomeTopYs = {6.2f, 16.9f, 27.6f, 38.3f};
    v.cameraTopYs = {3.5f, 14.2f, 24.9f, 35.6f};
    // The argument counts open biomes, so entry open - 1 is read, and 0 or less falls back to the
    // first. Beyond four the height grows by 10.7, the distance between the table's own entries: 6
    // open biomes give 38.3 + 2 * 10.7. Those sums are rounded floats, hence the tolerance below.
    const std::vector<std::pair<int32_t, float>> lockCases = {
        {-2, 6.2f}, {0, 6.2f}, {1, 6.2f}, {2, 16.9f}, {4, 38.3f}, {5, 38.3f + 10.7f}, {6, 38.3f + 21.4f}};
    for (auto [open, y] : lockCases) EXPECT_NEAR(v.GetLockPos(open), y, 1e-4) << open << " open biomes";
    EXPECT_FLOAT_EQ(v.GetMaxCameraPos(0), 3.5f);
    EXPECT_FLOAT_EQ(v.GetMaxCameraPos(4), 35.6f);
    EXPECT_NEAR(v.GetMaxCameraPos(6), 35.6f + 21.4f, 1e-4);
}

TEST(BiomeTypeTest, SixKindsAreIdentitiesFoundByCodeAndKey) {
    const std::vector<std::tuple<int32_t, const char*, const char*>> kinds = {
        {0, "forest", "Forest"}, {1, "winter", "Winter"}, {2, "desert", "Desert"},
        {3, "boats", "Boats"},   {4, "barbie", "Barbie"}, {5, "china", "China"}};
    for (const auto& [code, key, name] : kinds) {
        const BiomeType* byCode = BiomeType::FromCode(code);
        // Stops the test on null, because the lines below dereference the pointer.
        ASSERT_NE(byCode, nullptr) << code;
        // Compares addresses, not contents: both lookups must return the one object of that kind,
        // or code that compares biomes by pointer would break.
        EXPECT_EQ(byCode, BiomeType::FromKey(key));
        EXPECT_EQ(byCode->name(), name);
        EXPECT_EQ(byCode->code(), code);
    }
    EXPECT_EQ(BiomeType::FromCode(0), &BiomeType::Forest());
    EXPECT_EQ(BiomeType::FromCode(-1), nullptr);
    EXPECT_EQ(BiomeType::FromCode(6), nullptr);
    EXPECT_EQ(BiomeType::FromKey("Forest"), nullptr) << "keys are the lower-case designer keys";
}

// Provides house lists for Forest and Winter, with ten types of three levels each, and three
// garden types of three levels. The other biomes have no list, so Desert, China and Boats serve as
// the missing biome in the tests.
class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture is static and outlives a test, so entries left by an earlier one would
        // otherwise be counted by Errors().
        Log::ClearCapture();
        for (const BiomeType* kind : {&BiomeType::Forest(), &BiomeType::Winter()}) {
            BiomeHousesList list;
            list.biome = kind;
            for (int type = 0; type < 10; ++type) {
                HouseSpritesCollection house;
                // Levels start at 1 but the list starts at 0, so the picture of level 2 sits at
                // index 1.
                for (int level = 1; level <= 3; ++level)
                    house.sprites.push_back("house/" + kind->key() + "/" + std::to_string(type) + "/" +
                                            std::to_string(level));
                list.houses.push_back(house);
            }
            houses.biomeLists.push_back(list);
        }
        houses.parcelSprite = "parcel/empty";
        for (int type = 0; type < 3; ++type)
            areas.areaList.push_back(
                {{"garden/" + std::to_string(type) + "/1", "garden/" + std::to_string(type) + "/2",
                  "garden/" + std::to_string(type) + "/3"}});
        areas.parcelSprite = "parcel/empty";
    }
    static int Errors() {
        int n = 0;
        for (const auto& e : Log::Captured()) n += e.level == LogLevel::Error;
        return n;
    }
    HousesCollection houses;
    AreaCollection areas;
};

TEST_F(CollectionTest, HousePicturesByBiomeTypeAndLevel) {
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Forest(), 3, 2), "house/forest/3/2");
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Winter(), 9, 3), "house/winter/9/3");
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Winter(), 0, 1), "house/winter/0/1");
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Forest(), 3, 0), "parcel/empty");
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Desert(), 3, 0), "parcel/empty")
        << "level 0 needs no biome list";
    // Level 0 is a normal case, so none of the lookups above may log an error, not even the one
    // for Desert.
    EXPECT_EQ(Errors(), 0);

    // The first list of a kind wins when a kind is listed twice.
    BiomeHousesList second = houses.biomeLists[0];
    // Index 1 is level 2, the level asked for below, so a lookup that took the later list would
    // return "other".
    second.houses[3].sprites[1] = "other";
    houses.biomeLists.push_back(second);
    EXPECT_EQ(houses.GetSpriteName(BiomeType::Forest(), 3, 2), "house/forest/3/2");

    // The picture is the ArtBook's picture of that name.
    brindle::ArtBook::Register("house/forest/3/2", [] {
        return brindle::ArtBook::Paint("house/forest/3/2", 4, 4, [](brindle::Painter&) {});
    });
    auto sprite = houses.GetSprite(BiomeType::Forest(), 3, 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "house/forest/3/2");
    EXPECT_FALSE(brindle::ArtBook::IsPlaceholder(sprite));
    EXPECT_TRUE(brindle::ArtBook::IsPlaceholder(houses.GetSprite(BiomeType::Forest(), 3, 1)))
        << "no painter for that level in this test";
    // Registered painters are static too; left in place, they would still be there for later
    // tests.
    brindle::ArtBook::Clear();
}

TEST_F(CollectionTest, HouseLookupsOutsideTheCollectionLogAndShowTheParcel) {
    struct Case {
        const BiomeType* biome;
        int32_t index, level;
    };
    // The rows miss in different ways: a biome without a list, the first type past the ten, a
    // negative type and the first level past the three.
    const std::vector<Case> cases = {{&BiomeType::China(), 0, 1},
                                     {&BiomeType::Forest(), 10, 1},
                                     {&BiomeType::Forest(), -1, 2},
                                     {&BiomeType::Forest(), 2, 4}};
    for (const auto& c : cases) {
        // Cleared for each row, so that the single error expected below belongs to this lookup.
        Log::ClearCapture();
        EXPECT_EQ(houses.GetSpriteName(*c.biome, c.index, c.level), "parcel/empty")
            << c.biome->key() << " " << c.index << " " << c.level;
        EXPECT_EQ(Errors(), 1) << c.biome->key() << " " << c.index << " " << c.level;
    }
}

TEST_F(CollectionTest, BaseSpritesAreTheFirstPictureOfEveryType) {
    const auto names = houses.GetBaseSpriteNames(BiomeType::Winter());
    // Must stop here on a wrong size, because the loop reads ten entries by index.
    ASSERT_EQ(names.size(), 10u);
    for (int type = 0; type < 10; ++type)
        EXPECT_EQ(names[type], "house/winter/" + std::to_string(type) + "/1");
    EXPECT_EQ(houses.GetBaseSprites(BiomeType::Winter()).size(), 10u);
    EXPECT_TRUE(houses.GetBaseSprites(BiomeType::Boats()).empty());
    EXPECT_EQ(areas.GetBaseSpriteNames(),
              (std::vector<std::string>{"garden/0/1", "garden/1/1", "garden/2/1"}));
}

TEST_F(CollectionTest, GardenPicturesClampTheLevelAndRefuseTypesAboveTwo) {
    // Unlike a house, a garden accepts a level above its three pictures and shows the last one, so
    // level 5 gives picture 3. Level 0 and below give the parcel. Neither counts as an error.
    const std::vector<std::tuple<int32_t, int32_t, std::string>> cases = {
        {0, 1, "garden/0/1"}, {1, 2, "garden/1/2"},   {2, 3, "garden/2/3"},
        {2, 5, "garden/2/3"}, {1, 0, "parcel/empty"}, {1, -4, "parcel/empty"}};
    for (const auto& [index, level, name] : cases)
        EXPECT_EQ(areas.GetSpriteName(index, level), name) << index << "/" << level;
    EXPECT_EQ(Errors(), 0);

    // A garden type is refused where a level would be clamped, and the log names the refused
    // index.
    for (int32_t index : {3, 7, -1}) {
        Log::ClearCapture();
        EXPECT_EQ(areas.GetSpriteName(index, 1), "parcel/empty");
        EXPECT_TRUE(Log::Contains("AREA COLLECTION INDEX: " + std::to_string(index))) << index;
    }
    brindle::ArtBook::Register(
        "garden/1/2", [] { return brindle::ArtBook::Paint("garden/1/2", 4, 4, [](brindle::Painter&) {}); });
    auto sprite = areas.GetSprite(1, 2);
    EXPECT_FALSE(brindle::ArtBook::IsPlaceholder(sprite));
    EXPECT_EQ(sprite->name, "garden/1/2");
    brindle::ArtBook::Clear();
}

}  // namespace
