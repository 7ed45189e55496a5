// Cost of cutting a building's picture into its build-puzzle pieces, which the puzzle does
// while its scene fades in, against painting that picture (what any first view of it costs).
#include <benchmark/benchmark.h>

#include <string>

#include "minigames/piece_cutter.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "town/art/town_art.h"

namespace {

// The baseline: the picture painted afresh.
void Paint(benchmark::State& state, const std::string& name) {
    brindle::Log::SetEcho(false);
    for (auto _ : state) {
        town::art::TownArt::RegisterAll();
        benchmark::DoNotOptimize(brindle::ArtBook::Get(name));
    }
    brindle::ArtBook::Clear();
}

// The cut of the painted picture into `pieces`, with their slots and outlines.
void Cut(benchmark::State& state, const std::string& name, int pieces) {
    brindle::Log::SetEcho(false);
    town::art::TownArt::RegisterAll();
    const auto picture = brindle::ArtBook::Get(name);
    uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(PieceCutter::Cut(*picture, pieces, seed++));
    brindle::ArtBook::Clear();
}

void BM_PaintHouse(benchmark::State& s) {
    Paint(s, "house/forest/0/1");
}
void BM_CutHouseInFour(benchmark::State& s) {
    Cut(s, "house/forest/0/1", 4);
}
void BM_PaintLandmark(benchmark::State& s) {
    Paint(s, "house/china/5/1");
}
void BM_CutLandmarkInEight(benchmark::State& s) {
    Cut(s, "house/china/5/1", 8);
}

BENCHMARK(BM_PaintHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutHouseInFour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLandmark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutLandmarkInEight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
