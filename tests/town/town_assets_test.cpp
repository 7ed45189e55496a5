/*
 * Checks how TownAssets::Load treats good and damaged designer data. The first two tests load the
 * default folder and check its tables, picture names and balance. The others copy that data to a
 * temporary folder, damage the copy and compare the error text Load returns, so the shipped files
 * are only read. In the table-driven test each case changes one field, loads, then puts the file
 * back, so cases don't affect each other.
 */
#include "town/town_assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "town/game_data.h"
#include "town_test_support.h"

using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void. A failed load therefore
// still returns a null pointer, and callers have to assert on it before they dereference it.
std::shared_ptr<const TownAssets> Shipped() {
    std::string error;
    auto assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
    EXPECT_NE(assets, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    return assets;
}

TEST(TownAssetsTest, ShippedDataLoadsWithEveryTableAndPicture) {
    auto assets = Shipped();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->economy.cityLevelCitizenRequirements.size(), 7u);
    EXPECT_EQ(assets->houses.biomeLists.size(), 6u);
    for (const BiomeType* kind : BiomeType::All()) {
        // ASSERT stops the test here, before the next line can use a biome that isn't in the
        // collection.
        ASSERT_NE(assets->houses.FindBiome(*kind), nullptr) << kind->key();
        EXPECT_EQ(assets->houses.GetSpriteName(*kind, 3, 2), "house/" + kind->key() + "/3/2");
    }
    EXPECT_EQ(assets->houses.parcelSprite, "parcel/empty");
    EXPECT_EQ(assets->areas.GetSpriteName(1, 3), "garden/1/3");

    // The economy shared with the save system stays alive with the assets.
    std::shared_ptr<const EconomyDesignData> economy = assets->SharedEconomy();
    // Drops the test's own reference to the assets. The read on the next line is valid only if the
    // pointer from SharedEconomy keeps the economy data alive by itself.
    assets.reset();
    EXPECT_EQ(GameData::Fresh(*economy).gold, static_cast<float>(economy->startingGold));
}

// The values are ours to choose; these are the promises they make to a casual player.
TEST(TownAssetsTest, ShippedEconomyIsGentleAtTheStart) {
    auto assets = Shipped();
    ASSERT_NE(assets, nullptr);
    const auto& e = assets->economy;
    const auto& t = assets->tables;

    // The first house can be built at once.
    EXPECT_LE(t.housesPrices[0], e.startingGold);
    // The first upgrade is affordable within a few minutes of the first house's income.
    const float left = static_cast<float>(e.startingGold - t.housesPrices[0]);
    // Income of a single level 1 house. With 3 citizens paying 5 coins a minute each, that is 15
    // coins a minute.
    const float perMinute = static_cast<float>(e.citizenAtHouseLvl[1]) * e.moneyPerMinutePerCitizen;
    // Coins left over after the first house count towards the upgrade, and max stops a surplus
    // from giving a negative wait. For example, a cost of 120 with 45 left at 15 a minute takes
    // (120 - 45) / 15 = 5 minutes, which just passes.
    const float minutes = std::max(0.0f, static_cast<float>(e.houseUpgradeCosts[1]) - left) / perMinute;
    EXPECT_LE(minutes, 5.0f);
    // Builds take tens of seconds at first and a few minutes at most for the last upgrade.
    EXPECT_GE(t.housesTimes[0], 10);
    EXPECT_LE(t.housesTimes[0], 60);
    // Looks at the first four entries only. The loader refuses a housesTimes table shorter than
    // four, so begin() + 4 stays within the vector.
    const int32_t longestType = *std::max_element(t.housesTimes.begin(), t.housesTimes.begin() + 4);
    // The longest build is the fourth entry plus twice the largest of the four. With times of 30,
    // 45, 60 and 90 seconds that is 90 + 2 * 90 = 270, between the limits of 60 and 600.
    EXPECT_LE(t.housesTimes[3] + 2 * longestType, 10 * 60);
    EXPECT_GE(t.housesTimes[3] + 2 * longestType, 60);
    // Every price fits under the coin cap of city level 1, so nothing is out of reach.
    int32_t dearest = 0;
    // Holds pointers so the tables aren't copied into the list. Dereferencing max_element needs a
    // non-empty table, which the loader's minimum entry counts guarantee for all three.
    for (const auto* table : {&t.housesPrices, &t.areaPrices, &e.houseUpgradeCosts})
        dearest = std::max(dearest, *std::max_element(table->begin(), table->end()));
    EXPECT_LE(dearest, e.GetBankMoneyCaps(1));
    // The special building (500 coins) fits under the cap from city level 2.
    EXPECT_GE(e.GetBankMoneyCaps(2), 500);
    // The cap and reward extensions continue their tables without a jump.
    const int32_t caps = static_cast<int32_t>(e.bankMoneyCaps.size());
    // The index is zero-based, so caps - 1 is the last entry of the table and caps is the first
    // level past it, where the cap must be exactly 50 higher.
    EXPECT_EQ(e.GetBankMoneyCaps(caps - 1), e.bankMoneyCaps.back());
    EXPECT_EQ(e.GetBankMoneyCaps(caps) - e.GetBankMoneyCaps(caps - 1), 50);
    const int32_t rewards = static_cast<int32_t>(e.levelupRewards.size());
    EXPECT_EQ(e.GetlevelupRewards(rewards - 1), e.levelupRewards.back());
    // Opening the second biome is within reach of the first one's eight plots.
    EXPECT_LE(e.GetBiomeUnlockCitizensRequirement(1), 8 * e.citizenAtHouseLvl[3]);
}

// Copies the shipped data to a folder where one field can be broken at a time.
class TownAssetsValidationTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture. The filesystem calls take no error code, so a failed
    // copy throws and fails the test instead of leaving half a folder. Folders are made first
    // because copy_file doesn't create them, and it also throws when the target exists. If Load
    // comes to need files from elsewhere, they have to be copied here too.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/town");
        for (auto& e : std::filesystem::directory_iterator(TownAssets::DefaultFolder() + "/town"))
            std::filesystem::copy_file(e.path(), dir.path() + "/town/" + e.path().filename().string());
        std::filesystem::copy(TownAssets::DefaultFolder() + "/packing", dir.path() + "/packing",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir.path() + "/minigames");
        std::filesystem::copy_file(TownAssets::DefaultFolder() + "/minigames/mowing.json",
                                   dir.path() + "/minigames/mowing.json");
    }
    // Parses with exceptions on, so a missing or malformed file throws here. Comments are accepted
    // in the source but aren't kept in the json value, so a file that goes through Read and Write
    // loses them while its data stays the same.
    json Read(const std::string& file) const {
        std::ifstream in(dir.path() + "/town/" + file);
        return json::parse(in, nullptr, true, /*ignore_comments=*/true);
    }
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a following LoadError opens the file.
    void Write(const std::string& file, const json& j) const {
        std::ofstream(dir.path() + "/town/" + file) << j.dump(2);
    }
    // Returns an empty string when the folder loads. It also checks on each call that a null
    // result and an error text come together: a failure without a message, or a message beside
    // loaded assets, fails the test.
    std::string LoadError() const {
        std::string error;
        auto assets = TownAssets::Load(dir.path(), error);
        EXPECT_EQ(assets == nullptr, !error.empty());
        return error;
    }
    town_test::TempDir dir;
};

// One change to one file and the exact complaint it must cause.
struct Breakage {
    const char* file;
    // Array positions count from zero, so "/houseUpgradeCosts/1" is the second entry, and the
    // error shows it as houseUpgradeCosts[1].
    const char* pointer;        // JSON pointer of the field to change
    // Removing an array element shortens the array by one, which is how the "has 9" and "has 2"
    // cases are made.
    std::optional<json> value;  // nothing: remove the field
    const char* message;        // after "<folder>/town/<file>: "
};

TEST_F(TownAssetsValidationTest, StopsAtTheFirstProblemNamingFileAndField) {
    // If the untouched copy failed to load, the cases below could report that same error instead
    // of their own, so the test stops here.
    ASSERT_EQ(LoadError(), "") << "the copy is good before it is broken";
    // Braces build arrays and parentheses build single values: json{200} is a list with one entry,
    // while json(5) is a number. Swapping them would trigger a different message.
    const std::vector<Breakage> cases = {
        {"economy.json", "/cityLevelCitizenRequirements", json{0, 10, 25, 45, 70, 100},
         "cityLevelCitizenRequirements must have exactly 7 entries, has 6"},
        {"economy.json", "/cityLevelCitizenRequirements", json{0, 10, 25, 45, 70, 100, 140, 200},
         "cityLevelCitizenRequirements must have exactly 7 entries, has 8"},
        {"economy.json", "/cityLevelCitizenRequirements", json{0, 10, 25, 25, 70, 100, 140},
         "cityLevelCitizenRequirements must be ascending: entry 3 (25) is not above entry 2 (25)"},
        {"economy.json", "/biomeUnlockCitizenRequirements", json{0, 20, 50, 90, 140},
         "biomeUnlockCitizenRequirements must have at least 6 entries, has 5"},
        {"economy.json", "/citizenAtHouseLvl", json{0, 3, 6},
         "citizenAtHouseLvl must have at least 4 entries, has 3"},
        {"economy.json", "/houseUpgradeCosts", json{0, 120},
         "houseUpgradeCosts must have at least 3 entries, has 2"},
        {"economy.json", "/bankMoneyCaps", json{200}, "bankMoneyCaps must have at least 2 entries, has 1"},
        {"economy.json", "/levelupRewards", json::array(),
         "levelupRewards must have at least 1 entry, has 0"},
        {"economy.json", "/startingGold", std::nullopt, "missing field startingGold"},
        {"economy.json", "/startingGold", json("lots"), "startingGold must be an integer"},
        {"economy.json", "/houseUpgradeCosts/1", json(12.5), "houseUpgradeCosts[1] must be an integer"},
        {"economy.json", "/startinGold", json(5), "unknown field startinGold"},
        {"economy.json", "/moneyPerMinutePerCitizen", json(-1.0),
         "moneyPerMinutePerCitizen must not be negative"},
        {"visual.json", "/biomeTopYs", json{1.0, 2.0, 3.0}, "biomeTopYs must have at least 4 entries, has 3"},
        {"visual.json", "/cameraTopYs/2", json("high"), "cameraTopYs[2] must be a number"},
        {"controller_tables.json", "/housesPrices", json{50, 100, 160},
         "housesPrices must have at least 4 entries, has 3"},
        {"controller_tables.json", "/housesPrices/1", json(-5),
         "housesPrices[1] must not be negative, is -5"},
        {"controller_tables.json", "/housesTimes", json{30, 45, 60},
         "housesTimes must have at least 4 entries, has 3"},
        {"controller_tables.json", "/areaPrices", json{30, 60},
         "areaPrices must have at least 3 entries, has 2"},
        {"controller_tables.json", "/areaTimes", json{20, 30, 45},
         "areaTimes must have at least 4 entries, has 3"},
        {"controller_tables.json", "/speedUpCosts", json{2, 4},
         "speedUpCosts must have at least 3 entries, has 2"},
        {"controller_tables.json", "/upgradePremiumCosts", json{0, 5},
         "upgradePremiumCosts must have at least 3 entries, has 2"},
        {"houses_collection.json", "/biomeLists/2/houses/9", std::nullopt,
         "biomeLists[2].houses must have at least 10 entries, has 9"},
        {"houses_collection.json", "/biomeLists/1/houses/4/sprites/2", std::nullopt,
         "biomeLists[1].houses[4].sprites must have at least 3 entries, has 2"},
        {"houses_collection.json", "/biomeLists/0/houses/0/sprites/1", json(""),
         "biomeLists[0].houses[0].sprites[1] must be a non-empty picture name"},
        {"houses_collection.json", "/biomeLists/3/biome", json("jungle"),
         "biomeLists[3].biome must be one of forest, winter, desert, boats, barbie, china, is \"jungle\""},
        {"houses_collection.json", "/biomeLists/5/biome", json("forest"),
         "biomeLists[5].biome forest is listed twice"},
        {"houses_collection.json", "/biomeLists/5", std::nullopt,
         "biomeLists must have at least 6 entries, has 5"},
        {"houses_collection.json", "/parcelSprite", std::nullopt, "missing field parcelSprite"},
        {"area_collection.json", "/areaList/2", std::nullopt, "areaList must have exactly 3 entries, has 2"},
        {"area_collection.json", "/areaList/1/sprites/0", std::nullopt,
         "areaList[1].sprites must have at least 3 entries, has 2"},
    };
    for (const auto& c : cases) {
        const json original = Read(c.file);
        json broken = original;
        const json::json_pointer at(c.pointer);
        if (c.value) {
            // Assigning through a pointer also creates a missing key. The "/startinGold" case
            // relies on this to add an unknown field while startingGold stays in place.
            broken[at] = *c.value;
        } else {
            // erase takes a key or an index, not a JSON pointer, so the removal goes through the
            // parent. For "/biomeLists/2/houses/9" the parent is the houses array and the last
            // part, "9", is converted to a number; for "/startingGold" the parent is the root
            // object and the name is used as it is.
            const json::json_pointer parent = at.parent_pointer();
            if (broken[parent].is_array())
                broken[parent].erase(static_cast<size_t>(std::stoul(at.back())));
            else
                broken[parent].erase(at.back());
        }
        Write(c.file, broken);
        // Compares the whole message, so a reworded loader error has to be changed in the table as
        // well. EXPECT lets the loop go on to restore the file and try the remaining cases.
        EXPECT_EQ(LoadError(), dir.path() + "/town/" + c.file + ": " + c.message)
            << c.file << " " << c.pointer;
        // Without this the next case would meet the earlier damage first, because loading stops at
        // the first problem.
        Write(c.file, original);
    }
}

// Takes visual.json through four states in turn: absent, cut off, the wrong top-level type and a
// number too large. Each stream after the removal creates or overwrites the file, so no restore is
// needed between steps.
TEST_F(TownAssetsValidationTest, MissingOrUnreadableFilesStopTheLoad) {
    std::filesystem::remove(dir.path() + "/town/visual.json");
    EXPECT_EQ(LoadError(), dir.path() + "/town/visual.json: the file is missing");

    std::ofstream(dir.path() + "/town/visual.json") << "{ \"biomeTopYs\": [1, 2, 3, 4], ";
    // Matches only the start of the message, since the JSON library's own description follows it.
    EXPECT_THAT(LoadError(), HasSubstr(dir.path() + "/town/visual.json: not valid JSON"));

    // This is valid JSON, so it gets past the parser and must be refused by the check on the
    // top-level type.
    std::ofstream(dir.path() + "/town/visual.json") << "[1, 2, 3, 4]";
    EXPECT_EQ(LoadError(), dir.path() + "/town/visual.json: the file must hold one JSON object");

    // A number beyond a double is refused by the library as out of range, not as a syntax error.
    std::ofstream(dir.path() + "/town/visual.json")
        << R"({"biomeTopYs": [1e400, 2, 3, 4], "cameraTopYs": [1, 2, 3, 4]})";
    // The largest double is about 1.8e308, so 1e400 doesn't fit. The library throws out_of_range,
    // which isn't a parse_error; a loader that caught only parse_error would let the exception
    // escape.
    EXPECT_THAT(LoadError(),
                HasSubstr(dir.path() + "/town/visual.json: not valid JSON ([json.exception.out_of_range"));
}

}  // namespace
