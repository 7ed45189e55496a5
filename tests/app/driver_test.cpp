#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/json_path.h"
#include "app/script_args.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_factory.h"

using namespace brindle;
using namespace brindle::app;
namespace fs = std::filesystem;

namespace {

// Counts world taps on its collider.
struct TapTarget : public Component {
    int taps = 0;
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        Camera* cam = Camera::main();
        Vec3 w = cam->ScreenToWorldPoint(Vec3(Input::mousePosition(), 0));
        if (auto* c = GetComponent<Collider2D>(); c && c->OverlapPoint(w.xy())) ++taps;
    }
};

struct Counters {
    int presses = 0;
    int hidden = 0;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brindle_driver_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppOptions o;
        o.headless = true;
        o.outDir = dir.string();
        o.clock = "2026-12-23T10:00:00";
        host = std::make_unique<GameHost>(o);
        host->SetScreenSize(540, 960);
        host->SetRegistrar([this](GameHost& h) {
            h.engine().scenes().Register(0, "Test", [this](Scene&) {
                Node* cam = Node::Create("Main Camera");
                cam->SetTag("MainCamera");
                cam->AddComponent<Camera>()->orthographicSize = 5;
                Node* box = Node::Create("Box");
                box->transform().SetLocalPosition({2, 1, 0});
                box->AddComponent<SpriteRenderer>()->sprite = ArtBook::Get("ui/white");
                box->AddComponent<BoxCollider2D>()->size = {1, 1};
                box->AddComponent<TapTarget>();
                Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0);
                Button* ok = UiFactory::CreateButton("test.ok", &canvas->node(),
                                                     UiPlace::At({0.5f, 0}, {0, 200}, {300, 120}),
                                                     ArtBook::Get("ui/button"), "OK");
                ok->onClick.Connect([this] { ++counters.presses; });
                Button* off = UiFactory::CreateButton("test.hidden", &canvas->node(),
                                                      UiPlace::At({0.5f, 1}, {0, -200}, {300, 120}),
                                                      ArtBook::Get("ui/button"), "Hidden");
                off->onClick.Connect([this] { ++counters.hidden; });
                off->node().SetActive(false);
                InputField* field = InputField::Create("test.field", &canvas->node(),
                                                       UiPlace::At({0.5f, 0.5f}, {0, 0}, {600, 120}),
                                                       ArtBook::Get("ui/panel"), 48, Color::Black());
                field->characterLimit = 8;
            });
            h.hooks().dumpState = [this] { return state; };
            h.hooks().setState = [this](const std::string& path, const nlohmann::json& v, std::string&) {
                state[path] = v;
                return true;
            };
        });
        host->Boot();
        ASSERT_TRUE(host->running());
    }
    void TearDown() override {
        host.reset();
        fs::remove_all(dir);
    }
    DriverExit Run(const std::string& script) {
        err.str("");
        Driver d(*host, err);
        return d.RunText(script);
    }
    TapTarget* Target() { return FindObjectOfType<TapTarget>(); }
    InputField* Field() { return FindObjectOfType<InputField>(); }

    fs::path dir;
    std::unique_ptr<GameHost> host;
    std::ostringstream err;
    Counters counters;
    nlohmann::json state = {{"gold", 150}, {"houseLevels", {1, 2}}, {"cityname", "Elm"}};
};

TEST_F(DriverTest, PressesByIdTapsByNameDumpsAndScreenshots) {
    EXPECT_EQ(Run("frames 2\n"
                  "press test.ok\n"
                  "tap-node Box\n"
                  "dump-ui ui.json\n"
                  "screenshot shot.png\n"),
              DriverExit::Ok)
        << err.str();
    EXPECT_EQ(counters.presses, 1);
    EXPECT_EQ(Target()->taps, 1);
    std::ifstream in(dir / "ui.json");
    auto ui = nlohmann::json::parse(in);
    ASSERT_EQ(ui["buttons"].size(), 2u) << "the hidden button is not listed";
    EXPECT_EQ(ui["buttons"][0]["id"], "test.ok");
    EXPECT_EQ(ui["buttons"][1]["id"], "test.field");
    EXPECT_EQ(ui["buttons"][0]["enabled"], true);
    EXPECT_EQ(ui["buttons"][0]["text"], "OK");
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

TEST_F(DriverTest, TapAtScreenPointUsesTopLeftOrigin) {
    // The OK button sits 200 canvas units (100 px at half the reference size) above the bottom
    // edge of a 960 px tall screen.
    EXPECT_EQ(Run("tap 270 860\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(counters.presses, 1);
    EXPECT_EQ(Run("tap 270 200\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(counters.presses, 1) << "a tap elsewhere presses nothing";
}

TEST_F(DriverTest, FailuresNameTheLine) {
    struct Case {
        const char* script;
        DriverExit exit;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", DriverExit::ScriptError, "line 2: unknown command 'fly'"},
        {"# comment\n\ntap 10\n", DriverExit::ScriptError, "line 3: 'tap' takes 2 argument(s), got 1"},
        {"press test.hidden\n", DriverExit::ScriptError,
         "line 1: press: no active button with id 'test.hidden'"},
        {"frames 1\ntap-node Nowhere\n", DriverExit::ScriptError,
         "line 2: tap-node: no active node named 'Nowhere'"},
        {"wait soon\n", DriverExit::ScriptError, "line 1: wait: seconds must be a number"},
        // Dates the civil-date conversion cannot hold are refused, never reached.
        {"frames 1\nclock 292278-01-01T00:00:00\n", DriverExit::ScriptError,
         "line 2: clock: clock needs +SECONDS, -SECONDS or an ISO date-time of the years 1 to 9999"},
        {"clock +1e16\n", DriverExit::ScriptError,
         "line 1: clock: clock +1e16 would move the date outside the years 1 to 9999"},
        {"clock -7e10\n", DriverExit::ScriptError, "line 1: clock: clock -7e10 would move the date outside"},
        // An index too large for any list is a bad path, not an uncaught exception.
        {"frames 1\nexpect houseLevels[111111111111111111111111111176] == 1\n", DriverExit::ScriptError,
         "line 2: expect: bad index in path"},

        {"expect gold >= 200\n", DriverExit::ExpectFailed, "expect failed: gold >= 200, actual 150"},
        {"expect houseLevels[5] == 1\n", DriverExit::ExpectFailed, "houseLevels[5] == 1: the path is absent"},
        {"frames 1\ntype\n", DriverExit::ScriptError, "line 2: 'type' takes at least 1 argument(s), got 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script), c.exit) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " printed: " << err.str();
    }
    EXPECT_EQ(counters.hidden, 0);
}

TEST_F(DriverTest, ParseErrorsStopBeforeAnythingRuns) {
    EXPECT_EQ(Run("press test.ok\nbogus\n"), DriverExit::ScriptError);
    EXPECT_EQ(counters.presses, 0);
}

TEST_F(DriverTest, ExpectSetAndClock) {
    EXPECT_EQ(Run("expect gold == 150\n"
                  "expect houseLevels[1] > 1\n"
                  "expect cityname == Elm\n"
                  "expect houseLevels contains 2\n"
                  "set cityname \"Oak Hill\"\n"
                  "expect cityname == \"Oak Hill\"\n"),
              DriverExit::Ok)
        << err.str();
    auto before = DateTime::Now();
    EXPECT_EQ(Run("clock +3600\n"), DriverExit::Ok);
    EXPECT_NEAR(DateTime::Now().SecondsSince(before), 3600, 1e-3);
    EXPECT_EQ(Run("clock 2027-01-01T08:00:00\n"), DriverExit::Ok);
    EXPECT_EQ(DateTime::Now().ToIso(), "2027-01-01T08:00:00");
}

TEST_F(DriverTest, RestartRebuildsTheSceneAndKeepsTheClock) {
    EXPECT_EQ(Run("clock +100\ntap-node Box\n"), DriverExit::Ok) << err.str();
    auto t = DateTime::Now();
    EXPECT_EQ(Target()->taps, 1);
    EXPECT_EQ(Run("restart\n"), DriverExit::Ok);
    EXPECT_EQ(Target()->taps, 0) << "a new run";
    EXPECT_EQ(host->restarts(), 1);
    EXPECT_NEAR(DateTime::Now().SecondsSince(t), 0, 1e-3);
}

TEST(ScriptArgsTest, CountsThatCannotBeHeldAreRefusedNotCutDown) {
    int64_t n = -1;
    EXPECT_EQ(FrameCountArg("120", n), "");
    EXPECT_EQ(n, 120);
    for (const char* bad : {"99999999999999999999", "-1", "1.5", "", "12x"})
        EXPECT_NE(FrameCountArg(bad, n), "") << bad;
    EXPECT_EQ(WaitFramesArg("0.5", n), "");
    EXPECT_EQ(n, 30);
    for (const char* bad : {"1e30", "-0.1", "nan", "inf", "soon"})
        EXPECT_NE(WaitFramesArg(bad, n), "") << bad;

    const DateTime now = DateTime::FromCivil(2027, 3, 1, 10, 0, 0);
    ClockMove move;
    EXPECT_EQ(ClockArg("-3600", now, move), "");
    EXPECT_TRUE(move.relative);
    EXPECT_EQ(move.seconds, -3600);
    EXPECT_EQ(ClockArg("2027-03-02T08:00:00", now, move), "");
    EXPECT_FALSE(move.relative);
    EXPECT_EQ(move.at.ToIso(), "2027-03-02T08:00:00");
    for (const char* bad : {"+3e11", "-7e10", "+x", "10000-01-01T00:00:00", "tomorrow"})
        EXPECT_NE(ClockArg(bad, now, move), "") << bad;

    // A list entry named by a number too large for any list is simply not there.
    std::string error;
    auto steps = ParseJsonPath("houseLevels.99999999999999999999999", error);
    ASSERT_TRUE(steps) << error;
    nlohmann::json doc = {{"houseLevels", {1, 2}}};
    EXPECT_EQ(FindJsonPath(doc, *steps), nullptr);
    EXPECT_FALSE(AssignJsonPath(doc, *steps, 3, error));
    EXPECT_EQ(doc["houseLevels"], nlohmann::json({1, 2}));
}

TEST_F(DriverTest, TypeFillsTheFocusedFieldAndBackspaceDeletes) {
    // Nothing has focus yet: the typing goes nowhere.
    EXPECT_EQ(Run("type lost\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Field()->text(), "");
    // The rest of the line is the text, spaces and all, in any script; the limit counts
    // characters, so the ninth is refused whatever its bytes.
    EXPECT_EQ(Run("press test.field\n"
                  "type Ёлки  \n"
                  "type 森 🐟x\n"
                  "type Z\n"),
              DriverExit::Ok)
        << err.str();
    EXPECT_EQ(Field()->text(), "Ёлки森 🐟x");
    EXPECT_EQ(Run("key backspace\nkey backspace\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Field()->text(), "Ёлки森 ") << "each backspace takes one whole character";
    EXPECT_EQ(Run("type a\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(Field()->text(), "Ёлки森 a");
}

TEST(ScriptParseTest, ValuesMayHoldSpacesAndHashes) {
    auto p = ParseScript("set cityname \"Town #1\"  # named\nexpect gold >= 10\n");
    ASSERT_TRUE(p.error.empty()) << p.error;
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].args, (std::vector<std::string>{"cityname", "\"Town #1\""}));
    EXPECT_EQ(p.lines[1].args, (std::vector<std::string>{"gold", ">=", "10"}));
    EXPECT_EQ(p.lines[1].number, 2);
    auto typed = ParseScript("type  Rose Haven  \n");
    ASSERT_TRUE(typed.error.empty()) << typed.error;
    EXPECT_EQ(typed.lines[0].args, (std::vector<std::string>{"Rose Haven"}));
}

}  // namespace
