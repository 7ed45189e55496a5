/*
 * Checks that an engine keeps one system per type. The probes report their updates and their
 * destruction through pointers into the test, so the test can tell which of two was kept, which
 * was dropped and which one a frame really runs.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/log.h"

using namespace brindle;

namespace {

// The update list must be given and must outlive the engine's frames; the destroyed flag may be
// null.
struct Probe : public EngineSystem {
    Probe(int id, std::vector<int>* updates, bool* destroyed)
        : id(id), updates(updates), destroyed(destroyed) {}
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Update) updates->push_back(id);
    }
    int id;
    std::vector<int>* updates;
    bool* destroyed;
};

struct Other : public EngineSystem {};

TEST(EngineSystems, ASecondSystemOfOneTypeIsRefusedAndTheFirstStays) {
    Engine engine;
    std::vector<int> updates;
    bool firstGone = false, secondGone = false;
    Probe& first = engine.EmplaceSystem<Probe>(1, &updates, &firstGone);
    // Empties the captured log so that the message found below can only come from the refusal.
    Log::ClearCapture();
    // The reference returned is to the system already there, not to the object passed in, which is
    // gone by the time the call returns.
    Probe& again = engine.AddSystem(std::make_unique<Probe>(2, &updates, &secondGone));
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(secondGone) << "the refused one is dropped at once";
    EXPECT_FALSE(firstGone);
    EXPECT_TRUE(
        Log::Contains("Engine: a second (anonymous namespace)::Probe was refused; the first one stays"));
    EXPECT_EQ(engine.GetSystem<Probe>(), &first);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(updates, (std::vector<int>{1})) << "only the first runs";

    // Another type is no second of this one.
    Other& other = engine.EmplaceSystem<Other>();
    EXPECT_EQ(engine.GetSystem<Other>(), &other);
    EXPECT_EQ(engine.GetSystem<Probe>(), &first);
}

}  // namespace
