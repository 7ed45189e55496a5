// Cost of one headless frame of the engine: many active nodes each with a sprite and a
// component that updates every frame, and many running tweens.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_system.h"
#include "platform/render/art_book.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

using namespace brindle;

namespace {

struct Wobble : public Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vec3 p = transform().localPosition();
        // Keeps only the fraction of the phase, so 12.34 gives x = 0.34. From its first update a
        // node leaves the grid column it was created in and sweeps 0 to 1 again and again, while y
        // and z stay put.
        p.x = phase - static_cast<int>(phase);
        transform().SetLocalPosition(p);
    }
};

void FrameWithNodes(benchmark::State& state) {
    Engine engine;
    engine.EmplaceSystem<PhysicsSystem>();
    engine.EmplaceSystem<TweenSystem>();
    engine.EmplaceSystem<RenderSystem>();
    const int nodes = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    auto sprite = ArtBook::Get("ui/circle");
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::Create("n");
        n->transform().SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        n->AddComponent<SpriteRenderer>()->sprite = sprite;
        // Neighbours start 0.01 apart, so the nodes don't all share one x.
        n->AddComponent<Wobble>()->phase = static_cast<float>(i) * 0.01f;
        // Loops without end, so the number of running tweens doesn't fall however many frames are
        // timed.
        if (i < tweens) Tween::Scale(n, 1.5f, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    // One step outside the timed loop keeps first-frame work out of the figures.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["nodes"] = nodes;
    state.counters["tweens"] = tweens;
}
// Each pair is nodes, then tweens: the first two differ only in tweens, the last two only in
// nodes.
BENCHMARK(FrameWithNodes)->Args({10000, 0})->Args({10000, 1000})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
