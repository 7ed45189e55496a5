/*
 * Pins down how coroutines owned by a component start, wait, nest and end. StartRoutine runs the
 * body at once up to its first wait; after that each engine step resumes those whose wait is over.
 * A routine ends by returning, by being stopped, or when its node is deactivated or destroyed.
 * Tests read the order from logs stamped with the frame number, where 0 means before the first
 * step.
 */
#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"

using namespace brindle;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    void Frame() { engine.Step(1.0f / 60.0f); }
};

// Counts one hit per frame for ever, so only the engine or the owner can end it. The pointer must
// be set before the first resumption.
class Counter : public Component {
public:
    int* hits = nullptr;
    Routine Count() {
        while (true) {
            co_await NextFrame();
            ++*hits;
        }
    }
};

TEST_F(RoutineTest, RoutineOfDestroyedNodeNeverResumes) {
    int hits = 0;
    Node* n = Node::Create("a");
    auto* c = n->AddComponent<Counter>();
    c->hits = &hits;
    c->StartRoutine(c->Count());
    Frame();
    Frame();
    // Starting ran the routine only as far as its first wait, so two frames give two hits and not
    // three.
    EXPECT_EQ(hits, 2);
    Node::Destroy(n);
    Frame();
    int after = hits;
    Frame();
    Frame();
    EXPECT_EQ(hits, after);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingANodeStopsItsRoutines) {
    int hits = 0;
    Node* n = Node::Create("a");
    auto* c = n->AddComponent<Counter>();
    c->hits = &hits;
    c->StartRoutine(c->Count());
    Frame();
    n->SetActive(false);
    Frame();
    EXPECT_EQ(hits, 1);
    // A refused start gives back a handle that converts to false, and the body does not run.
    EXPECT_FALSE(c->StartRoutine(c->Count())) << "cannot start on an inactive node";
}

class Waiter : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Routine Run() {
        log->push_back("start");
        co_await Wait(0.5);
        log->push_back("waited@" + std::to_string(Time::frameCount()));
        // Waits for the nested routine to finish before going on. The child starts at once, in the
        // frame this line is reached.
        co_await Child();
        log->push_back("after-child");
    }
    Routine Child() {
        log->push_back("child");
        co_await NextFrame();
        log->push_back("child-done");
    }
};

// A frame adds 1/60 * 0.5 s of game time, so 0.5 s is complete on frame 60. That same frame logs
// the end of the wait and the child's first line.
TEST_F(RoutineTest, WaitFollowsScaledTime) {
    std::vector<std::string> log;
    Time::SetTimeScale(0.5f);
    auto* w = Node::Create("w")->AddComponent<Waiter>();
    w->log = &log;
    w->StartRoutine(w->Run());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // 0.5 s of game time at scale 0.5 takes one real second: 60 frames.
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_EQ(log.size(), 1u);
    Frame();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "waited@60");
    EXPECT_EQ(log[2], "child");
    Frame();
    // The child finishes on this frame and the outer routine carries on straight away, without
    // losing a frame in between.
    EXPECT_EQ(log.back(), "after-child");
    Time::SetTimeScale(1);
}

// Writes what it does, frame by frame, so a test can read the order back.
class Script : public Component {
public:
    std::vector<std::string> log;
    // Adds the frame number, as in ran@0, so a log shows both order and timing.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    Routine Immediate() {
        Note("ran");
        co_return;
    }
    Routine Waits(double seconds) {
        co_await Wait(seconds);
        Note("waited");
    }
    Routine WaitsRealtime(double seconds) {
        co_await WaitRealtime(seconds);
        Note("real");
    }
    // The flag is read again on later frames, so it must outlive the routine.
    Routine UntilFlag(const bool* flag) {
        co_await Until([flag] { return *flag; });
        Note("flag");
    }
    // The name is taken by value and so is kept with the suspended routine; a reference could
    // outlast the caller's string.
    Routine Ticks(std::string name) {
        for (;;) {
            co_await NextFrame();
            Note(name);
        }
    }
    // Its last note would appear only if the nested routine returned, which it never does.
    Routine Outer() {
        Note("outer");
        co_await Inner();
        Note("outer-after");
    }
    Routine Inner() {
        for (;;) {
            co_await NextFrame();
            Note("inner");
        }
    }
};

// A body with no wait is finished before StartRoutine returns, so the handle is already not
// running and nothing is left in the scheduler.
TEST_F(RoutineTest, ARoutineThatNeverWaitsRunsToItsEndAtOnce) {
    auto* s = Node::Create("s")->AddComponent<Script>();
    const RoutineHandle h = s->StartRoutine(s->Immediate());
    EXPECT_EQ(s->log, (std::vector<std::string>{"ran@0"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(engine.routines().count(), 0u);
    Frame();
    EXPECT_EQ(s->log.size(), 1u);
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirTimeIsUp) {
    auto* s = Node::Create("s")->AddComponent<Script>();
    s->StartRoutine(s->Waits(0));     // the next frame, never the current one
    s->StartRoutine(s->Waits(0.05));  // three frames of 1/60 s
    EXPECT_TRUE(s->log.empty());
    for (int i = 0; i < 4; ++i) Frame();
    // A wait of zero still gives up the current frame and ends on frame 1. The other needs 3/60 =
    // 0.05 s, so it ends on frame 3, not a frame late through rounding.
    EXPECT_EQ(s->log, (std::vector<std::string>{"waited@1", "waited@3"}));
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTheTimeScale) {
    auto* s = Node::Create("s")->AddComponent<Script>();
    Time::SetTimeScale(0);
    s->StartRoutine(s->Waits(0.05));
    s->StartRoutine(s->WaitsRealtime(0.05));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(s->log, (std::vector<std::string>{"real@3"})) << "game time stands still at scale 0";
    Time::SetTimeScale(1);
    for (int i = 0; i < 3; ++i) Frame();
    // Ten frames at scale 0 added no game time, so the whole 0.05 s was still to come and three
    // more frames end it on frame 13.
    EXPECT_EQ(s->log.back(), "waited@13");
}

TEST_F(RoutineTest, UntilChecksOnceAFrameFromTheNextOne) {
    auto* s = Node::Create("s")->AddComponent<Script>();
    bool flag = true;
    s->StartRoutine(s->UntilFlag(&flag));
    EXPECT_TRUE(s->log.empty()) << "true already, but not checked in the frame it started";
    Frame();
    EXPECT_EQ(s->log, (std::vector<std::string>{"flag@1"}));

    flag = false;
    s->StartRoutine(s->UntilFlag(&flag));
    Frame();
    Frame();
    EXPECT_EQ(s->log.size(), 1u);
    flag = true;
    Frame();
    // The condition was false on frames 2 and 3 and is first seen true on frame 4.
    EXPECT_EQ(s->log.back(), "flag@4");
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    auto* s = Node::Create("s")->AddComponent<Script>();
    const RoutineHandle a = s->StartRoutine(s->Ticks("a"));
    const RoutineHandle b = s->StartRoutine(s->Ticks("b"));
    // Handles are distinct even for two runs of the same function on one component.
    EXPECT_NE(a, b);
    Frame();
    s->StopRoutine(a);
    EXPECT_FALSE(engine.routines().IsRunning(a));
    EXPECT_TRUE(engine.routines().IsRunning(b));
    Frame();
    // The stopped routine has no entry for frame 2, while the other goes on undisturbed.
    EXPECT_EQ(s->log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
    s->StopAllRoutines();
    Frame();
    EXPECT_EQ(s->log.size(), 3u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// The outer routine is suspended inside the inner one, so ending the owner has to release both,
// and the count must fall to zero. The handle shows that the component itself has been freed.
TEST_F(RoutineTest, ARoutineDestroyedInsideANestedOneEndsBothWithoutResuming) {
    Node* n = Node::Create("s");
    auto* s = n->AddComponent<Script>();
    Ref<Script> ref(s);
    s->StartRoutine(s->Outer());
    Frame();
    ASSERT_EQ(s->log, (std::vector<std::string>{"outer@0", "inner@1"}));
    Node::Destroy(n);
    // Marked in this frame: its routines are gone before the sweep frees the component.
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// Marking is enough to stop a routine: the component is still in memory during the next frame, but
// its count must not move.
TEST_F(RoutineTest, AnOwnerMarkedForDestructionIsNotResumedInTheSameFrame) {
    int hits = 0;
    Node* n = Node::Create("a");
    auto* c = n->AddComponent<Counter>();
    c->hits = &hits;
    c->StartRoutine(c->Count());
    Frame();
    ASSERT_EQ(hits, 1);
    Node::Destroy(n);  // the component lives until the end of the next frame's sweep
    Frame();
    EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, NoRoutineStartsOnANodeMarkedForDestruction) {
    Node* n = Node::Create("s");
    auto* s = n->AddComponent<Script>();
    Node::Destroy(n);
    // The node exists until the next sweep, yet a start is refused as soon as it is marked, and
    // nothing is left to clean up.
    EXPECT_FALSE(s->StartRoutine(s->Ticks("late")));
    EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
