/*
 * Tests text lookup in a folder of JSON tables, where each file name without its extension is a
 * language and the key doubles as the English text. LoadFolder builds the language list,
 * SetLanguage picks one and raises languageChanged, and Get answers with the translation or,
 * failing that, the key. The fixture only writes the files, so a test can add or replace some
 * before it calls LoadFolder. Problems are checked through the captured log.
 */
#include "platform/text/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::testing::TempDir;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Russian.json", R"({"Play": "Играть", "Gold": "Золото"})");
        Put("Chinese.json", R"({"Play": "开始"})");
        Put("notes.txt", "not a language");
        // Cleared last, so that the log checks cover only what loading and lookup report.
        Log::ClearCapture();
    }
    void Put(const std::string& name, const std::string& text) {
        // A failed assertion returns from this helper only; a test body that called it runs on.
        ASSERT_TRUE(AtomicFile::Write(dir.file(name), text).ok);
    }
    TempDir dir;
    Localization loc;
};

TEST_F(LocalizationTest, LooksUpTheCurrentLanguage) {
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    // The list is sorted and holds English although no English.json exists; notes.txt adds
    // nothing.
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"Chinese", "English", "Russian"}));
    EXPECT_EQ(loc.currentLanguage(), "English");
    EXPECT_EQ(loc.Get("Play"), "Play");

    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(loc.Get("Play"), "Играть");
    EXPECT_EQ(loc.Get("Gold"), "Золото");
    EXPECT_TRUE(loc.HasTranslation("Gold"));
    loc.SetLanguage("Chinese");
    EXPECT_EQ(loc.Get("Play"), "开始");
    EXPECT_FALSE(loc.HasTranslation("Gold"));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(LocalizationTest, MissingTextFallsBackToTheKeyWithOneWarningPerLanguage) {
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    EXPECT_EQ(loc.Get("Quit"), "Quit") << "English needs no table";
    EXPECT_EQ(Log::Count("Missing translation"), 0);

    loc.SetLanguage("Russian");
    EXPECT_EQ(loc.Get("Quit"), "Quit");
    EXPECT_EQ(loc.Get("Quit"), "Quit");
    EXPECT_EQ(Log::Count("Missing translation"), 1) << "a text drawn every frame must not flood the log";
    EXPECT_TRUE(Log::Contains("Missing translation for \"Quit\" in Russian"));

    loc.SetLanguage("Chinese");
    loc.Get("Quit");
    loc.Get("Gold");
    loc.SetLanguage("Russian");
    loc.Get("Quit");
    // The three are Quit in Russian, then Quit and Gold in Chinese. Coming back to Russian adds
    // none, so the record of reported keys survives a language switch.
    EXPECT_EQ(Log::Count("Missing translation"), 3);
    EXPECT_TRUE(Log::Contains("\"Gold\" in Chinese"));
}

TEST_F(LocalizationTest, LanguageSwitchRaisesTheSignalOnlyOnChange) {
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    // Declared before the connection, so it is destroyed after it; the callback refers to this
    // vector.
    std::vector<std::string> seen;
    ScopedConnection c = loc.languageChanged.Connect([&](const std::string& name) {
        seen.push_back(name + ":" + loc.Get("Play"));  // listeners read the new language
    });
    EXPECT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_TRUE(Log::Contains("Unknown language 'Klingon'"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_TRUE(loc.SetLanguage("English"));
    // Four calls give two entries: repeating Russian succeeds without a signal, and the unknown
    // name fails without one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Russian:Играть", "English:Play"}));
}

TEST_F(LocalizationTest, MalformedFilesAreReportedAndSkipped) {
    // German breaks the syntax with a trailing comma, French parses but is an array, and Italian
    // holds a number no double can store. All three lose the whole language, while Spanish loses
    // only the entries that are not strings.
    Put("German.json", R"({"Play": "Spielen",)");
    Put("French.json", R"(["Jouer"])");
    Put("Spanish.json", R"({"Play": "Jugar", "Gold": 5, "Wood": null})");
    Put("Italian.json", R"({"Play": "Gioca", "Gold": 1e400})");
    ASSERT_TRUE(loc.LoadFolder(dir.path()));

    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"Chinese", "English", "Russian", "Spanish"}));
    EXPECT_TRUE(Log::Contains("'" + dir.file("German.json") + "' is malformed: [json.exception.parse_error"));
    EXPECT_TRUE(Log::Contains("'" + dir.file("French.json") + "' is malformed: expected an object"));
    EXPECT_TRUE(
        Log::Contains("'" + dir.file("Italian.json") + "' is malformed: [json.exception.out_of_range"))
        << "a number beyond a double skips the language instead of ending the game";
    EXPECT_TRUE(Log::Contains("the text for 'Gold' is number"));
    EXPECT_FALSE(loc.SetLanguage("German"));

    loc.SetLanguage("Spanish");
    EXPECT_EQ(loc.Get("Play"), "Jugar") << "one bad entry costs only itself";
    // The number 5 was dropped on loading, so the key comes back as for any missing text.
    EXPECT_EQ(loc.Get("Gold"), "Gold");
}

TEST_F(LocalizationTest, MissingFolderLeavesEnglishOnly) {
    EXPECT_FALSE(loc.LoadFolder(dir.file("absent")));
    EXPECT_TRUE(Log::Contains("cannot be read"));
    // A failed load still leaves a usable object: English with an empty table, where each key
    // answers for itself.
    EXPECT_EQ(loc.languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(loc.Get("Play"), "Play");
}

TEST_F(LocalizationTest, ReloadKeepsTheLanguageOnlyWhileItExists) {
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    loc.SetLanguage("Chinese");
    std::vector<std::string> seen;
    ScopedConnection c = loc.languageChanged.Connect([&](const std::string& name) { seen.push_back(name); });

    Put("Chinese.json", R"({"Play": "玩"})");
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    EXPECT_EQ(loc.currentLanguage(), "Chinese");
    EXPECT_EQ(loc.Get("Play"), "玩");
    // The new table is in use, but the language name did not change, so listeners are not told;
    // text they fetched earlier stays old until they ask again.
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(AtomicFile::Remove(dir.file("Chinese.json")));
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    EXPECT_EQ(loc.currentLanguage(), "English");
    // Losing the current language counts as a switch, so the fallback to English does raise the
    // signal.
    EXPECT_EQ(seen, std::vector<std::string>{"English"});
}

TEST_F(LocalizationTest, EnglishFileCanOverrideTheKeys) {
    Put("English.json", R"({"Plot_7": "Bakery"})");
    ASSERT_TRUE(loc.LoadFolder(dir.path()));
    EXPECT_EQ(loc.Get("Plot_7"), "Bakery");
    // Keys that the English file leaves out still answer for themselves, without a warning.
    EXPECT_EQ(loc.Get("Play"), "Play");
    EXPECT_EQ(Log::Count("Missing translation"), 0);
}

}  // namespace
