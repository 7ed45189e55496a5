/*
 * Boots a headless game host with the shell on, feeds it short driver scripts and checks the JSON
 * that those scripts dump. The fixture's folder joins the two halves: a dump command writes a file
 * there and Read parses it back. Each Run makes a new driver over the same host, so screens opened
 * by one script are still showing for the next one in that test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

using namespace brindle;
using namespace brindle::app;
namespace fs = std::filesystem;

namespace {

// The service shell as the driver sees it: `press view.id` reaches its UIButtons, dump-ui lists
// the showing screens by layer, and dump-state carries the input gate.
class ShellDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // clearing it first drops whatever an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("brindle_shell_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        AppOptions o;
        o.headless = true;
        o.shell = true;
        o.outDir = dir.string();
        o.dataDir = (dir / "data").string();
        o.width = 1080;
        o.height = 1920;
        host = std::make_unique<GameHost>(o);
        host->Boot();
        // A fatal failure here makes gtest skip the test body, so no script runs against a host
        // that did not start.
        ASSERT_TRUE(host->running()) << host->error();
    }
    void TearDown() override {
        // The host goes before its folder does, so it never runs on with its data directory
        // deleted.
        host.reset();
        fs::remove_all(dir);
    }
    DriverExit Run(const std::string& script) {
        // Emptied first, so that a failure message shows only what the latest script reported.
        err.str("");
        Driver d(*host, err);
        return d.RunText(script);
    }
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(dir / name);
        // A dump that was never written leaves nothing to parse, which throws and fails the test.
        return nlohmann::json::parse(in);
    }
    fs::path dir;
    std::unique_ptr<GameHost> host;
    std::ostringstream err;
};

TEST_F(ShellDriverTest, PressesReachTheViewsAndTheDumpListsTheShowingScreensByLayer) {
    ASSERT_EQ(Run("wait 2\npress menu.how_to_play\nwait 1\ndump-ui ui.json\ndump-state state.json\n"),
              DriverExit::Ok)
        << err.str();
    auto ui = Read("ui.json");
    ASSERT_EQ(ui["layers"].size(), 2u);
    EXPECT_EQ(ui["layers"][0], (nlohmann::json{{"index", 0}, {"canvases", {"MenuScreen"}}}));
    EXPECT_EQ(ui["layers"][1], (nlohmann::json{{"index", 1}, {"canvases", {"HelpPopup"}}}));
    std::vector<std::string> ids;
    for (auto& b : ui["buttons"]) ids.push_back(b["id"]);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "help.ok"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "help.close"), ids.end());
    EXPECT_EQ(Read("state.json")["inputBlocked"], true);

    ASSERT_EQ(Run("press help.close\nwait 1\ndump-ui ui.json\ndump-state state.json\n"), DriverExit::Ok)
        << err.str();
    // The emptied layer stays in the dump with an empty list, so index 1 is still valid.
    EXPECT_EQ(Read("ui.json")["layers"][1]["canvases"], nlohmann::json::array());
    EXPECT_EQ(Read("state.json")["inputBlocked"], false);
}

TEST_F(ShellDriverTest, ATapOnTheButtonWorksAsThePressDoes) {
    ASSERT_EQ(Run("wait 2\n"), DriverExit::Ok);
    Button* play = Button::FindById("menu.play");
    ASSERT_NE(play, nullptr);
    auto corners = play->GetComponent<RectTransform>()->GetScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle.
    Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    std::ostringstream tap;
    // Corners are measured from the bottom and the driver's tap from the top, so y is flipped
    // within the 1920 height given in SetUp: 480 becomes 1440.
    tap << "tap " << centre.x << " " << (1920 - centre.y) << "\nwait 2\ndump-ui ui.json\n";
    ASSERT_EQ(Run(tap.str()), DriverExit::Ok) << err.str();
    EXPECT_EQ(Read("ui.json")["layers"][0]["canvases"], (nlohmann::json{"CityScreen"}));
}

// The menu's logo and art are rigs: their entry plays each time the menu shows, then their idle.
TEST_F(ShellDriverTest, TheMenusRigsPlayTheirEntryThenIdleEachTimeTheMenuShows) {
    auto playing = [](const char* node) -> std::string {
        for (SkeletonGraphic* rig : FindObjectsOfType<SkeletonGraphic>())
            if (rig->node().name() == node) return rig->state().current().animationName();
        // Returned as text so that a missing rig shows up in the failed comparison.
        return "no rig on " + std::string(node);
    };
    ASSERT_EQ(Run("frames 2\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(playing("Logo"), "animation logo3");
    EXPECT_EQ(playing("Art"), "Animacja 1/Entry");
    ASSERT_EQ(Run("wait 6\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(playing("Logo"), "idle");
    EXPECT_EQ(playing("Art"), "Animacja 1/Idle");
    // The last wait has to end while the logo's entry is still playing; after the wait of 6 above
    // it was already idle.
    ASSERT_EQ(Run("press menu.play\nwait 2\npress city.home\nwait 1.2\n"), DriverExit::Ok) << err.str();
    EXPECT_EQ(playing("Logo"), "animation logo3") << "the menu shown again plays its entry again";
}

TEST_F(ShellDriverTest, AnUnknownButtonIdIsAScriptError) {
    EXPECT_EQ(Run("wait 2\npress menu.nowhere\n"), DriverExit::ScriptError);
    EXPECT_NE(err.str().find("no active button with id 'menu.nowhere'"), std::string::npos) << err.str();
}

}  // namespace
