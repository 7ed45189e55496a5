// Time of the search that proves each shipped packing level solvable, on the level spawned as
// the game spawns it (its own grids and items). The baseline is the level's set-up alone,
// which the search must not dwarf; "arranged" counts the arrangements the search tried.
#include <benchmark/benchmark.h>

#include <string>

#include "packing/game_level.h"
#include "packing/level_collections.h"
#include "packing/level_solver.h"
#include "packing/level_spawner.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"

namespace {

using namespace Packing;

std::shared_ptr<const LevelLibrary> Library() {
    static std::shared_ptr<const LevelLibrary> lib = [] {
        std::string error;
        auto l = LevelLibrary::Load(BRINDLE_ASSETS_DIR, error);
        if (!l) std::abort();
        return l;
    }();
    return lib;
}

struct World {
    brindle::Engine engine;
    LevelSpawner* spawner = nullptr;
    World() {
        engine.EmplaceSystem<brindle::PhysicsSystem>();
        engine.EmplaceSystem<brindle::TweenSystem>();
        spawner = brindle::Node::Create("Spawner")->AddComponent<LevelSpawner>();
    }
    GameLevel* Spawn(const GameLevelRef& level) {
        spawner->SpawnLevel(level);
        engine.Step(1.0f / 60);
        return spawner->GetSpawnedLevel();
    }
};

void BM_Solve(benchmark::State& state, size_t index) {
    World world;
    GameLevel* level = world.Spawn(Library()->levels[index]);
    int64_t arranged = 0;
    bool solved = true;
    for (auto _ : state) {
        LevelSolution s = LevelSolver::Solve(*level);
        arranged = s.searched;
        solved &= s.solved;
    }
    state.counters["arranged"] = static_cast<double>(arranged);
    if (!solved) state.SkipWithError("unsolvable");
}

void BM_SetUp(benchmark::State& state, size_t index) {
    World world;
    world.Spawn(Library()->levels[index]);  // the pictures are painted once, as in the game
    for (auto _ : state) benchmark::DoNotOptimize(world.Spawn(Library()->levels[index]));
}

const bool registered = [] {
    for (size_t i = 0; i < Library()->levels.size(); ++i) {
        const std::string name = Library()->levels[i]->Name();
        benchmark::RegisterBenchmark(("Solve/" + name).c_str(), BM_Solve, i)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SetUp/" + name).c_str(), BM_SetUp, i)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
