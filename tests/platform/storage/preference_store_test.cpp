/*
 * Exercises a typed key-value store kept in one JSON file, and the engine system that saves it on
 * pause and at shutdown. Setters change memory and mark the store dirty; Save writes the file only
 * when something changed. A second store opened on the same path stands for a restart, so most
 * checks write with one object and read with another. Damaged input is copied or moved to a
 * .corrupt file beside the original and explained in the log, which the fixture clears before each
 * test.
 */
#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "platform/storage/preference_system.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::testing::TempDir;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    // The fault is set through a static call, so one still armed when a test ends early would
    // break the writes of the next test.
    void TearDown() override { AtomicFile::SetFaultForTesting(AtomicFile::Step::None); }
    TempDir dir;
    // Must stay below dir: members are initialised in order of declaration, and this one calls
    // dir.file().
    std::string file = dir.file(PreferenceStore::kFileName);
};

TEST_F(PreferenceStoreTest, ValuesByTypeWithDefaults) {
    PreferenceStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins", 7), 7);

    prefs.SetInt("coins", -42);
    prefs.SetFloat("music", 0.25f);
    prefs.SetString("name", "Ana");
    EXPECT_EQ(prefs.GetInt("coins"), -42);
    EXPECT_FLOAT_EQ(prefs.GetFloat("music"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ana");

    // A key read as another type answers the default, as the game's engine does.
    EXPECT_EQ(prefs.GetInt("music", 5), 5);
    EXPECT_EQ(prefs.GetString("coins", "none"), "none");
    EXPECT_FLOAT_EQ(prefs.GetFloat("name", 1.5f), 1.5f);

    // Setting another type replaces the value.
    prefs.SetString("coins", "many");
    // The key holds a string now, so the integer read gives the default 0 and not the earlier -42.
    EXPECT_EQ(prefs.GetInt("coins", 0), 0);
    EXPECT_EQ(prefs.GetString("coins"), "many");

    prefs.DeleteKey("coins");
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_TRUE(prefs.HasKey("name"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_FALSE(prefs.HasKey("music"));
}

TEST_F(PreferenceStoreTest, SavedValuesSurviveARestart) {
    {
        PreferenceStore prefs(file);
        prefs.SetInt("__GirlTutorialStage", 3);
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("volume", 0.1f);
        // Quotes, a backslash and a non-ASCII letter inside the value check that the text is
        // escaped on writing and restored exactly on reading.
        prefs.SetString("__CityModel", R"({"plots":[1,2],"name":"Über \"town\""})");
        prefs.SetString("empty", "");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.dirty());
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("__GirlTutorialStage"), 3);
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
    // Compared with EXPECT_EQ on purpose: 0.1f has no exact binary form, so a number written with
    // too few digits would show up here.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(again.GetString("__CityModel"), R"({"plots":[1,2],"name":"Über \"town\""})");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.dirty());
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(PreferenceStoreTest, FirstUseRemovesTheTemporariesOfInterruptedSaves) {
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view(R"({"ints":{"coins":4}})")).ok);
    // The leftover lies in the same folder as the real file, and its lone brace stands for a write
    // that was cut short.
    const std::string stale =
        (std::filesystem::path(file).parent_path() / ".preferences.json.tmp-Q1w2E3").string();
    ASSERT_TRUE(AtomicFile::Write(stale, std::string_view("{")).ok);
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("coins"), 4);
    EXPECT_FALSE(AtomicFile::Exists(stale));
}

TEST_F(PreferenceStoreTest, NothingIsWrittenUntilSaveAndUnchangedStoresDoNotWrite) {
    PreferenceStore prefs(file);
    prefs.SetInt("a", 1);
    EXPECT_FALSE(AtomicFile::Exists(file));
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(AtomicFile::Exists(file));

    // Same value again is no change: a save after it must not rewrite the file.
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.dirty());
    // With the file gone, a needless write would bring it back. Save still reports success when
    // there is nothing to write.
    ASSERT_TRUE(AtomicFile::Remove(file));
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(AtomicFile::Exists(file));
}

// One damaged file. The name becomes part of the test's name, so it must be unique and made of
// characters gtest accepts there; the content is a C string and ends at its first zero byte.
struct CorruptCase {
    const char* name;
    const char* content;
};

class PreferenceCorruptTest : public PreferenceStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferenceCorruptTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string content = GetParam().content;
    ASSERT_TRUE(AtomicFile::Write(file, content).ok);

    // The queries come before the checks on disk, so the store has read the file and set it aside
    // by then.
    PreferenceStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins", 9), 9);
    EXPECT_FALSE(AtomicFile::Exists(file));
    EXPECT_EQ(AtomicFile::ReadText(file + ".corrupt"), content) << "set aside, never deleted";
    EXPECT_TRUE(Log::Contains("is corrupt")) << "the player's lost settings are explained in the log";

    prefs.SetInt("coins", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 1);
}

// The array is valid JSON but not an object. The last case is valid syntax too, but 1e400 exceeds
// the largest double, about 1.8e308, so the library throws a range error and not a parse error;
// both kinds must lead to the same recovery.
INSTANTIATE_TEST_SUITE_P(Contents, PreferenceCorruptTest,
                         ::testing::Values(CorruptCase{"Garbage", "\x01\x02not json at all"},
                                           CorruptCase{"Truncated", R"({"ints":{"coins":)"},
                                           CorruptCase{"Empty", ""}, CorruptCase{"TopLevelArray", "[1,2,3]"},
                                           CorruptCase{"NumberBeyondADouble",
                                                       R"({"floats":{"speed":1e400}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, SecondCorruptFileDoesNotOverwriteTheFirst) {
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("first")).ok);
    // A temporary store is enough: the query makes it read the file and move it away, which frees
    // the name for the second bad file.
    PreferenceStore(file).HasKey("x");
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view("second")).ok);
    PreferenceStore(file).HasKey("x");
    EXPECT_EQ(AtomicFile::ReadText(file + ".corrupt"), "first");
    EXPECT_EQ(AtomicFile::ReadText(file + ".2.corrupt"), "second");
}

// Each bad entry fails in its own way: "four" is text, 1.5 has a fraction, 99999999999 is above
// the int limit of 2147483647, and 3 is no string. The good neighbours in the same sections must
// still load.
TEST_F(PreferenceStoreTest, MalformedEntriesCostOnlyThemselves) {
    const std::string content =
        R"({"ints":{"ok":4,"bad":"four","frac":1.5,"huge":99999999999},"floats":{"f":2},"strings":{"s":"x","n":3}})";
    ASSERT_TRUE(AtomicFile::Write(file, content).ok);
    PreferenceStore prefs(file);
    EXPECT_EQ(prefs.GetInt("ok"), 4);
    EXPECT_FLOAT_EQ(prefs.GetFloat("f"), 2.0f) << "a whole number is a fine float";
    EXPECT_EQ(prefs.GetString("s"), "x");
    for (const char* key : {"bad", "frac", "huge", "n"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_TRUE(Log::Contains("'bad'"));
    EXPECT_EQ(AtomicFile::ReadText(file + ".corrupt"), content) << "the original is kept for inspection";
    // Unlike a file that is corrupt as a whole, this one stays in place and the .corrupt file is a
    // second copy.
    EXPECT_EQ(AtomicFile::ReadText(file), content) << "nothing readable is lost before the next save";

    ASSERT_TRUE(prefs.Save()) << "the store is dirty so the file is rewritten clean";
    Log::ClearCapture();
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("ok"), 4);
    EXPECT_FALSE(again.HasKey("bad"));
    EXPECT_FALSE(Log::Contains("corrupt"));
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesAndTheOldFile) {
    PreferenceStore prefs(file);
    prefs.SetInt("level", 1);
    ASSERT_TRUE(prefs.Save());

    prefs.SetInt("level", 2);
    // Hits a single save: the retry at the end succeeds although the fault is never cleared here.
    AtomicFile::SetFaultForTesting(AtomicFile::Step::Write, 5);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.dirty());
    EXPECT_TRUE(Log::Contains("Preferences not saved"));
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 1) << "the old file is whole";

    EXPECT_TRUE(prefs.Save()) << "the next save retries";
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 2);
}

TEST_F(PreferenceStoreTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    PreferenceStore prefs(file);
    prefs.SetFloat("v", 0.5f);
    // JSON has no notation for NaN or infinity. A refused value leaves the key as it was: v keeps
    // 0.5, and w, never set before, stays absent.
    prefs.SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("w", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Log::Contains("not a finite number"));
    EXPECT_FLOAT_EQ(prefs.GetFloat("v"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("w"));
    ASSERT_TRUE(prefs.Save());
    Log::ClearCapture();
    EXPECT_FLOAT_EQ(PreferenceStore(file).GetFloat("v"), 0.5f);
    EXPECT_FALSE(Log::Contains("corrupt"));
}

TEST_F(PreferenceStoreTest, InvalidUtf8StringStillSaves) {
    PreferenceStore prefs(file);
    // The literal is split because b is a hex digit: written as one piece, it would be read as
    // part of the \xff escape. The byte 0xFF never occurs in valid UTF-8.
    prefs.SetString("raw", std::string("a\xff") + "b");
    prefs.SetInt("n", 5);
    ASSERT_TRUE(prefs.Save());
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("n"), 5);
    EXPECT_TRUE(again.HasKey("raw"));
}

class PreferenceSystemTest : public PreferenceStoreTest {
protected:
    void TearDown() override {
        PersistentData::ResetForTesting();
        // This override replaces the base version, so the call is needed to clear the write fault
        // as well.
        PreferenceStoreTest::TearDown();
    }
};

TEST_F(PreferenceSystemTest, SavesWhenTheAppPausesAndWhenItQuits) {
    // Declared before the engine so that it is destroyed after it, since the system is given its
    // address.
    PreferenceStore prefs(file);
    Engine engine;
    engine.EmplaceSystem<PreferenceSystem>(&prefs);

    prefs.SetInt("a", 1);
    engine.SendPause(false);
    EXPECT_FALSE(AtomicFile::Exists(file)) << "resuming is not a reason to write";
    engine.SendPause(true);
    EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);

    prefs.SetInt("a", 2);
    // No pause comes before this, so the value 2 can reach the file only through the shutdown.
    engine.Shutdown();
    EXPECT_EQ(PreferenceStore(file).GetInt("a"), 2);
}

TEST_F(PreferenceSystemTest, DefaultStoreLivesInTheDataFolder) {
    // Set before the default store is first used, so that its file falls in the temporary folder.
    ASSERT_TRUE(PersistentData::SetPath(dir.path()));
    EXPECT_EQ(PreferenceStore::DefaultIfCreated(), nullptr);
    {
        Engine engine;
        engine.EmplaceSystem<PreferenceSystem>();
        engine.Shutdown();
        // Asking through DefaultIfCreated keeps the check itself from creating the store.
        EXPECT_EQ(PreferenceStore::DefaultIfCreated(), nullptr) << "an unused store is not created to save it";
        EXPECT_FALSE(AtomicFile::Exists(file));
    }
    {
        Engine engine;
        engine.EmplaceSystem<PreferenceSystem>();
        EXPECT_EQ(PreferenceStore::Default().filePath(), file);
        PreferenceStore::Default().SetString("lang", "Russian");
        engine.Shutdown();
    }
    Engine engine;  // a new run reads the file afresh
    EXPECT_EQ(PreferenceStore::Default().GetString("lang"), "Russian");
}

}  // namespace
