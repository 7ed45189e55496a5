#include "app/application.h"

#include <SDL.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

#include "app/data_folder.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "app/options.h"
#include "app/play_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/sdl_renderer.h"
#include "platform/storage/persistent_data.h"

namespace brindle::app {

namespace {

std::string ReadScript(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script " + file;
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A frame has shown the town and the run was asked to stop there (start-up benchmarks). Says
// when on the standard output, by the wall clock, so that a benchmark counts from the process's
// start to that frame and not to the end of its shutdown.
bool StopAtTown(const AppOptions& o, GameHost& host) {
    if (!o.untilTown || !host.running() || !host.hooks().townShown || !host.hooks().townShown()) return false;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cout << "town shown at " << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()
              << " ns (wall clock)" << std::endl;
    return true;
}

int RunHeadless(AppOptions o) {
    if (o.width == 0) {
        o.width = 1080;
        o.height = 1920;
    }
    const bool interactive = o.script == "-";
    std::string script;
    if (!o.script.empty() && !interactive) {
        std::string error;
        script = ReadScript(o.script, error);
        if (!error.empty()) {
            std::cerr << "brindle: " << error << "\n";
            return 2;
        }
    }
    // An interactive session's standard output carries its answers and nothing else: whatever
    // else writes there (SDL, a library) goes to the error output with the log.
    int answers = -1;
    if (interactive) {
        std::fflush(stdout);
        answers = ::dup(STDOUT_FILENO);
        if (answers < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            std::cerr << "brindle: cannot set standard output aside for the answers\n";
            return 2;
        }
    }
    GameHost host(o);
    host.Boot();
    if (!host.running()) return 1;
    if (interactive) {
        __gnu_cxx::stdio_filebuf<char> buffer(answers, std::ios::out);
        std::ostream out(&buffer);
        Driver driver(host, std::cerr);
        int code = static_cast<int>(driver.RunInteractive(std::cin, out));
        host.Shutdown();
        return code;
    }
    if (!o.script.empty()) {
        Driver driver(host, std::cerr);
        driver.SetResultOutput(&std::cout);
        int code = static_cast<int>(driver.RunText(script));
        host.Shutdown();
        return code;
    }
    if (o.frames == 0 && !o.untilTown) Log::Info("headless: running until the game quits (use --script or --frames N)");
    for (int64_t i = 0; (o.frames == 0 || i < o.frames) && !host.engine().quitRequested(); ++i) {
        host.StepFrame(1.0f / 60.0f);
        if (StopAtTown(o, host)) break;
    }
    host.Shutdown();
    return 0;
}

// What a recording says about the run it comes from, taken before the game starts (and writes
// into its data folder); the engine it will run on does not exist yet.
PlayRecorder::Header RecordingHeader(const AppOptions& o, const GameHost& host) {
    PlayRecorder::Header h;
    h.seed = o.seed.value_or(Random::kDefaultSeed);
    h.startClock = host.startClock().ToIso();
    h.width = host.screenWidth();
    h.height = host.screenHeight();
    h.dataFolder = PersistentData::Path();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(h.dataFolder, ec))
        if (entry.path().filename() != kDataMarker) h.freshData = false;
    if (auto ads = ExtraOption(o, "ads")) h.options = {"--ads", *ads};
    if (o.shell) h.options.push_back("--shell");
    if (o.showcase) h.options.push_back("--showcase");
    return h;
}

int RunWindow(AppOptions o) {
    if (o.width == 0) {
        o.width = 540;
        o.height = 960;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "brindle: no display available (" << SDL_GetError()
                  << "); run with --headless, or under a virtual display: xvfb-run ./dev run\n";
        return 1;
    }
    // With no display SDL quietly falls back to an invisible window; say so instead, unless
    // that driver was asked for on purpose.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << "brindle: no display available; run with --headless, or under a virtual display: "
                     "xvfb-run ./dev run\n";
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is the pointer already
    SDL_Window* window = SDL_CreateWindow("Brindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "brindle: no display available (" << SDL_GetError()
                  << "); run with --headless, or under a virtual display: xvfb-run ./dev run\n";
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        GameHost host(o);
        auto drawableSize = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window, &w, &h);
            host.SetScreenSize(w, h);
        };
        drawableSize();
        host.SetWindowRendererFactory(
            [window]() -> std::unique_ptr<Renderer> { return SdlRenderer::ForWindow(window); });
        // Desktop SDL starts with text entry on; it stays off until a text field takes focus.
        SDL_StopTextInput();
        host.SetTextInputSwitch([](bool on) {
            if (on)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        });
        // A recorded play runs at a fixed step (see GameHost::fixedStep), paced to real time,
        // so that a headless replay at 60 frames a second sees the same frames and clock.
        PlayRecorder recorder;
        const bool recording = !o.record.empty();
        if (recording) {
            std::string error;
            if (recorder.Open(o.record, RecordingHeader(o, host), error)) {
                host.SetInputObserver(
                    [&recorder](const std::vector<InputEvent>& events) { recorder.OnFrame(events); });
                Log::Info("recording the play to " + o.record);
            } else {
                std::cerr << "brindle: " << error << "\n";
                code = 2;
            }
        }
        if (code == 0) {
            host.Boot();
            if (!host.running()) code = 1;
        }
        // What the window does to the app acts at once; a recording notes it for the replay.
        auto focus = [&](bool on) {
            recorder.Note(std::string("focus ") + (on ? "true" : "false"));
            host.engine().SendFocus(on);
        };
        auto pause = [&](bool on) {
            recorder.Note(std::string("pause ") + (on ? "true" : "false"));
            host.engine().SendPause(on);
        };
        auto resized = [&] {
            int was = Screen::width(), wasH = Screen::height();
            drawableSize();
            if (Screen::width() != was || Screen::height() != wasH)
                recorder.Note("size " + std::to_string(Screen::width()) + "x" +
                              std::to_string(Screen::height()));
        };
        SdlEventTranslator translator;
        using Steady = std::chrono::steady_clock;
        const auto kStep = std::chrono::microseconds(16667);
        auto last = Steady::now();
        auto next = last;
        bool quit = code != 0;
        while (!quit) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) quit = true;
                if (ev.type == SDL_WINDOWEVENT) {
                    switch (ev.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            resized();
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            focus(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            focus(false);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            pause(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            pause(false);
                            break;
                        default:
                            break;
                    }
                }
                // Events come in window points; the screen is measured in drawable pixels
                // (they differ on high-density displays).
                int w = 0, h = 0, ww = 0, wh = 0;
                SDL_GetWindowSizeInPixels(window, &w, &h);
                SDL_GetWindowSize(window, &ww, &wh);
                if (auto e = translator.Translate(ev, ww, wh)) {
                    if (ww > 0 && wh > 0) {
                        e->position = {e->position.x * static_cast<float>(w) / static_cast<float>(ww),
                                       e->position.y * static_cast<float>(h) / static_cast<float>(wh)};
                    }
                    if (e->type == InputEvent::Type::KeyDown && e->key == "escape") quit = true;
                    host.input().Push(*e);
                }
            }
            auto now = Steady::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 1.0f / 3.0f) dt = 1.0f / 3.0f;  // a stalled frame must not jump the game ahead
            if (recording) {
                dt = 1.0f / 60.0f;
                next += kStep;
                if (next > now)
                    std::this_thread::sleep_until(next);
                else if (now - next > std::chrono::milliseconds(250))
                    next = now;  // slow machine: slow motion
            }
            if (!host.engine().paused()) {
                host.StepFrame(dt);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                next = Steady::now();
            }
            if (host.engine().quitRequested() || StopAtTown(o, host)) quit = true;
            if (o.frames > 0 && host.engine().framesRun() >= o.frames) quit = true;
        }
        recorder.Finish();
        host.Shutdown();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "brindle: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (std::string error = PrepareDataFolder(o.dataDir, o.freshData); !error.empty()) {
        std::cerr << "brindle: " << error << "\n";
        return 2;
    }
    return o.headless ? RunHeadless(o) : RunWindow(o);
}

}  // namespace brindle::app
