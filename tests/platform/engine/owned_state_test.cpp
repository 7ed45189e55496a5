// State an engine owns in place of process-wide statics: each engine starts clean, and what it
// made goes with it, newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace {

using brindle::Engine;

// Where the destructors below report; while it is null they stay silent, so it must not be left
// pointing at a list that has gone.
std::vector<std::string>* g_destroyed = nullptr;

struct Counter {
    int value = 0;
};
struct First {
    ~First() {
        if (g_destroyed) g_destroyed->push_back("first");
    }
};
struct Second {
    ~Second() {
        if (g_destroyed) g_destroyed->push_back("second");
    }
};
// Its constructor asks for other owned state, as a facade over another module's may.
struct NeedsCounter {
    // Runs inside the engine's own Owned call, so it enters that call a second time before the
    // first has finished. An engine must be current by then.
    NeedsCounter() : seen(Engine::Current().Owned<Counter>().value) {}
    int seen;
};

// FindOwned only looks and gives null when nothing has been made, while Owned makes the object on
// the first call and returns the same one afterwards.
TEST(OwnedState, IsMadeOnFirstUseAndKeptForTheEnginesLife) {
    Engine engine;
    EXPECT_EQ(engine.FindOwned<Counter>(), nullptr);
    engine.Owned<Counter>().value = 7;
    ASSERT_NE(engine.FindOwned<Counter>(), nullptr);
    EXPECT_EQ(engine.Owned<Counter>().value, 7);
    EXPECT_EQ(&engine.Owned<Counter>(), engine.FindOwned<Counter>());
}

TEST(OwnedState, ANewEngineStartsClean) {
    {
        Engine engine;
        engine.Owned<Counter>().value = 3;
        brindle::Random::Seed(99);
        brindle::Time::SetTimeScale(0);
        // Even at time scale 0 a step counts a frame and unscaled time, so the zeros expected
        // below show a real fresh start.
        engine.Step(0.5f);
        brindle::Screen::SetSize(320, 200);
    }
    Engine engine;
    EXPECT_EQ(engine.Owned<Counter>().value, 0);
    // The seed a new engine begins with, whatever an earlier engine was given.
    EXPECT_EQ(brindle::Random::seed(), 12345u);
    EXPECT_EQ(brindle::Time::timeScale(), 1.0f);
    EXPECT_EQ(brindle::Time::frameCount(), 0);
    EXPECT_EQ(brindle::Time::unscaledTime(), 0.0f);
    EXPECT_EQ(brindle::Screen::width(), 1080);
    EXPECT_EQ(brindle::Screen::height(), 1920);
}

TEST(OwnedState, AnEngineMadeWhileAnotherRunsHasItsOwnAndHandsBack) {
    Engine outer;
    brindle::Random::Seed(5);
    // A scratch engine works out the first draw for seed 5, so the outer engine's own sequence is
    // not used up. The outer engine is current again when the lambda returns.
    const int expected = [] {
        Engine scratch;
        brindle::Random::Seed(5);
        return brindle::Random::Range(0, 1 << 30);
    }();
    {
        Engine inner;
        EXPECT_EQ(brindle::Random::seed(), 12345u);
        brindle::Random::Seed(77);
    }
    EXPECT_EQ(brindle::Random::seed(), 5u);
    // Getting the first draw of seed 5 shows that the outer generator was neither reseeded nor
    // advanced by the inner engine.
    EXPECT_EQ(brindle::Random::Range(0, 1 << 30), expected);
}

TEST(OwnedState, GoesWithItsEngineNewestFirst) {
    // Declared outside the engine's scope because the destructors write to it while the engine is
    // being torn down.
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    {
        Engine engine;
        engine.Owned<First>();
        // Made last, so it goes first: later state may depend on earlier state, which must still
        // exist at that point.
        engine.Owned<Second>();
        EXPECT_TRUE(destroyed.empty());
    }
    g_destroyed = nullptr;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second", "first"}));
}

// Making one owned object may look up or add another halfway through, and the state already there
// must keep its value.
TEST(OwnedState, AConstructorMayAskForOtherOwnedState) {
    Engine engine;
    engine.Owned<Counter>().value = 4;
    EXPECT_EQ(engine.Owned<NeedsCounter>().seen, 4);
    EXPECT_EQ(engine.Owned<Counter>().value, 4);
}

}  // namespace
