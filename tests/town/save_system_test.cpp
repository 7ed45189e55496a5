/*
 * Runs the saving, loading, migration and reset of a town's record against real files in a
 * temporary folder, with a frozen clock that makes time stamps and set-aside file names
 * predictable. The fixture points the persistent data path at that folder and hands out SaveSystem
 * components; a second component stands for the next start of the game. Tests plant bytes or arm a
 * fault in AtomicFile, call Load, Save, UpdateSaveFileAfterGameUpdate or ResetSave, and then
 * compare the folder, the decoded record and the captured log. The data path, the faults and the
 * log capture are shared by the whole process, so setup and teardown have to put them back between
 * tests.
 */
#include "town/save_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "town/game_data_codec.h"
#include "town_test_support.h"

using brindle::AtomicFile;
using brindle::DateTime;
using brindle::Log;
using brindle::LogLevel;
using nlohmann::json;
using ::testing::HasSubstr;
using town_test::ReadBytes;
using town_test::WriteBytes;

namespace {

const DateTime kNow = DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
// The same instant as kNow, written as it appears in the names of set-aside files. The two must
// change together, or corruptPath and newerPath will look for files that do not exist.
constexpr const char* kStamp = "20260301T100000";

// Gives a test its own empty folder, a clock standing at kNow and one SaveSystem that has not
// loaded yet.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to save
        // into whatever folder was set before.
        ASSERT_TRUE(brindle::PersistentData::SetPath(dir.path()));
        save = NewSaveSystem();
        // Comes last, so anything logged while the component was made is not counted by tests that
        // expect an empty capture.
        Log::ClearCapture();
    }
    // The fault and the refused folder are static settings of AtomicFile. A fault that a test
    // armed but never reached would otherwise strike the first matching write of the next test.
    void TearDown() override {
        AtomicFile::SetFaultForTesting(AtomicFile::Step::None);
        AtomicFile::SetRefusedFolderForTesting("");
        brindle::PersistentData::ResetForTesting();
    }

    // The economy is assigned after AddComponent returns, so it has to be in place before the
    // first Load: when no file can be used, Load is expected to return GameData::Fresh of this
    // same economy.
    SaveSystem* NewSaveSystem() {
        auto* s = brindle::Node::Create("SaveSystem")->AddComponent<SaveSystem>();
        s->economyDesignData = economy;
        return s;
    }

    // The file names are spelled out instead of being taken from SaveSystem, so renaming the save
    // file in the game fails here; players' existing saves depend on that name.
    std::string mainPath() const { return dir.file("BrindleSave.bsv"); }
    std::string backupPath() const { return dir.file("BrindleSave.bsv.bak"); }
    // Holds only while the clock stands at kNow. For the backup, pass its full name:
    // corruptPath("BrindleSave.bsv.bak") gives BrindleSave.bsv.bak.corrupt- followed by the stamp.
    std::string corruptPath(const std::string& of = "BrindleSave.bsv") const {
        return dir.file(of + ".corrupt-" + kStamp);
    }

    // A record well into a game, different from a fresh one in every field that matters here.
    static GameData Played(float gold = 640.5f) {
        // lastSaveTime keeps its default here. Save fills it in the object it is given, which is
        // why tests compare a loaded record with the object they saved and not with a new
        // Played().
        GameData d;
        d.houseLevels = {3, 2, 1, 0, 0, 0, 0, 1, 2};
        d.houseImgIndexes = {1, 0, 2, 0, 0, 0, 0, 3, 1};
        d.areasGeneralIndexes = {2};
        d.gold = gold;
        d.diamonds = 31;
        d.biomesUnlocked = 2;
        d.cityname = "Oakvale";
        d.tutorialFinished = true;
        d.tutorialStage = 9;
        // Already has 27 rows, the count the migration repairs to, so a played record goes through
        // UpdateSaveFileAfterGameUpdate without a row repair.
        d.vadezizuzuCollection.assign(27, std::vector<int32_t>{1, 1, 0, 0});
        // Counted back from kNow and not from the wall clock, so two calls of Played with the same
        // gold give equal records.
        d.buildingTimes = {{0, kNow.AddSeconds(-600)}};
        d.wasBuildingDuringBreak = {{0, false}};
        d.specialBuildings = std::map<int32_t, int32_t>{{1, 5}};
        return d;
    }

    // Decodes without a SaveSystem, so looking at a file cannot set it aside, restore a backup or
    // add to the log. The check is EXPECT_TRUE because the ASSERT macros need a function returning
    // void; after a failure the caller still gets a record, with the test already marked as
    // failed.
    static GameData Decode(const std::vector<uint8_t>& bytes) {
        GameData d;
        std::string error;
        EXPECT_TRUE(DecodeGameData(bytes, d, error)) << error;
        return d;
    }

    // Returns copies in the order of capture, so the result can still be read after
    // Log::ClearCapture.
    static std::vector<brindle::LogEntry> At(LogLevel level) {
        std::vector<brindle::LogEntry> out;
        for (auto& e : Log::Captured())
            if (e.level == level) out.push_back(e);
        return out;
    }

    // Members are built in this order and destroyed in reverse: the engine exists before SetUp
    // creates the first node and outlives the folder and the clock.
    brindle::Engine engine;
    town_test::TempDir dir;
    town_test::FrozenClock clock{kNow};
    std::shared_ptr<EconomyDesignData> economy = town_test::TestEconomy();
    SaveSystem* save = nullptr;
};

TEST_F(SaveSystemTest, NoFileLoadsAFreshRecordSilently) {
    const GameData loaded = save->Load();
    EXPECT_EQ(loaded, GameData::Fresh(*economy));
    // The plain numbers guard against a change in GameData::Fresh, which would alter both sides of
    // the comparison above and go unnoticed there.
    EXPECT_EQ(loaded.gold, 150);
    EXPECT_EQ(loaded.diamonds, 10);
    EXPECT_EQ(save->lastLoadSource(), SaveSystem::LoadSource::Fresh);
    EXPECT_EQ(save->path, mainPath());
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_TRUE(dir.entries().empty()) << "loading writes nothing";
}

// Save takes the record by reference and writes the current time into it. The comparison after
// loading therefore covers the stamp as well as the town.
TEST_F(SaveSystemTest, SaveStampsTheTimeAndLoadRestoresTheRecord) {
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(record.lastSaveTime, kNow);

    // Another instance (the next start of the game) reads the same record.
    const GameData loaded = NewSaveSystem()->Load();
    EXPECT_EQ(loaded, record);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"BrindleSave.bsv"})
        << "nothing to back up on the first save";
    EXPECT_TRUE(Log::Captured().empty());
}

// The backup trails the save file by one save. With gold 100, 200 and 300 saved in turn, the
// backup holds 100 after the second save and 200 after the third; after a restart and a save of
// 400 it holds 300.
TEST_F(SaveSystemTest, EverySaveKeepsThePreviousGoodSaveAsTheBackup) {
    GameData record = Played(100);
    ASSERT_TRUE(save->Save(record));
    const std::vector<uint8_t> first = ReadBytes(mainPath());

    // Five seconds on, the second record differs from the first in its stamp as well as its gold,
    // so a backup equal to the first bytes can only be the earlier file.
    clock.clock().Set(kNow.AddSeconds(5));
    record.gold = 200;
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(ReadBytes(backupPath()), first);
    EXPECT_EQ(Decode(ReadBytes(mainPath())).gold, 200);

    record.gold = 300;
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 200);
    EXPECT_EQ(Decode(ReadBytes(mainPath())).gold, 300);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"BrindleSave.bsv", "BrindleSave.bsv.bak"}))
        << "no temporary files left behind";

    // After a restart the file that was loaded is what the next save backs up.
    SaveSystem* next = NewSaveSystem();
    GameData loaded = next->Load();
    loaded.gold = 400;
    ASSERT_TRUE(next->Save(loaded));
    EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 300);
}

// Single numbers out of range are repaired in place: 2147483647 becomes 999 and -4 becomes 0, each
// with a warning, while the source stays File. The test after this one covers content that
// condemns the whole file.
TEST_F(SaveSystemTest, AValueBeyondTheTownIsClampedWithAWarningAndTheRecordKept) {
    json j = GameDataToJson(Played());
    j["biomesUnlocked"] = 2147483647;
    j["diamonds"] = -4;
    WriteBytes(mainPath(), json::to_cbor(j));
    const GameData loaded = save->Load();
    EXPECT_EQ(loaded.biomesUnlocked, 999);
    EXPECT_EQ(loaded.diamonds, 0);
    // The neighbouring fields must survive the repair; clamping one number may not reset the rest
    // of the town.
    EXPECT_EQ(loaded.houseLevels, Played().houseLevels);
    EXPECT_EQ(save->lastLoadSource(), SaveSystem::LoadSource::File);
    EXPECT_TRUE(
        Log::Contains("biomesUnlocked 2147483647 is beyond the biomes the town can generate; 999 is used"));
    EXPECT_TRUE(Log::Contains("diamonds -4"));
}

TEST_F(SaveSystemTest, ABuildingPastThePlotsSetsTheFileAsideAndTheBackupIsUsed) {
    GameData good = Played(777);
    ASSERT_TRUE(save->Save(good));
    // Save followed by a rename is how these tests make a backup without a save file. The
    // component that saved does not know of the move, so a new one does the loading.
    std::filesystem::rename(mainPath(), backupPath());
    // This record is sound CBOR with the right field types, so it is refused for its content and
    // not for its encoding. The warning differs accordingly from the "not a GameData" reasons in
    // BadFiles.
    json j = GameDataToJson(Played());
    j["houseLevels"] = std::vector<int32_t>(40, 1);  // two biomes open: 24 plots
    const auto badBytes = json::to_cbor(j);
    WriteBytes(mainPath(), badBytes);

    const GameData loaded = NewSaveSystem()->Load();
    EXPECT_EQ(loaded.gold, 777);
    EXPECT_EQ(ReadBytes(corruptPath()), badBytes) << "kept, never deleted";
    EXPECT_TRUE(Log::Contains("not a town this game can show: houseLevels has 40 entries"));
}

TEST_F(SaveSystemTest, StartRemovesTheTemporariesOfInterruptedSaves) {
    GameData record = Played();
    // Saved twice so that both the save file and the backup exist; the sweep has to leave both of
    // them alone.
    ASSERT_TRUE(save->Save(record));
    ASSERT_TRUE(save->Save(record));
    for (const char* name : {".BrindleSave.bsv.tmp-a1B2c3", ".BrindleSave.bsv.bak.tmp-Z9y8X7"})
        WriteBytes(dir.file(name), {1, 2, 3});
    // Seven characters follow the last dash here, against six in the two names above. A file that
    // merely resembles a temporary has to survive the sweep.
    WriteBytes(dir.file(".BrindleSave.bsv.tmp-notours"), {1});

    NewSaveSystem()->UpdateSaveFileAfterGameUpdate();
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".BrindleSave.bsv.tmp-notours", "BrindleSave.bsv",
                                                       "BrindleSave.bsv.bak"}));
    EXPECT_EQ(NewSaveSystem()->Load(), record);
}

// An absent file takes the same path as an outdated one: the migration starts from a fresh record,
// logs its line at Error level and saves, so the very first start already leaves a file with
// version 1 and a stamp.
TEST_F(SaveSystemTest, FirstRunMigrationLogsStarySaveAndWritesTheFirstFile) {
    save->UpdateSaveFileAfterGameUpdate();
    const auto errors = At(LogLevel::Error);
    // Fatal on purpose, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "STARY SAVE!");
    ASSERT_TRUE(AtomicFile::Exists(mainPath()));

    const GameData stored = Decode(ReadBytes(mainPath()));
    // A default Row is a null row, which is not the same as a row of four zeros. Zeros are what
    // the migration adds for a finished tutorial.
    EXPECT_EQ(stored.vadezizuzuCollection, std::vector<GameData::Row>(27))
        << "tutorial not finished: 27 null rows";
    EXPECT_EQ(stored.gameVersion, 1);
    EXPECT_FALSE(stored.tutorialFinished);
    EXPECT_EQ(stored.tutorialStage, 0);
    EXPECT_EQ(stored.gold, 150);
    EXPECT_EQ(stored.lastSaveTime, kNow);

    // The next start finds a current record and has nothing to repair.
    Log::ClearCapture();
    NewSaveSystem()->UpdateSaveFileAfterGameUpdate();
    EXPECT_FALSE(Log::Contains("STARY SAVE!"));
}

// The bytes a release from before special buildings would have written: no specialBuildings,
// no gameVersion, 19 encyclopedia rows.
std::vector<uint8_t> OldRecordBytes(bool tutorialFinished, int32_t tutorialStage) {
    GameData old;
    old.houseLevels = {2, 1};
    old.houseImgIndexes = {1, 0};
    old.gold = 420;
    old.cityname = "Oakvale";
    old.tutorialFinished = tutorialFinished;
    old.tutorialStage = tutorialStage;
    // Set to true so that the migration's reset to false can be seen; with the default nothing
    // would show whether it ran.
    old.mowingTutorialFinished = true;
    // Row i becomes {i, 0, 0, 0}, so a row that is lost, moved or overwritten during the migration
    // shows up by its number.
    for (size_t i = 0; i < old.vadezizuzuCollection.size(); ++i)
        old.vadezizuzuCollection[i] = std::vector<int32_t>{static_cast<int32_t>(i), 0, 0, 0};
    json j = GameDataToJson(old);
    // The struct still has these fields, so they can only be made absent in the JSON.
    // localizedCityName goes too, which means a value found later must have come from the
    // migration.
    j.erase("specialBuildings");
    j.erase("gameVersion");
    j.erase("localizedCityName");
    return json::to_cbor(j);
}

// Covers how an old record enters the present tutorial scheme. An unfinished tutorial is marked
// finished at stage 9 wherever it stood, so 3 and 0 both become 9; a finished one keeps its own
// stage, so 7 stays 7.
TEST_F(SaveSystemTest, OlderRecordsSkipTheNewTutorialAndGainTheNewFields) {
    struct Case {
        bool tutorialFinished;
        int32_t stage;
        int32_t expectedStage;
    };
    for (const Case& c : {Case{false, 3, 9}, Case{false, 0, 9}, Case{true, 9, 9}, Case{true, 7, 7}}) {
        SCOPED_TRACE("finished " + std::to_string(c.tutorialFinished) + " stage " + std::to_string(c.stage));
        WriteBytes(mainPath(), OldRecordBytes(c.tutorialFinished, c.stage));
        // A backup left from the round before could be loaded in place of a bad result and hide
        // the failure, so each case starts with the old save file alone.
        AtomicFile::Remove(backupPath());
        Log::ClearCapture();
        SaveSystem* s = NewSaveSystem();
        // Has to be set before the migration, which is where the localized name is made. The tags
        // make the result differ from the plain city name.
        s->localizeCityName = [](const std::string& name) { return "<font=\"Latin\">" + name + "</font>"; };
        s->UpdateSaveFileAfterGameUpdate();

        // Read back by another component that has no localizeCityName set, so the localized name
        // must have been stored in the file.
        const GameData migrated = NewSaveSystem()->Load();
        EXPECT_EQ(migrated.gameVersion, 1);
        EXPECT_TRUE(migrated.tutorialFinished);
        EXPECT_EQ(migrated.tutorialStage, c.expectedStage);
        ASSERT_TRUE(migrated.specialBuildings.has_value());
        EXPECT_TRUE(migrated.specialBuildings->empty());
        EXPECT_FALSE(migrated.mowingTutorialFinished);
        EXPECT_EQ(migrated.localizedCityName, "<font=\"Latin\">Oakvale</font>");
        EXPECT_EQ(migrated.gold, 420);
        EXPECT_EQ(migrated.houseLevels, (std::vector<int32_t>{2, 1}));
        // Finished tutorial: the 19 rows stay and 8 rows of zeros follow.
        ASSERT_EQ(migrated.vadezizuzuCollection.size(), 27u);
        for (size_t i = 0; i < 19; ++i)
            EXPECT_EQ(migrated.vadezizuzuCollection[i],
                      (std::vector<int32_t>{static_cast<int32_t>(i), 0, 0, 0}));
        for (size_t i = 19; i < 27; ++i)
            EXPECT_EQ(migrated.vadezizuzuCollection[i], (std::vector<int32_t>(4, 0)));
        EXPECT_TRUE(Log::Contains("STARY SAVE!"));
    }
}

// The row count alone triggers the repair here, since the rest of the record is a current one. Too
// many rows are as wrong as too few, and the log line must appear in exactly the repaired cases.
TEST_F(SaveSystemTest, EncyclopediaRowCountIsRepairedOnlyWhenItIsNot27) {
    struct Case {
        const char* name;
        size_t rows;
        bool tutorialFinished;
        bool repaired;
    };
    const std::vector<Case> cases = {
        {"19 rows, tutorial finished", 19, true, true},
        {"19 rows, tutorial not finished", 19, false, true},
        {"30 rows, tutorial finished", 30, true, true},
        {"27 rows", 27, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData d = Played();
        d.tutorialFinished = c.tutorialFinished;
        d.vadezizuzuCollection.clear();
        // Rows 0, 5, 10 and so on are null and the others carry their index, so the check covers
        // null rows being kept as null and rows staying in their places.
        for (size_t i = 0; i < c.rows; ++i)
            d.vadezizuzuCollection.push_back(i % 5 == 0 ? GameData::Row()
                                                        : std::vector<int32_t>{7, int32_t(i), 1, 0});
        WriteBytes(mainPath(), EncodeGameData(d));
        Log::ClearCapture();
        NewSaveSystem()->UpdateSaveFileAfterGameUpdate();

        const GameData after = Decode(ReadBytes(mainPath()));
        EXPECT_EQ(Log::Contains("STARY SAVE!"), c.repaired);
        ASSERT_EQ(after.vadezizuzuCollection.size(), 27u);
        for (size_t i = 0; i < 27; ++i) {
            // Starts as a null row, which is the expected result when the tutorial is not
            // finished. Unrepaired rows must come back as written. With a finished tutorial, 19
            // rows are kept and rows 19 to 26 become zeros, while 30 rows are cut to the first 27.
            GameData::Row expected;
            if (!c.repaired || (c.tutorialFinished && i < c.rows))
                expected = d.vadezizuzuCollection[i];
            else if (c.tutorialFinished)
                expected = std::vector<int32_t>(4, 0);
            EXPECT_EQ(after.vadezizuzuCollection[i], expected) << "row " << i;
        }
    }
}

// The name ends up in the test's name, so it must be unique and made of letters and digits. The
// reason is a part of the warning expected for these bytes, not its full text.
struct BadFileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

std::vector<uint8_t> RandomBytes(size_t n) {
    // The C++ standard fixes the sequence of mt19937 for a given seed, so the bytes are the same
    // on every run and platform, and a failure can be repeated. The cast keeps the low eight bits
    // of each number.
    std::mt19937 rng(7);
    std::vector<uint8_t> out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

// The cases go from bytes that cannot be parsed, through CBOR of the wrong shape, to a record with
// a single bad field, so a loader that stops checking at any of these stages fails by name.
std::vector<BadFileCase> BadFiles() {
    json wrongType = GameDataToJson(GameData());
    wrongType["gold"] = "a lot";
    json farFuture = GameDataToJson(GameData());
    // The text has the shape of a date-time but a six-digit year. It must be refused like a wrong
    // type, not wrapped round into some other time.
    farFuture["lastSaveTime"] = "292278-01-01T00:00:00";
    // In the Text case the letter h is 0x68, which CBOR reads as the start of an 8-byte text
    // string; only five bytes follow, so the input ends too early.
    return {
        {"Empty", {}, "the file is empty"},
        {"RandomBytes", RandomBytes(2048), "CBOR"},
        {"Text", {'h', 'e', 'l', 'l', 'o', '\n'}, "CBOR"},
        {"CborList", json::to_cbor(json::array({1, 2, 3})), "not a GameData: it holds a list"},
        {"CborWrongFieldType", json::to_cbor(wrongType), "not a GameData: gold must be a number"},
        {"DateBeyondTheCalendar", json::to_cbor(farFuture),
         "not a GameData: lastSaveTime is not a date-time"},
    };
}

// Adds the parameter to the existing fixture, so each test body below runs once per entry of
// BadFiles, with a new folder each time.
class SaveSystemBadFileTest : public SaveSystemTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SaveSystemBadFileTest, DamagedFileIsSetAsideAndTheBackupIsUsed) {
    GameData good = Played(777);
    ASSERT_TRUE(save->Save(good));
    const std::vector<uint8_t> goodBytes = ReadBytes(mainPath());
    std::filesystem::rename(mainPath(), backupPath());
    WriteBytes(mainPath(), GetParam().bytes);
    Log::ClearCapture();

    // The new component finds the damaged bytes at the save path and the good ones in the backup.
    // Load is expected to rename the first and restore the second, leaving three files.
    SaveSystem* next = NewSaveSystem();
    const GameData loaded = next->Load();
    EXPECT_EQ(loaded, good);
    EXPECT_EQ(next->lastLoadSource(), SaveSystem::LoadSource::Backup);
    ASSERT_TRUE(AtomicFile::Exists(corruptPath())) << "the damaged file is kept under a new name";
    EXPECT_EQ(ReadBytes(corruptPath()), GetParam().bytes);
    EXPECT_EQ(ReadBytes(mainPath()), goodBytes) << "the backup is restored as the save file";

    const auto warnings = At(LogLevel::Warning);
    // One warning has to carry the whole story: which file, why, where it went and what was loaded
    // instead. The checks below all read this single entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].text, HasSubstr("the save file '" + mainPath() + "' could not be used"));
    EXPECT_THAT(warnings[0].text, HasSubstr(GetParam().reason));
    EXPECT_THAT(warnings[0].text, HasSubstr("it was kept as '" + corruptPath() + "'"));
    EXPECT_THAT(warnings[0].text, HasSubstr("the backup '" + backupPath() + "' was used instead"));

    // Playing on never touches the set-aside file.
    GameData played = loaded;
    ASSERT_TRUE(next->Save(played));
    EXPECT_EQ(ReadBytes(corruptPath()), GetParam().bytes);
}

TEST_P(SaveSystemBadFileTest, DamagedFileWithoutBackupIsSetAsideAndAFreshTownStarts) {
    WriteBytes(mainPath(), GetParam().bytes);
    const GameData loaded = save->Load();
    EXPECT_EQ(loaded, GameData::Fresh(*economy));
    EXPECT_EQ(save->lastLoadSource(), SaveSystem::LoadSource::Fresh);
    ASSERT_TRUE(AtomicFile::Exists(corruptPath()));
    EXPECT_EQ(ReadBytes(corruptPath()), GetParam().bytes);
    // Load moves the damaged file away and puts nothing in its place; the fresh record reaches the
    // disk with the next save.
    EXPECT_FALSE(AtomicFile::Exists(mainPath()));

    const auto warnings = At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].text, HasSubstr(mainPath()));
    EXPECT_THAT(warnings[0].text, HasSubstr(GetParam().reason));
    EXPECT_THAT(warnings[0].text, HasSubstr("there is no backup; a fresh town was started"));

    // The migration that follows at start saves the fresh record next to the kept file.
    save->UpdateSaveFileAfterGameUpdate();
    EXPECT_TRUE(AtomicFile::Exists(mainPath()));
    EXPECT_EQ(ReadBytes(corruptPath()), GetParam().bytes);
}

// The generator turns the case name into the last part of the test name, so the first case runs as
// a test of the group Files ending in /Empty.
INSTANTIATE_TEST_SUITE_P(Files, SaveSystemBadFileTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSystemTest, SaveTruncatedAtAnyByteNeverCrashesAndIsKept) {
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    const std::vector<uint8_t> bytes = ReadBytes(mainPath());
    // Makes sure there is a real record to cut up; with a tiny file the loop would pass while
    // trying next to nothing.
    ASSERT_GT(bytes.size(), 300u);
    Log::SetEcho(false);  // one warning per length
    // Runs from 0 to one byte short of the full size. The full length is left out because that
    // file would load.
    for (size_t len = 0; len < bytes.size(); ++len) {
        WriteBytes(mainPath(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(len)));
        SaveSystem* s = NewSaveSystem();
        const GameData loaded = s->Load();
        ASSERT_EQ(s->lastLoadSource(), SaveSystem::LoadSource::Fresh) << "length " << len;
        ASSERT_EQ(loaded.gold, 150) << "length " << len;
        ASSERT_EQ(ReadBytes(corruptPath()).size(), len) << "length " << len;
        // The clock is frozen, so each round sets its file aside under the same name. Removing it
        // frees corruptPath for the next length.
        std::filesystem::remove(corruptPath());
    }
    Log::SetEcho(true);
    // One warning for each length from 0 to size - 1 makes exactly bytes.size() of them, so no
    // length was accepted or refused in silence.
    EXPECT_EQ(static_cast<size_t>(Log::Count("a fresh town was started")), bytes.size());

    // With a good backup, a truncated save costs nothing.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    WriteBytes(backupPath(), bytes);
    // The shortest cut, one in the middle and one that lacks only the last byte stand in for the
    // full sweep above.
    for (size_t len : {size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        WriteBytes(mainPath(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(len)));
        SaveSystem* s = NewSaveSystem();
        EXPECT_EQ(s->Load(), record) << "length " << len;
        EXPECT_EQ(s->lastLoadSource(), SaveSystem::LoadSource::Backup);
        EXPECT_EQ(ReadBytes(mainPath()), bytes);
        EXPECT_EQ(ReadBytes(corruptPath()).size(), len);
        std::filesystem::remove(corruptPath());
    }
}

TEST_F(SaveSystemTest, DamagedSaveAndDamagedBackupAreBothKeptAndAFreshTownStarts) {
    // Two different contents, so the checks below can tell which set-aside file came from where
    // and would notice if the names were swapped.
    WriteBytes(mainPath(), {0x01, 0x02});
    WriteBytes(backupPath(), {0xA1});
    const GameData loaded = save->Load();
    EXPECT_EQ(loaded, GameData::Fresh(*economy));
    EXPECT_EQ(ReadBytes(corruptPath()), (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(ReadBytes(corruptPath("BrindleSave.bsv.bak")), (std::vector<uint8_t>{0xA1}));
    const auto warnings = At(LogLevel::Warning);
    // A double failure still gives one warning, which names both files.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].text, HasSubstr("the backup '" + backupPath() + "' could not be used either"));
    EXPECT_THAT(warnings[0].text, HasSubstr("a fresh town was started"));
}

TEST_F(SaveSystemTest, MissingSaveWithAGoodBackupIsRestored) {
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    // Leaves a good backup with no save file. There is nothing damaged to set aside, yet the
    // player's file was missing, so a warning is still due.
    std::filesystem::rename(mainPath(), backupPath());
    Log::ClearCapture();

    SaveSystem* s = NewSaveSystem();
    EXPECT_EQ(s->Load(), record);
    EXPECT_EQ(s->lastLoadSource(), SaveSystem::LoadSource::Backup);
    EXPECT_TRUE(AtomicFile::Exists(mainPath()));
    ASSERT_EQ(At(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(At(LogLevel::Warning)[0].text, HasSubstr("is missing; the backup"));
}

TEST_F(SaveSystemTest, SaveWithoutLoadSetsADamagedFileAsideBeforeWriting) {
    // This component has not loaded, so it knows nothing of what lies at the save path. Save has
    // to examine the file itself before overwriting it or making it the backup.
    WriteBytes(mainPath(), {'o', 'l', 'd'});
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(ReadBytes(corruptPath()), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(Decode(ReadBytes(mainPath())), record);
    EXPECT_FALSE(AtomicFile::Exists(backupPath())) << "a damaged file is not a backup";
    EXPECT_THAT(At(LogLevel::Warning).at(0).text, HasSubstr("before saving"));
}

TEST_F(SaveSystemTest, FailedFirstSaveIsReportedAndLeavesNoFile) {
    // A first save has nothing to back up, so the fault strikes the write of the save file itself.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Write, 5);
    GameData record = Played();
    EXPECT_FALSE(save->Save(record));
    const auto errors = At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("could not save the town"));
    EXPECT_THAT(errors[0].text, HasSubstr("No space left on device"));
    // A failed write must clean up after itself: a leftover temporary would show in this listing
    // too.
    EXPECT_TRUE(dir.entries().empty()) << "no torn file and no temporary";
}

// Runs the same failure check for each step of an atomic write, with the step as the parameter.
class SaveSystemFailedWriteTest : public SaveSystemTest,
                                  public ::testing::WithParamInterface<AtomicFile::Step> {};

TEST_P(SaveSystemFailedWriteTest, FailedSaveKeepsTheOldFile) {
    // Reach a state where the backup is already current, so the next save writes the save file
    // only: a town restored from its backup.
    GameData old = Played(500);
    ASSERT_TRUE(save->Save(old));
    std::filesystem::rename(mainPath(), backupPath());
    WriteBytes(mainPath(), {0xFF});
    SaveSystem* s = NewSaveSystem();
    GameData record = s->Load();
    ASSERT_EQ(s->lastLoadSource(), SaveSystem::LoadSource::Backup);
    const std::vector<uint8_t> before = ReadBytes(mainPath());
    Log::ClearCapture();

    // Armed after Load on purpose. Load has just restored the save file from the backup, and that
    // write would have used up the fault.
    AtomicFile::SetFaultForTesting(GetParam(), 10);
    record.gold = 9000;
    EXPECT_FALSE(s->Save(record));
    EXPECT_EQ(ReadBytes(mainPath()), before) << "the old save is untouched";
    EXPECT_EQ(ReadBytes(backupPath()), before);
    const auto errors = At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].text, HasSubstr("could not save the town: cannot"));
    EXPECT_THAT(errors[0].text, HasSubstr("the previous save is kept"));
    // A new component still reads 500: the failed save of 9000 must not have reached either file.
    EXPECT_EQ(NewSaveSystem()->Load().gold, 500);

    // The next save goes through.
    EXPECT_TRUE(s->Save(record));
    EXPECT_EQ(NewSaveSystem()->Load().gold, 9000);
}

// Link and RenameLink are not in the list: they concern the making of the backup, and the tests
// further down show that a failure there does not fail the save.
INSTANTIATE_TEST_SUITE_P(Steps, SaveSystemFailedWriteTest,
                         ::testing::Values(AtomicFile::Step::OpenTemp, AtomicFile::Step::Write,
                                           AtomicFile::Step::Sync, AtomicFile::Step::Close,
                                           AtomicFile::Step::Rename),
                         [](const auto& info) { return std::string(AtomicFile::StepName(info.param)); });

// A streak begins with the first failure after a good save and ends with the next good one.
// failureStreaks counts streaks and not failures, while saveProblem gives the latest reason and
// returns to None on success.
TEST_F(SaveSystemTest, FailingSavesFormOneStreakUntilASaveSucceeds) {
    using Problem = SaveSystem::SaveProblem;
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(save->saveProblem(), Problem::None);
    EXPECT_EQ(save->failureStreaks(), 0);

    // Unlike a fault, the refused folder stays refused until it is cleared, so both saves below
    // fail.
    AtomicFile::SetRefusedFolderForTesting(dir.path());
    EXPECT_FALSE(save->Save(record));
    EXPECT_FALSE(save->Save(record));
    EXPECT_EQ(save->saveProblem(), Problem::ReadOnly);
    EXPECT_EQ(save->failureStreaks(), 1) << "one streak, however many saves fail in it";

    AtomicFile::SetRefusedFolderForTesting("");
    record.gold = 4321;
    ASSERT_TRUE(save->Save(record)) << "each save point tries again";
    EXPECT_EQ(save->saveProblem(), Problem::None);
    EXPECT_EQ(NewSaveSystem()->Load().gold, 4321);

    // A town restored from its backup writes only the save file at its next save, so the
    // one-shot faults below reach that write.
    std::filesystem::rename(mainPath(), backupPath());
    SaveSystem* restored = NewSaveSystem();
    record = restored->Load();
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Write, 3);  // the disk fills up
    EXPECT_FALSE(restored->Save(record));
    EXPECT_EQ(restored->saveProblem(), Problem::DeviceFull);
    EXPECT_EQ(restored->failureStreaks(), 1);
    // The reason changes from DeviceFull to Other without a good save in between, so the streak
    // count has to stay at 1.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Rename);
    EXPECT_FALSE(restored->Save(record));
    EXPECT_EQ(restored->saveProblem(), Problem::Other) << "the streak goes on, with the latest reason";
    EXPECT_EQ(restored->failureStreaks(), 1);
    ASSERT_TRUE(restored->Save(record));
    // By now this component has failed three times, but in two streaks: the write and rename
    // faults before the good save, and this refusal after it.
    AtomicFile::SetRefusedFolderForTesting(dir.path());
    EXPECT_FALSE(restored->Save(record));
    EXPECT_EQ(restored->failureStreaks(), 2) << "a new streak after a good save";
}

// Provides records that a later release could have written, to check that this one neither
// downgrades nor overwrites them.
class SaveSystemNewerRecordTest : public SaveSystemTest {
protected:
    // A record of a release that knows more: a later version and a field this one lacks.
    std::vector<uint8_t> Newer(float gold) {
        // The same gold gives the same bytes, because Played depends on the frozen time. Tests can
        // therefore call this again to compare instead of keeping a copy.
        json j = GameDataToJson(Played(gold));
        j["gameVersion"] = 2;
        j["harbourBoats"] = {1, 2, 3};
        return json::to_cbor(j);
    }
    // The 2 is the gameVersion that Newer writes, so the two must change together. Like
    // corruptPath, this holds only while the clock stands at kNow.
    std::string newerPath(const std::string& of = "BrindleSave.bsv") const {
        return dir.file(of + ".newer-2-" + kStamp);
    }
};

TEST_F(SaveSystemNewerRecordTest, ANewerSaveIsSetAsideWholeAndTheBackupPlayed) {
    GameData old = Played(300);
    ASSERT_TRUE(save->Save(old));
    std::filesystem::rename(mainPath(), backupPath());
    const auto newer = Newer(900);
    WriteBytes(mainPath(), newer);

    SaveSystem* s = NewSaveSystem();
    // The migration runs before the load here. It must not treat the newer record as one to repair
    // and write it back as version 1.
    s->UpdateSaveFileAfterGameUpdate();
    GameData loaded = s->Load();
    EXPECT_EQ(loaded, old) << "the backup, not a downgraded copy of the newer town";
    EXPECT_EQ(ReadBytes(newerPath()), newer) << "kept byte for byte, fields unknown here included";
    EXPECT_TRUE(
        Log::Contains("was written by a newer version of the game (record version 2); it was kept as"));
    loaded.gold = 350;
    EXPECT_TRUE(s->Save(loaded));
    EXPECT_EQ(ReadBytes(newerPath()), newer) << "saving goes on beside it, never over it";

    // A second newer save later gets a name of its own.
    WriteBytes(mainPath(), Newer(950));
    // The frozen clock gives this file the same set-aside name as the first one. It gets -2 at the
    // end instead of replacing the file already there.
    NewSaveSystem()->Load();
    EXPECT_EQ(ReadBytes(newerPath()), newer);
    EXPECT_EQ(ReadBytes(newerPath() + "-2"), Newer(950));
}

// With a newer record in both places there is nothing this release may play or replace. The player
// gets a fresh town that cannot be saved, and both files stay where they are.
TEST_F(SaveSystemNewerRecordTest, WithoutAnOlderBackupNothingIsSavedOverItAndThePlayerIsTold) {
    const auto newer = Newer(900);
    WriteBytes(mainPath(), newer);
    WriteBytes(backupPath(), Newer(800));

    SaveSystem* s = NewSaveSystem();
    s->UpdateSaveFileAfterGameUpdate();
    GameData loaded = s->Load();
    EXPECT_EQ(loaded, GameData::Fresh(*economy)) << "a fresh town to play";
    EXPECT_FALSE(s->Save(loaded));
    // A reset normally deletes the save and the backup; here it must leave both, and the save
    // after it must still be refused.
    s->ResetSave();  // what a new player's start does
    EXPECT_FALSE(s->Save(loaded));
    EXPECT_EQ(ReadBytes(mainPath()), newer) << "never rewritten, never migrated, never deleted";
    EXPECT_EQ(ReadBytes(backupPath()), Newer(800));
    EXPECT_EQ(s->saveProblem(), SaveSystem::SaveProblem::NewerVersion);
    // Two refused saves with a reset between them still count as one streak.
    EXPECT_EQ(s->failureStreaks(), 1);
    EXPECT_TRUE(Log::Contains("which this version must not write over"));
}

TEST_F(SaveSystemNewerRecordTest, OnlyOlderRecordsAreMigrated) {
    // Version 0 is an old release's record and is upgraded; version 1 is this one's and is not.
    for (int32_t version : {0, 1}) {
        json j = GameDataToJson(Played());
        j["gameVersion"] = version;
        // nlohmann turns a list of pairs that start with a string into an object, so this is one
        // entry with key "1" and value 5. It and the flag below act as markers: the upgrade
        // empties the first and clears the second, so version 0 ends with 0 and false, version 1
        // with 1 and true.
        j["specialBuildings"] = {{"1", 5}};
        j["mowingTutorialFinished"] = true;
        WriteBytes(mainPath(), json::to_cbor(j));
        NewSaveSystem()->UpdateSaveFileAfterGameUpdate();
        const GameData stored = Decode(ReadBytes(mainPath()));
        EXPECT_EQ(stored.gameVersion, 1);
        EXPECT_EQ(stored.SpecialBuildingCount(), version == 0 ? 0 : 1) << version;
        EXPECT_EQ(stored.mowingTutorialFinished, version == 1) << version;
    }
}

TEST_F(SaveSystemTest, FailedBackupWriteStillSavesAndTheNextSaveCatchesUp) {
    GameData record = Played(100);
    ASSERT_TRUE(save->Save(record));
    // No hard links, and the copy that stands in for one fails too.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Link);
    // The backup is made before the save file is written, so this fault is used up by the copy and
    // the save's own sync goes through.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Sync);
    record.gold = 200;
    EXPECT_TRUE(save->Save(record));
    EXPECT_EQ(Decode(ReadBytes(mainPath())).gold, 200);
    EXPECT_FALSE(AtomicFile::Exists(backupPath()));
    EXPECT_THAT(At(LogLevel::Warning).at(0).text, HasSubstr("could not update the backup"));

    record.gold = 300;
    EXPECT_TRUE(save->Save(record));
    // The backup goes straight to 200. The town with gold 100 never reaches it, because by now it
    // is two saves old.
    EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 200);
}

// The backup may be made in two ways, and the player must not notice which: contents, folder
// listing and the absence of warnings are the same, and only the identity of the file differs.
TEST_F(SaveSystemTest, ThePreviousSaveBecomesTheBackupLinkedOrElseCopied) {
    struct Case {
        const char* name;
        AtomicFile::Step fault;  // how making the backup a second name of the save fails
        bool sameFile;           // the backup is the previous save file itself, not a copy
    };
    for (const Case& c : {Case{"hard links", AtomicFile::Step::None, true},
                          Case{"no hard links", AtomicFile::Step::Link, false},
                          Case{"the rename fails", AtomicFile::Step::RenameLink, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the files of the case before, so each case makes its backup from nothing.
        save->ResetSave();
        GameData record = Played(100);
        ASSERT_TRUE(save->Save(record));
        // Taken before the second save, since mainPath names another file afterwards. A backup
        // with this stamp is the previous file itself under a second name; a copy has a stamp of
        // its own.
        const auto previous = AtomicFile::Stamp(mainPath());
        AtomicFile::SetFaultForTesting(c.fault);
        record.gold = 200;
        ASSERT_TRUE(save->Save(record));
        EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 100);
        EXPECT_EQ(Decode(ReadBytes(mainPath())).gold, 200);
        EXPECT_EQ(AtomicFile::Stamp(backupPath()) == previous, c.sameFile);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"BrindleSave.bsv", "BrindleSave.bsv.bak"}));
        EXPECT_TRUE(At(LogLevel::Warning).empty());
        // One more save checks that a backup made either way can itself be replaced, so it moves
        // on from 100 to 200.
        record.gold = 300;
        ASSERT_TRUE(save->Save(record));
        EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 200);
    }
}

TEST_F(SaveSystemTest, ASaveFileReplacedBehindTheGamesBackIsNotTakenForTheBackup) {
    GameData record = Played(100);
    ASSERT_TRUE(save->Save(record));
    // Something else replaces the file between two saves (another copy of the game, a tool).
    WriteBytes(dir.file("elsewhere"), EncodeGameData(Played(555)));
    std::filesystem::rename(dir.file("elsewhere"), mainPath());
    record.gold = 200;
    ASSERT_TRUE(save->Save(record));
    // The file on disk held 555 at this point, so the backup with 100 cannot have been made by
    // linking or copying what lay at the save path.
    EXPECT_EQ(Decode(ReadBytes(backupPath())).gold, 100) << "the bytes the game last saved";
    EXPECT_EQ(Decode(ReadBytes(mainPath())).gold, 200);
}

TEST_F(SaveSystemTest, ResetDeletesSaveAndBackupButKeepsSetAsideFiles) {
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    ASSERT_TRUE(save->Save(record));
    // Planted by hand to stand for a file kept from an earlier failure; a reset must not count it
    // as part of the current save.
    WriteBytes(corruptPath(), {1, 2, 3});
    save->ResetSave();
    EXPECT_EQ(dir.entries(), std::vector<std::string>{std::string("BrindleSave.bsv.corrupt-") + kStamp});
    // 640.5 can be held exactly in a float, so plain equality is enough.
    EXPECT_EQ(record.gold, 640.5f) << "the record in memory is not touched";
    Log::ClearCapture();
    EXPECT_EQ(save->Load(), GameData::Fresh(*economy));
    EXPECT_TRUE(Log::Captured().empty());

    // A save after the reset has nothing to back up.
    GameData fresh = save->Load();
    // ResetSave has to drop what the component remembers of its last save as well as the files;
    // otherwise this save could bring the deleted town back as a backup.
    ASSERT_TRUE(save->Save(fresh));
    EXPECT_FALSE(AtomicFile::Exists(backupPath()));
}

TEST_F(SaveSystemTest, HoldingASERTogetherResetsTheSave) {
    auto& input = engine.EmplaceSystem<brindle::InputSystem>();
    auto keys = std::make_shared<brindle::ScriptedInputSource>();
    input.AddSource(keys);
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));

    // No KeyUp is ever pushed, so these keys are still held when the fourth one comes.
    for (const char* k : {"a", "s", "e"}) keys->Push({brindle::InputEvent::Type::KeyDown, {}, {}, k});
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(AtomicFile::Exists(mainPath())) << "three of the four keys do nothing";

    // Completes the chord in a later frame than the others, so the keys need to be held together
    // but not pressed in the same frame.
    keys->Push({brindle::InputEvent::Type::KeyDown, {}, {}, "r"});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(AtomicFile::Exists(mainPath()));
}

TEST_F(SaveSystemTest, FileNameCannotLeadOutOfTheDataFolder) {
    // A name with a folder part is answered with an error and the default name, not with a failed
    // save, so the town is still stored.
    save->filename = "../escaped.bsv";
    GameData record = Played();
    ASSERT_TRUE(save->Save(record));
    EXPECT_EQ(save->path, mainPath());
    // Looks in the parent folder, which is where the name would have led if it had simply been
    // joined to the data folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escaped.bsv"));
    EXPECT_THAT(At(LogLevel::Error).at(0).text, HasSubstr("is not a plain file name"));
}

}  // namespace
