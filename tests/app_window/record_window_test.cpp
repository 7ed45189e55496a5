// The recording of a play in a real window (SDL's off-screen video driver), with mouse, keys,
// typed text and focus changes arriving from another thread at whatever frames they fall on,
// replays headless to the same save file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "platform/engine/engine.h"
#include "platform/storage/persistent_data.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace brindle;
using namespace brindle::app;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A person at the window: clicks where the consent dialog's OK sits on a 540x960 window (again
// and again until the play ends, so that one lands once it shows however slowly the window
// starts), moves the mouse, presses and types, looks away.
void Play(std::atomic<bool>& done) {
    while (!done && !SDL_GetWindowFromID(1)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    for (int round = 0; !done; ++round) {
        pause(250);
        Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 697));
        pause(70);
        Push(Mouse(SDL_MOUSEMOTION, 271, 695));
        Push(Mouse(SDL_MOUSEBUTTONUP, 271, 695));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_SPACE;
        Push(key);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::snprintf(text.text.text, sizeof text.text.text, "r%d #", round);
        Push(text);
        pause(30);
        key.type = SDL_KEYUP;
        Push(key);
        Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
        Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    }
}

TEST(RecordWindowTest, APlayInTheWindowReplaysHeadlessToTheSameSave) {
    brindle::testing::TempDir tmp;
    const std::string played = tmp.file("played"), replayed = tmp.file("replayed"),
                      script = tmp.file("play.txt");
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    std::vector<std::string> args = {"brindle",
                                     "--record",
                                     script,
                                     "--frames",
                                     "240",
                                     "--size",
                                     "540x960",
                                     "--seed",
                                     "5",
                                     "--clock",
                                     "2027-03-01T10:00:00",
                                     "--data-dir",
                                     played,
                                     "--fresh-data"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::atomic<bool> done{false};
    std::thread person(Play, std::ref(done));
#if defined(__SANITIZE_ADDRESS__)
    // SDL loads and unloads the window's video and GL drivers itself; what they keep is theirs,
    // and LeakSanitizer cannot even name them once unloaded. The game's own leaks are checked by
    // the headless tests, and by the replay below.
    __lsan_disable();
#endif
    int code = RunApplication(static_cast<int>(argv.size()), argv.data());
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    done = true;
    person.join();
    ASSERT_EQ(code, 0);

    const std::string text = ReadFile(script);
    EXPECT_NE(text.find("# seed 5, start clock 2027-03-01T10:00:00, window 540x960"), std::string::npos)
        << text;
    // Window rows count from the top from 0, the driver's y from the top edge: row 697 is y 698.
    for (const char* line :
         {"\npointer-down 270 698\n", "\nkey-down space\n", "\ntype \"r", "\nfocus false\n"})
        EXPECT_NE(text.find(line), std::string::npos) << "no '" << line << "' in\n" << text;

    fs::create_directories(replayed);
    PersistentData::SetPath(replayed);
    AppOptions o;
    o.width = 540;
    o.height = 960;
    o.headless = true;
    o.seed = 5;
    o.clock = "2027-03-01T10:00:00";
    {
        GameHost host(o);
        host.Boot();
        ASSERT_TRUE(host.running());
        std::ostringstream err;
        Driver replay(host, err);
        ASSERT_EQ(replay.RunText(text), DriverExit::Ok) << err.str();
        EXPECT_EQ(host.engine().framesRun(), 240);
        EXPECT_EQ(host.hooks().dumpState()["tracking"], true) << "a click landed on the consent's OK";
    }
    PersistentData::ResetForTesting();
    const std::string save = ReadFile(played + "/BrindleSave.bsv");
    EXPECT_FALSE(save.empty());
    EXPECT_EQ(ReadFile(replayed + "/BrindleSave.bsv"), save) << "the replay saved the same record";
}

}  // namespace
