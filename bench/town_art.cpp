// Cost of painting the town's pictures: one of each kind (a house, a landmark, a section
// ground, a decoration, an icon, a panel skin) and the whole set, each painted afresh.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "town/art/town_art.h"

namespace {

// Registering again drops the painted pictures, so every iteration paints the picture afresh
// (registering itself is cheap: see BM_RegisterAll).
void Paint(benchmark::State& state, const std::string& name) {
    brindle::Log::SetEcho(false);
    int64_t pixels = 0;
    for (auto _ : state) {
        town::art::TownArt::RegisterAll();
        auto sprite = brindle::ArtBook::Get(name);
        benchmark::DoNotOptimize(sprite);
        pixels += static_cast<int64_t>(sprite->rect.w * sprite->rect.h);
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
    brindle::ArtBook::Clear();
}

void BM_House(benchmark::State& s) {
    Paint(s, "house/china/1/3");
}
void BM_Landmark(benchmark::State& s) {
    Paint(s, "house/barbie/6/1");
}
void BM_Ground(benchmark::State& s) {
    Paint(s, "biome/boats/background");
}
void BM_LongRoad(benchmark::State& s) {
    Paint(s, "biome/winter/road_long");
}
void BM_Decoration(benchmark::State& s) {
    Paint(s, "biome/forest/deco/odd/0");
}
void BM_Icon(benchmark::State& s) {
    Paint(s, "icon/settings");
}
void BM_PanelSkin(benchmark::State& s) {
    Paint(s, "ui/popup");
}

void BM_RegisterAll(benchmark::State& state) {
    for (auto _ : state) town::art::TownArt::RegisterAll();
    brindle::ArtBook::Clear();
}

// Every picture the town names, as a first visit to every corner of the town would paint them.
void BM_WholeSet(benchmark::State& state) {
    brindle::Log::SetEcho(false);
    const auto names = town::art::TownArt::Names();
    for (auto _ : state) {
        brindle::ArtBook::Clear();
        town::art::TownArt::RegisterAll();
        for (const std::string& n : names) benchmark::DoNotOptimize(brindle::ArtBook::Get(n));
    }
    state.counters["pictures"] = static_cast<double>(names.size());
    brindle::ArtBook::Clear();
}

}  // namespace

BENCHMARK(BM_RegisterAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_House)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Landmark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Icon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSet)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
