/*
 * Checks that a GameData survives the trip to JSON and to save bytes and back, and that damaged
 * input is refused with a reason. GameDataToJson sets the field names and shapes, EncodeGameData
 * must give the CBOR of that JSON byte for byte, and GameDataFromJson and DecodeGameData read the
 * two forms back. MidGameRecord is the base for much of this: the larger variants, the records
 * with one bad field and the truncated saves are all derived from it.
 */
#include "town/game_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "town/economy_design_data.h"
#include "town/game_data_codec.h"
#include "town_test_support.h"

using brindle::DateTime;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// A record in the middle of a game, with every field away from its fresh value, nulls where the
// record allows them, lists of uneven lengths and every map filled.
GameData MidGameRecord() {
    GameData d;
    d.houseLevels = {3, 2, 0, 1, 1, 0, 0, 3, 2, 1, 0, 0, 1};
    d.houseImgIndexes = {0, 3, 0, 2, 1, 0, 0, 1, 2, 0, 0, 0, 3};
    d.areasGeneralIndexes = {4, 9};
    d.gold = 1234.5625f;
    d.diamonds = 77;
    d.biomesUnlocked = 6;
    // The extra 250 microseconds make a codec that rounds to whole seconds fail the round trip.
    d.lastSaveTime = DateTime::FromCivil(2026, 3, 1, 9, 59, 58).AddSeconds(0.000250);
    d.bankLvl = 2;
    d.upgradeMiniGameLvl = 13;
    d.aboveFive = true;
    d.task1Type = 4;
    d.task1Data = {5, 3, 0};
    d.task2Type = 7;
    d.task2Data = {1, 1, 1};
    d.task3Type = -1;
    d.task3Data = {10, 0, 0};
    d.tasksGenerated = true;
    d.generatedBiomes = {{4, 2}, {5, 0}, {6, 5}};
    d.biomeEnv = {{0, 1, 2, 0}, {2, 2, 1, 0}, {1, 0, 0, 2}};
    d.cityname = "Zürich 城";
    d.tutorialFinished = true;
    d.lastBuildingYPosition = 27.25f;
    d.cityLvl = 9;
    d.rewardedCityLvl = 8;
    // A row can be null, an empty list or a list with entries, and these must not be mixed up.
    // Rows 3, 4 and 5 put the three states side by side, the last with a length that differs from
    // the other rows.
    d.vadezizuzuCollection.assign(27, std::vector<int32_t>{1, 0, 2, 0});
    d.vadezizuzuCollection[3] = std::nullopt;
    d.vadezizuzuCollection[4] = std::vector<int32_t>{};
    d.vadezizuzuCollection[5] = std::vector<int32_t>{9};
    d.numOfHousesInVadezizuzu = 31;
    d.rankRows = {std::vector<int32_t>{3, 900}, std::nullopt, std::vector<int32_t>{1, 12, 5}};
    d.playerPos = 2;
    d.rankIndex = 1;
    d.music = false;
    d.sfx = false;
    d.language = "Polish";
    d.lastDailyReward = DateTime::FromCivil(2026, 2, 28, 23, 0, 0);
    d.dailyRewardCount = 12;
    d.bonusGold = 40;
    d.vadezizuzuTutorialOpened = true;
    // Entry 7 has an unset time, which is written as null inside the map. Entry 12 reads
    // d.lastSaveTime, so this line has to stay below the one that sets it.
    d.buildingTimes = {{0, DateTime::FromCivil(2026, 2, 27, 8, 0, 0)}, {7, DateTime()}, {12, d.lastSaveTime}};
    d.wasBuildingDuringBreak = {{0, false}, {7, false}, {12, true}};
    d.giftFromCreators = true;
    d.tracking = true;
    d.vadezizuzuRowsCollected = 3;
    d.miniGamesPlayed = 41;
    d.tutorialStage = 9;
    d.conversionValue = 6;
    d.debug = true;
    d.localizedCityName = "<font=\"Latin\">Zürich 城</font>";
    d.specialBuildings = std::map<int32_t, int32_t>{{1, 5}, {4, 8}};
    d.mowingTutorialFinished = true;
    d.gameVersion = 1;
    return d;
}

// Every field of a record that has none: what an empty map decodes to.
GameData ZeroRecord() {
    // A default GameData is not all zeros; its city level and open biomes start at 1 or more, for
    // instance. Such fields are taken back here one by one, and a new field whose default is not
    // zero, false, empty or null needs a line here as well.
    GameData z;
    z.biomesUnlocked = 0;
    z.lastBuildingYPosition = 0;
    z.cityLvl = 0;
    z.rewardedCityLvl = 0;
    z.vadezizuzuCollection.clear();
    z.rankRows.clear();
    z.playerPos = 0;
    z.music = false;
    z.sfx = false;
    // Null, not an empty map, because an absent specialBuildings must stay different from the
    // empty one of a fresh record.
    z.specialBuildings.reset();
    z.gameVersion = 0;
    return z;
}

TEST(GameDataTest, FreshRecordHoldsTheNewPlayerValues) {
    auto economy = town_test::TestEconomy();
    const GameData fresh = GameData::Fresh(*economy);
    const json j = GameDataToJson(fresh);
    const json nullRow = nullptr;
    // Unset dates and the language are null here, while the texts of the city name are empty
    // strings. The two row lists have their full length from the start, with null in place of each
    // row.
    const std::vector<std::pair<std::string, json>> expected = {
        {"houseLevels", json::array()},
        {"houseImgIndexes", json::array()},
        {"areasGeneralIndexes", json::array()},
        {"gold", 150.0},
        {"diamonds", 10},
        {"biomesUnlocked", 1},
        {"lastSaveTime", nullptr},
        {"bankLvl", 0},
        {"upgradeMiniGameLvl", 0},
        {"aboveFive", false},
        {"task1Type", 0},
        {"task1Data", {0, 0, 0}},
        {"task2Type", 0},
        {"task2Data", {0, 0, 0}},
        {"task3Type", 0},
        {"task3Data", {0, 0, 0}},
        {"tasksGenerated", false},
        {"generatedBiomes", json::object()},
        {"biomeEnv", json::array()},
        {"cityname", ""},
        {"tutorialFinished", false},
        {"lastBuildingYPosition", 3.5},
        {"cityLvl", 1},
        {"rewardedCityLvl", 1},
        {"vadezizuzuCollection", json(std::vector<json>(19, nullRow))},
        {"numOfHousesInVadezizuzu", 0},
        {"rankRows", json(std::vector<json>(10, nullRow))},
        {"playerPos", 9},
        {"rankIndex", 0},
        {"music", true},
        {"sfx", true},
        {"language", nullptr},
        {"lastDailyReward", nullptr},
        {"dailyRewardCount", 0},
        {"bonusGold", 0},
        {"vadezizuzuTutorialOpened", false},
        {"buildingTimes", json::object()},
        {"wasBuildingDuringBreak", json::object()},
        {"giftFromCreators", false},
        {"tracking", false},
        {"vadezizuzuRowsCollected", 0},
        {"miniGamesPlayed", 0},
        {"tutorialStage", 0},
        {"conversionValue", 0},
        {"debug", false},
        {"localizedCityName", ""},
        {"specialBuildings", json::object()},
        {"mowingTutorialFinished", false},
        {"gameVersion", 1},
    };
    for (const auto& [field, value] : expected) {
        // The check has to come first and stop the test: j is const, and operator[] on a const
        // json with a missing key is undefined behaviour.
        ASSERT_TRUE(j.contains(field)) << field;
        EXPECT_EQ(j[field], value) << field;
    }
    // Together with the loop, equal sizes mean that both sides have the same field names, so a
    // field added to the JSON must be added to the table too.
    EXPECT_EQ(j.size(), expected.size()) << "the record has a field this table does not check";
    ASSERT_TRUE(fresh.specialBuildings.has_value()) << "a fresh record has an empty map, not a null one";
    EXPECT_EQ(fresh.SpecialBuildingCount(), 0);
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct RoundTripCase {
    const char* name;
    GameData record;
};

class GameDataRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GameDataRoundTripTest, EveryFieldIsRestoredFromBytesAndFromJson) {
    const GameData& original = GetParam().record;
    const std::vector<uint8_t> bytes = EncodeGameData(original);

    // Each form is read into a record of its own, so nothing left from an earlier reading can make
    // a comparison pass.
    GameData fromBytes;
    std::string error;
    ASSERT_TRUE(DecodeGameData(bytes, fromBytes, error)) << error;
    EXPECT_EQ(fromBytes, original);

    GameData fromJson;
    ASSERT_TRUE(GameDataFromJson(GameDataToJson(original), fromJson, error)) << error;
    EXPECT_EQ(fromJson, original);
    // The text form (what dump-state prints) parses back to the same record too.
    GameData fromText;
    ASSERT_TRUE(GameDataFromJson(json::parse(GameDataToJson(original).dump()), fromText, error)) << error;
    EXPECT_EQ(fromText, original);
}

// Sets the optional fields to null together. The row lists get the lengths of a fresh record, 10
// and 19, with null rows alone, so a length must survive even when no row has content.
GameData WithNullSpecialBuildings() {
    GameData d = MidGameRecord();
    d.specialBuildings.reset();
    d.language.reset();
    d.rankRows.assign(10, std::nullopt);
    d.vadezizuzuCollection.assign(19, std::nullopt);
    return d;
}

// Puts numbers at the ends of the 32-bit range, uses negative map keys and picks dates far from
// the present, to catch a codec that assumes small or positive values.
GameData WithExtremes() {
    GameData d = MidGameRecord();
    d.diamonds = std::numeric_limits<int32_t>::max();
    d.bonusGold = std::numeric_limits<int32_t>::min();
    d.gold = -0.5f;
    d.generatedBiomes = {{std::numeric_limits<int32_t>::min(), -1}, {-3, 7}};
    // An empty text is a value of its own and must not come back as null.
    d.language = "";
    // One second before 1970, so a time counted from there is negative.
    d.lastSaveTime = DateTime::FromCivil(1969, 12, 31, 23, 59, 59);
    // 2400 is a leap year because it divides by 400, so 29 February exists. The fraction is the
    // largest one that six digits can hold.
    d.lastDailyReward = DateTime::FromCivil(2400, 2, 29, 0, 0, 0).AddSeconds(0.999999);
    return d;
}

// The save bytes are written straight from the record; they must be exactly what the JSON form
// encodes to, so files of either writer read alike. Sizes cross every CBOR head width (23/24,
// 255/256, 65535/65536) and map keys that sort differently as text and as numbers.
GameData WithLongLists() {
    GameData d = MidGameRecord();
    // CBOR keeps a length or number up to 23 in the first byte and needs 1, 2 or 4 more bytes from
    // 24, 256 and 65536 on. So 24 entries need one, 256 need two and 70000 need four. A negative n
    // is stored as -1 - n, which turns -24 into 23, the last value that fits in the first byte.
    d.houseLevels.assign(70000, 2);
    d.houseImgIndexes.assign(256, -24);
    d.areasGeneralIndexes.assign(24, 65536);
    d.cityname = std::string(300, 'x');
    d.localizedCityName = std::string(23, 'y');
    d.language = std::string(65536, 'z');
    // Gives 48 entries with keys from -30 to 299. Negative and positive keys of different lengths
    // make text order differ from number order: as text, 12 comes before 5.
    for (int32_t k = -30; k < 300; k += 7)
        d.buildingTimes[k] = DateTime::FromCivil(2026, 1, 1, 0, 0, 0).AddDays(k);
    // By number the keys run 2, 9, 10, 100; as text they run 10, 100, 2, 9, which is the order of
    // the JSON object and so of the bytes. The values sit at the width limits: 256 is the first to
    // need two bytes, and -257 and -65537 are stored as 256 and 65536.
    d.specialBuildings = std::map<int32_t, int32_t>{{9, 255}, {10, 256}, {100, -257}, {2, -65537}};
    d.diamonds = std::numeric_limits<int32_t>::min();
    d.bonusGold = 4294967;
    return d;
}

TEST_P(GameDataRoundTripTest, TheSaveBytesAreTheCborOfTheRecordsJson) {
    const GameData& original = GetParam().record;
    // Stricter than the round trip: a map in another order or a number written wider than needed
    // would still read back correctly, but fails here.
    EXPECT_EQ(EncodeGameData(original), json::to_cbor(GameDataToJson(original)));
}

TEST(GameDataTest, NumbersThatNoSaveHoldsStillEncodeAsTheirJsonDoes) {
    // Bytes are compared instead of records, because NaN is not equal to itself and a record that
    // holds it could not match its copy.
    const float kCases[] = {std::nanf(""),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f};
    for (float gold : kCases) {
        GameData d = MidGameRecord();
        d.gold = gold;
        // The opposite sign in the second field doubles the cases, so -0.0 in gold also tests 0.0
        // here.
        d.lastBuildingYPosition = -gold;
        EXPECT_EQ(EncodeGameData(d), json::to_cbor(GameDataToJson(d))) << gold;
    }
}

// The last argument names each test after its case, so a failure ends in LongLists, for example,
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Records, GameDataRoundTripTest,
                         ::testing::Values(RoundTripCase{"MidGame", MidGameRecord()},
                                           RoundTripCase{"Fresh", GameData::Fresh(*town_test::TestEconomy())},
                                           RoundTripCase{"Nulls", WithNullSpecialBuildings()},
                                           RoundTripCase{"Extremes", WithExtremes()},
                                           RoundTripCase{"LongLists", WithLongLists()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameDataTest, AbsentFieldsReadAsZeroFalseEmptyOrNullNotAsFreshValues) {
    // Starts from a filled record, so a field that the reader merely skipped when absent would
    // keep its old value and fail the comparison.
    GameData out = MidGameRecord();
    std::string error;
    ASSERT_TRUE(GameDataFromJson(json::object(), out, error)) << error;
    EXPECT_EQ(out, ZeroRecord());
    EXPECT_EQ(out.gameVersion, 0) << "an old record must be recognisable by the migration";
    EXPECT_FALSE(out.specialBuildings.has_value());

    // A record from before some fields existed keeps what it has and zeroes the rest.
    json old = GameDataToJson(MidGameRecord());
    old.erase("specialBuildings");
    old.erase("gameVersion");
    old.erase("mowingTutorialFinished");
    old.erase("localizedCityName");
    old.erase("rewardedCityLvl");
    old["someFieldOfTheFuture"] = {1, 2, 3};  // fields this release does not know are ignored
    ASSERT_TRUE(GameDataFromJson(old, out, error)) << error;
    // Takes back the same five fields that were erased above. The rest must keep its mid-game
    // value, such as city level 9.
    GameData expected = MidGameRecord();
    expected.specialBuildings.reset();
    expected.gameVersion = 0;
    expected.mowingTutorialFinished = false;
    expected.localizedCityName.clear();
    expected.rewardedCityLvl = 0;
    EXPECT_EQ(out, expected);
}

// The message is the whole error after the common prefix, with the path to the bad entry, such as
// houseLevels[1], so a row also checks that the right place is named.
struct WrongTypeCase {
    const char* field;
    json value;
    const char* message;
};

// A field that is present but wrong is not treated like an absent one, and nothing is rounded or
// repaired: 1.5 diamonds are not cut to 1, 30 February does not become a day in March, and hour 24
// does not become the next day. A trailing Z is refused as well, since the times are local.
TEST(GameDataTest, PresentFieldOfTheWrongTypeMakesTheWholeRecordNotAGameData) {
    // The json library turns a braced list of pairs that start with a text into an object and
    // other braced lists into arrays. So {{"x", 1}} is a map with the key x, while {4, 2} is a
    // list of two numbers. The value 1e300 is finite as a double but lies beyond the range of
    // float, so it is refused like NaN.
    const std::vector<WrongTypeCase> cases = {
        {"gold", "lots", "gold must be a number"},
        {"gold", json(std::nan("")), "gold must be a finite number"},
        {"lastBuildingYPosition", 1e300, "lastBuildingYPosition must be a finite number"},
        {"diamonds", 1.5, "diamonds must be a 32-bit integer"},
        {"diamonds", int64_t{1} << 40, "diamonds is out of the 32-bit integer range"},
        {"bonusGold", -(int64_t{1} << 40), "bonusGold is out of the 32-bit integer range"},
        {"diamonds", nullptr, "diamonds must be a 32-bit integer"},
        {"music", 1, "music must be true or false"},
        {"houseLevels", {1, "2"}, "houseLevels[1] must be a 32-bit integer"},
        {"houseLevels", json::object(), "houseLevels must be a list"},
        {"task1Data", {1, 2}, "task1Data must be a list of exactly 3 entries"},
        {"biomeEnv", {{1, 2, 3, 4}, {1, 2, 3}}, "biomeEnv[1] must be a list of exactly 4 entries"},
        {"generatedBiomes",
         {{"x", 1}},
         "generatedBiomes has the key \"x\", which is not a decimal 32-bit integer"},
        {"generatedBiomes", {{"4", "forest"}}, "generatedBiomes[\"4\"] must be a 32-bit integer"},
        {"generatedBiomes", {4, 2}, "generatedBiomes must be a map"},
        {"wasBuildingDuringBreak", {{"3", 1}}, "wasBuildingDuringBreak[\"3\"] must be true or false"},
        {"buildingTimes",
         {{"3", "soon"}},
         "buildingTimes[\"3\"] is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastSaveTime", "yesterday",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastSaveTime", "2026-02-30T10:00:00",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastSaveTime", "2026-03-01T10:00:00Z",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastSaveTime", "2026-03-01T24:00:00",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastSaveTime", "2026-03-01T10:00:00.1234567",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        // Years the civil-date conversion cannot hold (292,278 on overflows 64-bit microseconds).
        {"lastSaveTime", "292278-01-01T00:00:00",
         "lastSaveTime is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"buildingTimes",
         {{"0", "10000-01-01T00:00:00"}},
         "buildingTimes[\"0\"] is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastDailyReward", "0000-12-31T00:00:00",
         "lastDailyReward is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]"},
        {"lastDailyReward", 12, "lastDailyReward must be a local date-time text or null"},
        {"cityname", nullptr, "cityname must be a string"},
        {"cityname", "\xff\xfe", "cityname is not valid UTF-8 text"},
        {"language", 3, "language must be a string"},
        {"vadezizuzuCollection", {{1, 2}, "x"}, "vadezizuzuCollection[1] must be a list"},
        {"rankRows", {nullptr, {1, true}}, "rankRows[1][1] must be a 32-bit integer"},
        {"specialBuildings", json::array(), "specialBuildings must be a map"},
    };
    for (const auto& c : cases) {
        // A valid record with one field replaced, so the error can come from that field alone.
        json j = GameDataToJson(MidGameRecord());
        j[c.field] = c.value;
        GameData out = MidGameRecord();
        out.gold = 1;  // a marker: a refused input must leave the target alone
        std::string error;
        // By default dump throws on text that is not valid UTF-8, which one of the rows holds. The
        // replace handler keeps the failure message from ending the test with an exception.
        EXPECT_FALSE(GameDataFromJson(j, out, error))
            << c.field << " = " << c.value.dump(-1, ' ', false, json::error_handler_t::replace);
        EXPECT_EQ(error, std::string("not a GameData: ") + c.message)
            << c.field << " = " << c.value.dump(-1, ' ', false, json::error_handler_t::replace);
        // The JSON has 1234.5625 gold in the rows that damage another field, so a reader that
        // wrote into out as it went along could have replaced the marker before it met the bad
        // field.
        EXPECT_EQ(out.gold, 1) << c.field;
    }
}

TEST(GameDataTest, InputThatIsNotARecordAtAllIsRefused) {
    // These are complete values in JSON and in CBOR, so both readers get past the parsing and
    // refuse them for their shape, with the same message.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::array({1, 2}), "not a GameData: it holds a list, not a record"},
        {json("BrindleSave"), "not a GameData: it holds a string, not a record"},
        {json(nullptr), "not a GameData: it holds null, not a record"},
        {json(42), "not a GameData: it holds a number, not a record"},
    };
    for (const auto& [value, message] : cases) {
        GameData out;
        std::string error;
        EXPECT_FALSE(GameDataFromJson(value, out, error)) << value.dump();
        EXPECT_EQ(error, message);
        // The same shape as save-file bytes is refused the same way.
        EXPECT_FALSE(DecodeGameData(json::to_cbor(value), out, error));
        EXPECT_EQ(error, message);
    }
}

TEST(GameDataTest, DateTimesAreLocalIsoTextAndUnsetIsNull) {
    GameData d;
    // A fraction is written with six digits, and a time without one has no decimal point at all;
    // the two expected texts below show both forms.
    d.lastSaveTime = DateTime::FromCivil(2026, 3, 1, 10, 15, 30).AddSeconds(0.000250);
    d.lastDailyReward = DateTime::FromCivil(2026, 3, 1, 10, 15, 30);
    d.buildingTimes = {{5, DateTime()}};
    const json j = GameDataToJson(d);
    EXPECT_EQ(j["lastSaveTime"], "2026-03-01T10:15:30.000250");
    EXPECT_EQ(j["lastDailyReward"], "2026-03-01T10:15:30");
    EXPECT_TRUE(j["buildingTimes"]["5"].is_null());

    // Shorter fractions are read as the fraction they say.
    json edited = j;
    // The .5 means half a second. A reader that took the digits as a count of microseconds would
    // get 5 of them instead.
    edited["lastSaveTime"] = "2026-03-01T10:15:30.5";
    GameData out;
    std::string error;
    ASSERT_TRUE(GameDataFromJson(edited, out, error)) << error;
    EXPECT_EQ(out.lastSaveTime, DateTime::FromCivil(2026, 3, 1, 10, 15, 30).AddSeconds(0.5));
}

TEST(GameDataTest, MapKeysAreDecimalTextAndNothingElse) {
    GameData d;
    d.specialBuildings = std::map<int32_t, int32_t>{{-2, 4}, {0, 5}, {12, 9}};
    const json j = GameDataToJson(d);
    EXPECT_EQ(j["specialBuildings"], json({{"-2", 4}, {"0", 5}, {"12", 9}}));

    // Several of these would pass a lenient parser: strtol, for instance, skips a leading space,
    // accepts a plus sign and stops quietly at the point in 1.0. The long number has the right
    // form but does not fit in 32 bits.
    for (const char* key : {"", "+1", "1.0", "0x1", "99999999999", " 1", "1 ", "--1"}) {
        json bad = j;
        bad["specialBuildings"] = {{key, 4}};
        GameData out;
        std::string error;
        EXPECT_FALSE(GameDataFromJson(bad, out, error)) << "key '" << key << "'";
        EXPECT_THAT(error, HasSubstr("which is not a decimal 32-bit integer")) << "key '" << key << "'";
    }
}

TEST(GameDataTest, EveryTruncationOfARealSaveIsRefusedWithAReason) {
    const std::vector<uint8_t> bytes = EncodeGameData(MidGameRecord());
    // Guards the loop below, which would prove little if the save were nearly empty.
    ASSERT_GT(bytes.size(), 500u);
    // The save begins with the number of entries in its map, so a shorter prefix lacks data that
    // was announced. The loop ends one byte before the full length, which is the valid save.
    for (size_t len = 0; len < bytes.size(); ++len) {
        GameData out;
        std::string error;
        ASSERT_FALSE(DecodeGameData(std::span<const uint8_t>(bytes.data(), len), out, error))
            << "length " << len;
        ASSERT_FALSE(error.empty()) << "length " << len;
    }
    std::vector<uint8_t> padded = bytes;
    // A zero byte is a complete CBOR number by itself, so the padded input is refused for having
    // something after the record, not for being malformed.
    padded.push_back(0);
    GameData out;
    std::string error;
    EXPECT_FALSE(DecodeGameData(padded, out, error));
    EXPECT_THAT(error, HasSubstr("extra bytes after the record"));
}

TEST(GameDataTest, MalformedBytesAreRefusedWithoutCrashing) {
    // The reason is a part of the expected error, so the reader has to recognise the kind of
    // damage and not just fail.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Two rows announce a length far beyond the few bytes they have; a reader that reserved memory
    // for it before comparing it with the input could run out. The 200000 nested lists could use
    // up the stack of a reader that recursed without a limit.
    std::vector<Case> cases = {
        {"empty", {}, "the file is empty"},
        {"deeply nested lists", std::vector<uint8_t>(200000, 0x81), "nesting too deep"},
        {"list longer than the file",
         {0x9B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "longer than the file"},
        {"text longer than the file", {0xA1, 0x7A, 0x7F, 0xFF, 0xFF, 0xFF}, "longer than the file"},
        {"tagged item", {0xC1, 0x00}, "tagged item"},
        {"reserved value", {0x1C}, "reserved value"},
        {"stray break", {0xFF}, "unexpected break"},
        {"unterminated indefinite map", {0xBF, 0x61, 0x78, 0x01}, "ends too early"},
    };
    for (const auto& c : cases) {
        GameData out;
        std::string error;
        EXPECT_FALSE(DecodeGameData(c.bytes, out, error)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }

    // Indefinite lengths are well-formed CBOR, so a record written that way still reads.
    const std::vector<uint8_t> indefinite = {0xBF, 0x64, 'g', 'o',  'l',  'd',  0x05, 0x6B,
                                             'h',  'o',  'u', 's',  'e',  'L',  'e',  'v',
                                             'e',  'l',  's', 0x9F, 0x01, 0x02, 0xFF, 0xFF};
    GameData out;
    std::string error;
    ASSERT_TRUE(DecodeGameData(indefinite, out, error)) << error;
    EXPECT_EQ(out.gold, 5);
    EXPECT_EQ(out.houseLevels, (std::vector<int32_t>{1, 2}));

    // Random bytes of many lengths: refused, never a crash or a hang.
    std::mt19937 rng(20260301);
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 8 to 3007 bytes.
        std::vector<uint8_t> noise(8 + rng() % 3000);
        for (auto& b : noise) b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(DecodeGameData(noise, out, error)) << "buffer " << i;
    }
}

}  // namespace
