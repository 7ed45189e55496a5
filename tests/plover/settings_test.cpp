// The SDK's addresses come from its settings file or the command line, and content paths from
// the document are only ever joined below the server's base.
#include <fstream>

#include "plover_fixture.h"

using namespace plover;
using namespace plover_test;

namespace {

// Each row writes its text over the same settings.json and loads it. A refused row must also name
// its reason in the error text.
TEST_F(PloverTest, SettingsNameTheServersOrNothing) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* production;
        const char* error;
    };
    const Case cases[] = {
        {"both servers", R"({"productionServer":"https://cdn.example/","testServer":"http://127.0.0.1:9"})",
         true, "https://cdn.example", ""},
        {"no server", R"({"privacyPolicyUrl":"https://x.example/p"})", true, "", ""},
        {"not a web address", R"({"productionServer":"file:///etc"})", false, "",
         "is not an http or https address"},
        {"not text", R"({"productionServer":7})", false, "", "'productionServer' must be text"},
        {"not an object", "[1]", false, "", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PloverSettings::SetAddresses("", "", "");
        const std::string path = dir.file("settings.json");
        std::ofstream(path) << c.text;
        std::string error;
        EXPECT_EQ(PloverSettings::Load(path, error), c.ok);
        // Searching for an empty string gives position 0, so rows that expect no error pass here
        // whatever the text holds.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (c.ok) EXPECT_EQ(PloverSettings::ProductionServer(), c.production);
    }
    std::string error;
    EXPECT_TRUE(PloverSettings::Load(dir.file("missing.json"), error)) << "no file: no server";
    EXPECT_TRUE(PloverSettings::ConfigUrlTemplate().empty());
    EXPECT_TRUE(PloverSettings::Load(PloverSettings::DefaultPath(), error))
        << "the shipped file reads: " << error;
}

TEST_F(PloverTest, TheCommandLineServerServesBothModes) {
    // A host without a scheme and a scheme other than http or https are both refused.
    EXPECT_FALSE(PloverSettings::OverrideServer("127.0.0.1:8000"));
    EXPECT_FALSE(PloverSettings::OverrideServer("ftp://127.0.0.1"));
    ASSERT_TRUE(PloverSettings::OverrideServer("http://127.0.0.1:8000/"));
    // The trailing slash is dropped before joining, so no "//" appears, and {0} is left unfilled
    // in both templates.
    EXPECT_EQ(PloverSettings::ConfigUrlTemplate(), "http://127.0.0.1:8000/{0}/config.json");
    EXPECT_EQ(PloverSettings::TestServerPathTemplate(), "http://127.0.0.1:8000/{0}");
    EXPECT_EQ(Plover::GetUrlFromFilePath("promo/a.png"), "http://127.0.0.1:8000/promo/a.png");
}

TEST(PloverSettingsTest, OnlyPlainRelativePathsAreJoined) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A leading "~" is allowed, but empty, "." and ".." segments are not, nor is a trailing slash.
    // Percent signs are refused outright, so "%2e%2e" cannot pass as an encoded "..".
    const Case cases[] = {
        {"a.png", true},          {"promo/harbour-2_v1.png", true},
        {"~x/y", true},           {"", false},
        {"/abs.png", false},      {"../up.png", false},
        {"a/../b.png", false},    {"a//b.png", false},
        {"a/./b.png", false},     {"dir/", false},
        {"http://host/x", false}, {"//host/x", false},
        {"a.png?x=1", false},     {"a.png#f", false},
        {"a b.png", false},       {"a\\b.png", false},
        {"%2e%2e/x", false},      {"a\nb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PloverSettings::IsSafeRelativePath(c.path), c.safe) << c.path;
}

}  // namespace
