/*
 * Hands CheckTownRecord an earlier and a later town record as JSON and checks its answer: an empty
 * string when nothing is wrong, otherwise text naming the problem. The tests start from one valid
 * record and change single fields, so a reported problem can be traced to that change. Some rules
 * concern one record alone and others compare the two, and the tests keep these kinds apart by
 * what they pass as the earlier record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/town_record_checks.h"
#include "town/game_data.h"
#include "town/game_data_codec.h"

using namespace brindle::app;
using nlohmann::json;

namespace {

// A town two biomes in, with a house, a garden and a landmark, as the monkey would find it.
json Town() {
    GameData d;
    d.gold = 120.5f;
    d.diamonds = 7;
    d.biomesUnlocked = 2;
    // Index 8 is the first plot of the second biome: plots come eight to a biome, so two open
    // biomes cover 0 to 15.
    d.houseLevels = {1, 3, 0, 0, 0, 0, 0, 0, 2};
    d.houseImgIndexes = {0, 2, 0, 0, 0, 0, 0, 0, 1};
    d.areasGeneralIndexes = {8};
    d.specialBuildings = std::map<int32_t, int32_t>{{1, 4}};
    // Plot 23 lies beyond the open biomes and still passes, as building times are only held to
    // 0..23.
    d.buildingTimes[23] = brindle::DateTime::FromCivil(2026, 12, 23, 10);
    d.wasBuildingDuringBreak[23] = false;
    d.tutorialStage = 4;
    d.cityLvl = 3;
    d.task1Data = {3, 1, 0};
    return GameDataToJson(d);
}

// Takes the document by value, so the caller's record is untouched and calls can be nested; the
// whole field is replaced, not merged.
json With(json doc, const std::string& field, const json& value) {
    doc[field] = value;
    return doc;
}

TEST(TownRecordChecksTest, ARecordThatPlaysOnPasses) {
    json before = Town();
    // Gold drops from 120.5 to 0 here and must pass, since money may be spent, while the stage and
    // city level rise by one.
    json after = With(With(With(Town(), "tutorialStage", 5), "cityLvl", 4), "gold", 0.0);
    after["houseLevels"][2] = 1;
    EXPECT_EQ(CheckTownRecord(before, after), "");
    // The same record on both sides stands for no progress at all, which is no fault either.
    EXPECT_EQ(CheckTownRecord(after, after), "");
    EXPECT_EQ(CheckTownRecord(GameDataToJson(GameData{}), GameDataToJson(GameData{})), "")
        << "a fresh record";
}

TEST(TownRecordChecksTest, WhatCannotBeIsNamed) {
    // The problem is searched for as a part of the answer, so a row may leave out the end of the
    // message.
    struct Case {
        const char* field;
        json value;
        const char* problem;
    };
    // Braces holding pairs that begin with a string become JSON objects, other braces arrays. The
    // rows lean on Town's two open biomes: house 16 is the first plot of the third, and a
    // generated biome's range of 4..2 is empty, so number 4 is refused.
    const Case cases[] = {
        {"gold", -0.5, "gold is negative"},
        {"diamonds", -1, "diamonds are negative: -1"},
        {"bonusGold", -3, "bonusGold is negative"},
        {"diamonds", "many", "diamonds is not a whole number"},
        {"houseLevels", {0, 4}, "houseLevels[1] is 4, outside 0..3"},
        {"houseLevels", {-1}, "houseLevels[0] is -1"},
        {"houseLevels", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
         "houseLevels[16] is built in a biome that is not open (2 open)"},
        {"houseLevels", json(std::vector<int>(25, 0)), "houseLevels has 25 entries for 24 plots"},
        {"houseImgIndexes", {0, -2}, "houseImgIndexes[1] is -2"},
        {"areasGeneralIndexes", {8, 8}, "areasGeneralIndexes lists plot 8 twice"},
        {"areasGeneralIndexes", {16}, "a garden's general index is 16, outside 0..15"},
        {"buildingTimes", {{"24", nullptr}}, "a plot of buildingTimes is 24, outside 0..23"},
        {"wasBuildingDuringBreak", {{"x", true}}, "wasBuildingDuringBreak has a key that is not a number"},
        {"specialBuildings", {{"3", 4}}, "a landmark's biome is 3, outside 1..2"},
        {"specialBuildings", {{"1", 11}}, "specialBuildings.1 is 11, outside 4..9"},
        {"generatedBiomes", {{"4", 1}}, "a generated biome's number is 4, outside 4..2"},
        {"biomeEnv", {{0, 1, 2, 3}}, "biomeEnv has 1 entries for 0 generated biomes"},
        {"biomesUnlocked", 0, "biomesUnlocked is 0"},
        {"cityLvl", 0, "cityLvl is 0"},
        {"upgradeMiniGameLvl", 20, "upgradeMiniGameLvl is 20, outside 0..19"},
        {"tutorialStage", 10, "tutorialStage is 10, outside 0..9"},
        {"playerPos", 11, "playerPos is 11, outside 1..10"},
        {"task2Data", {1, -1, 0}, "task2Data's progress is -1"},
        {"task3Data", {1, 1, 2}, "task3Data's collected flag is 2"},
        {"task1Data", {1, 1}, "task1Data is not three whole numbers"},
        {"rankRows", json::array(), "rankRows has 0 rows"},
        {"vadezizuzuCollection", json::array({nullptr}), "vadezizuzuCollection has 1 rows"},
        {"numOfHousesInVadezizuzu", 82, "numOfHousesInVadezizuzu is 82, outside 0..81"},
    };
    for (const Case& c : cases) {
        // The changed record serves as both earlier and later, so no rule about falling values can
        // answer in place of the one under test.
        json now = With(Town(), c.field, c.value);
        EXPECT_NE(CheckTownRecord(now, now).find(c.problem), std::string::npos)
            << c.field << " = " << c.value << " gave: " << CheckTownRecord(now, now);
    }
    json missing = Town();
    // With can only set a field, so the absent one is erased by hand.
    missing.erase("diamonds");
    EXPECT_EQ(CheckTownRecord(missing, missing), "the record has no diamonds");
}

TEST(TownRecordChecksTest, WhatOnlyRisesNeverFalls) {
    struct Case {
        const char* field;
        json before, now;
        const char* problem;
    };
    const Case cases[] = {
        {"tutorialStage", 4, 3, "the tutorial stage went back: tutorialStage was 4, is 3"},
        {"cityLvl", 3, 2, "the city level went back"},
        {"biomesUnlocked", 3, 2, "the open biomes went back"},
        {"tutorialFinished", true, false, "the tutorial is no longer finished"},
    };
    for (const Case& c : cases) {
        // Both records come from Town and differ in this field alone.
        json before = With(Town(), c.field, c.before), now = With(Town(), c.field, c.now);
        EXPECT_NE(CheckTownRecord(before, now).find(c.problem), std::string::npos)
            << c.field << " gave: " << CheckTownRecord(before, now);
        // Swapped round, the same pair must pass, which also shows that both values are valid in
        // themselves and only the fall was refused.
        EXPECT_EQ(CheckTownRecord(now, before), "") << c.field << " rising is fine";
    }
}

}  // namespace
