/*
 * Checks how command-line options turn into settings, how a data folder is prepared, and how paths
 * into a JSON record are read, assigned and compared. These functions report trouble as text, and
 * an empty string means success, so the tests look at the error before they use a result. Only the
 * data folder test touches the disk, in a temporary folder it removes at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "app/json_path.h"
#include "app/options.h"

using namespace brindle::app;
namespace fs = std::filesystem;

TEST(OptionsTest, ParsesTheDriverFlags) {
    auto r = ParseOptions({"--headless", "--script", "a.txt", "--data-dir", "/tmp/x", "--seed", "7", "--size",
                           "1080x1440", "--ads", "fail", "--debug-tools", "--plover-server",
                           "http://127.0.0.1:8000"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.script, "a.txt");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1440);
    // ads and plover-server have no field of their own in the options and are looked up by name,
    // without the leading dashes.
    EXPECT_EQ(ExtraOption(r.options, "ads"), "fail");
    EXPECT_EQ(ExtraOption(r.options, "plover-server"), "http://127.0.0.1:8000");
    EXPECT_TRUE(r.options.debugTools);
    EXPECT_FALSE(ParseOptions({"--headless"}).options.debugTools) << "off unless asked for";
}

TEST(OptionsTest, InteractiveIsAHeadlessRunReadingStandardInputAndRecordNeedsTheWindow) {
    auto r = ParseOptions({"--interactive", "--seed", "3"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    // Interactive mode is stored as a script called '-' together with headless, so those two
    // settings are what marks such a run.
    EXPECT_EQ(r.options.script, "-");
    auto w = ParseOptions({"--record", "play.txt", "--size", "540x960"});
    ASSERT_TRUE(w.error.empty()) << w.error;
    EXPECT_EQ(w.options.record, "play.txt");
    EXPECT_FALSE(w.options.headless);
}

TEST(OptionsTest, RejectsBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Some cases are wrong in the value, such as 10x10, which is well formed but still refused.
    // Others are wrong in combination: --record needs a window, --interactive and --script both
    // supply commands, and --script must come with --headless, even next to --shell.
    const Case cases[] = {
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--script"}, "--script needs a value"},
        {{"--clock", "yesterday"}, "--clock needs a date-time"},
        {{"--clock", "292278-01-01T00:00:00"}, "--clock needs a date-time"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--record"}, "--record needs a value"},
        {{"--plover-server"}, "--plover-server needs a value"},
        {{"--record", "a.txt", "--headless"}, "--record records a play in the window"},
        {{"--interactive", "--record", "a.txt"}, "--record records a play in the window"},
        {{"--script", "a.txt", "--interactive"}, "--interactive reads its commands from standard input"},
        {{"--script", "a.txt"}, "--script runs the game headless: add --headless"},
        {{"--shell", "--script", "a.txt"}, "--script runs the game headless: add --headless"},
    };
    for (const auto& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(DataFolderTest, FreshDataEmptiesOnlyAGameFolder) {
    fs::path base = fs::temp_directory_path() / ("brindle_data_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "notours");
    std::ofstream(base / "notours" / "thesis.txt") << "precious";
    // Passing true asks for an emptied folder. This one has no marker file, so the call has to
    // refuse and leave the text file in place.
    EXPECT_NE(PrepareDataFolder((base / "notours").string(), true).find("not a Brindle data folder"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(base / "notours" / "thesis.txt"));

    fs::path ours = base / "ours";
    // The test does not create this folder itself. Preparing it also marks it as a game folder,
    // which is what allows the emptying below.
    EXPECT_EQ(PrepareDataFolder(ours.string(), false), "");
    std::ofstream(ours / "BrindleSave.bsv") << "old";
    EXPECT_EQ(PrepareDataFolder(ours.string(), true), "");
    EXPECT_FALSE(fs::exists(ours / "BrindleSave.bsv"));
    // The marker is there after the emptying as well, so a later fresh start on the same folder is
    // accepted again.
    EXPECT_TRUE(fs::exists(ours / kDataMarker));
    fs::remove_all(base);
}

TEST(JsonPathTest, FindsAssignsAndCompares) {
    nlohmann::json doc = {{"gold", 12.5}, {"houseLevels", {0, 3}}, {"generatedBiomes", {{"4", 2}}}};
    std::string error;
    auto p = ParseJsonPath("houseLevels[1]", error);
    ASSERT_TRUE(p);
    ASSERT_NE(FindJsonPath(doc, *p), nullptr);
    EXPECT_EQ(*FindJsonPath(doc, *p), 3);
    // The same dotted form names a key in an object and, in houseLevels.0 below, an index in a
    // list. What the path meets in the document decides which it is.
    auto q = ParseJsonPath("generatedBiomes.4", error);
    EXPECT_EQ(*FindJsonPath(doc, *q), 2);
    EXPECT_FALSE(ParseJsonPath("a[x]", error));
    EXPECT_TRUE(AssignJsonPath(doc, *ParseJsonPath("houseLevels.0", error), 2, error));
    EXPECT_EQ(doc["houseLevels"][0], 2);
    // The list has two entries, so index 9 is refused and the list is not made longer.
    EXPECT_FALSE(AssignJsonPath(doc, *ParseJsonPath("houseLevels[9]", error), 2, error));

    struct Case {
        nlohmann::json actual;
        const char* op;
        nlohmann::json expected;
        bool result;
    };
    // Numbers compare by value, so the integer 100 equals 100.0. contains looks for an entry in a
    // list and for a piece of text in a string.
    const Case cases[] = {
        {12.5, ">=", 12, true},
        {12.5, "<", 12, false},
        {100, "==", 100.0, true},
        {"Elm", "==", "Elm", true},
        {"Elm", "!=", "Oak", true},
        {{1, 2}, "contains", 2, true},
        {"Elm town", "contains", "town", true},
    };
    for (const auto& c : cases) {
        std::string e;
        EXPECT_EQ(CompareJson(c.actual, c.op, c.expected, e), c.result)
            << c.actual << " " << c.op << " " << c.expected;
        // A comparison that is merely false, like 12.5 < 12, leaves the error empty. Text in it
        // means the comparison could not be made, as with the unknown operator below.
        EXPECT_TRUE(e.empty());
    }
    std::string e;
    CompareJson(1, "~", 1, e);
    EXPECT_NE(e.find("unknown operator"), std::string::npos);
}
