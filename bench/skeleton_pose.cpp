// Cost of posing skeletal rigs each frame: 500 citizens (twelve bones each) walking, with every
// frame's time advance, keyed pose, events and bone matrices, against the same loop over 500
// rigs that only recompute their bone matrices. Also a headless engine frame with 500
// SkeletonAnimation components against one with 500 bare nodes. "allocs/frame" counts the heap
// allocations of the timed frames (it should read 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/anim/rig_library.h"
#include "platform/anim/skeleton.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/render_system.h"
#include "platform/render/rig_art.h"
#include "platform/tween/tween_system.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions. GCC cannot see that every pointer
// freed here came from the malloc below, and says so once inlined into the library's code.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace brindle;

namespace {

constexpr int kRigs = 500;
constexpr float kFrame = 1.0f / 60;

struct Posed {
    Skeleton skeleton;
    AnimationState state{skeleton};
};

std::vector<std::unique_ptr<Posed>> Citizens(const std::shared_ptr<const RigData>& rig,
                                             const char* animation) {
    std::vector<std::unique_ptr<Posed>> out;
    const auto& outfits = RigArt::CitizenOutfits();
    for (int i = 0; i < kRigs; ++i) {
        auto p = std::make_unique<Posed>();
        p->skeleton.Reset(rig, outfits[i % outfits.size()]);
        p->state.Reset();
        p->state.SetAnimation(animation, true);
        p->state.Update(i * 0.013f);  // out of step with each other
        out.push_back(std::move(p));
    }
    return out;
}

void Report(benchmark::State& state, long allocations, bool rigs = true) {
    if (rigs) {
        state.counters["rigs"] = kRigs;
        state.counters["bones"] = 12;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void PoseWalkingCitizens(benchmark::State& state, const char* animation) {
    Engine engine;
    auto rig = RigLibrary::Get()->Find("citizen");
    if (!rig || rig->bones.size() != 12) {
        state.SkipWithError("the citizen rig is missing or has not twelve bones");
        return;
    }
    auto rigs = Citizens(rig, animation);
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (auto& p : rigs) {
            p->state.Update(kFrame);
            p->state.Apply();
            p->skeleton.UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(rigs.back()->skeleton.BoneWorld(11));
    }
    Report(state, g_allocations.load() - before);
}

void BM_Pose500Walking(benchmark::State& state) {
    PoseWalkingCitizens(state, "walk");
}
BENCHMARK(BM_Pose500Walking)->Unit(benchmark::kMicrosecond);

void BM_Pose500Idle(benchmark::State& state) {
    PoseWalkingCitizens(state, "idle");
}
BENCHMARK(BM_Pose500Idle)->Unit(benchmark::kMicrosecond);

// Every rig always in a cross-fade: a new animation every 0.1 s, faded over 0.2 s.
void BM_Pose500Mixing(benchmark::State& state) {
    Engine engine;
    auto rig = RigLibrary::Get()->Find("citizen");
    if (!rig) {
        state.SkipWithError("no citizen rig");
        return;
    }
    auto rigs = Citizens(rig, "walk");
    const char* names[] = {"walk", "idle", "jump"};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < rigs.size(); ++i) {
            auto& p = *rigs[i];
            if ((frame + static_cast<int>(i)) % 6 == 0)
                p.state.SetAnimation(names[(frame / 6 + i) % 3], true).SetMixDuration(0.2f);
            p.state.Update(kFrame);
            p.state.Apply();
            p.skeleton.UpdateWorldTransform();
        }
        benchmark::DoNotOptimize(rigs.back()->skeleton.BoneWorld(11));
    }
    state.counters["rigs"] = kRigs;
}
BENCHMARK(BM_Pose500Mixing)->Unit(benchmark::kMicrosecond);

// The floor: the same rigs, bone matrices only.
void BM_Baseline500WorldTransforms(benchmark::State& state) {
    Engine engine;
    auto rig = RigLibrary::Get()->Find("citizen");
    if (!rig) {
        state.SkipWithError("no citizen rig");
        return;
    }
    auto rigs = Citizens(rig, "walk");
    for (auto _ : state) {
        for (auto& p : rigs) p->skeleton.UpdateWorldTransform();
        benchmark::DoNotOptimize(rigs.back()->skeleton.BoneWorld(11));
    }
    state.counters["rigs"] = kRigs;
}
BENCHMARK(BM_Baseline500WorldTransforms)->Unit(benchmark::kMicrosecond);

// A whole headless frame: 500 walking citizens as components, against 500 bare nodes.
void EngineFrame(benchmark::State& state, bool withRigs) {
    Engine engine;
    engine.EmplaceSystem<TweenSystem>();
    engine.EmplaceSystem<RenderSystem>();
    const auto& outfits = RigArt::CitizenOutfits();
    for (int i = 0; i < kRigs; ++i) {
        Node* n = Node::Create("citizen");
        n->transform().SetLocalPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0});
        if (withRigs) n->AddComponent<SkeletonAnimation>("citizen", outfits[i % outfits.size()], "walk");
    }
    engine.Step(kFrame);
    const long before = g_allocations.load();
    for (auto _ : state) engine.Step(kFrame);
    Report(state, g_allocations.load() - before, withRigs);
}

void BM_EngineFrame500Citizens(benchmark::State& state) {
    EngineFrame(state, true);
}
BENCHMARK(BM_EngineFrame500Citizens)->Unit(benchmark::kMicrosecond);

void BM_BaselineEngineFrame500Nodes(benchmark::State& state) {
    EngineFrame(state, false);
}
BENCHMARK(BM_BaselineEngineFrame500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
