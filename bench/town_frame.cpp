// Cost of one frame of the whole town, headless and in a window (when there is a display), at
// 1, 10 and 40 biomes from a generated record; Arg 0 is a fresh town, the baseline of the same
// run. The camera stays where the town starts it, as a player who only watches sees it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/options.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/sdl_renderer.h"
#include "platform/storage/persistent_data.h"
#include "record_maker.h"

namespace {

struct Folder {
    Folder() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/brindle_frame_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path = ::mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The game booted on a town of `biomes` (0: a new player's town) and run until the town has
// started and settled.
struct RunningTown {
    RunningTown(int biomes, SDL_Window* window) {
        brindle::Log::SetEcho(false);
        std::string error;
        if (biomes > 0 && !bench::WriteTownRecord(folder.path, biomes, error)) {
            failure = error;
            return;
        }
        brindle::PersistentData::SetPath(folder.path);
        brindle::app::AppOptions o;
        o.headless = true;  // a fixed step and a frozen wall clock, in a window too
        o.seed = 7;
        o.width = window ? 540 : 1080;
        o.height = window ? 960 : 1920;
        host = std::make_unique<brindle::app::GameHost>(o);
        host->SetScreenSize(o.width, o.height);
        if (window)
            host->SetWindowRendererFactory([window]() -> std::unique_ptr<brindle::Renderer> {
                return brindle::SdlRenderer::ForWindow(window, false);
            });
        host->Boot();
        for (int i = 0; i < 60 * 60 && !Started(); ++i) Step();
        if (!Started()) {
            failure = "the town did not start";
            return;
        }
        for (int i = 0; i < 5 * 60; ++i) Step();  // the start's own checks and greetings
    }
    ~RunningTown() {
        if (host) host->Shutdown();
    }
    bool Started() { return host->hooks().townShown && host->hooks().townShown(); }
    void Step() { host->StepFrame(1.0f / 60.0f); }

    Folder folder;
    std::unique_ptr<brindle::app::GameHost> host;
    std::string failure;
};

void Frames(benchmark::State& state, SDL_Window* window) {
    RunningTown town(static_cast<int>(state.range(0)), window);
    if (!town.failure.empty()) {
        state.SkipWithError(town.failure.c_str());
        return;
    }
    for (auto _ : state) town.Step();
    state.counters["biomes"] = static_cast<double>(state.range(0));
}

void BM_TownFrameHeadless(benchmark::State& state) {
    Frames(state, nullptr);
}
BENCHMARK(BM_TownFrameHeadless)->Arg(0)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// In a window (software GL under Xvfb on a machine without a display); skipped without one.
void BM_TownFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    static SDL_Window* window = [] {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return SDL_CreateWindow("Brindle bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    }();
    if (!window) {
        state.SkipWithError("cannot open a window");
        return;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    Frames(state, window);
}
BENCHMARK(BM_TownFrameWindow)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
