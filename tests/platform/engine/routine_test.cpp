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
    EXPECT_FALSE(c->StartRoutine(c->Count())) << "cannot start on an inactive node";
}

class Waiter : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Routine Run() {
        log->push_back("start");
        co_await Wait(0.5);
        log->push_back("waited@" + std::to_string(Time::frameCount()));
        co_await Child();
        log->push_back("after-child");
    }
    Routine Child() {
        log->push_back("child");
        co_await NextFrame();
        log->push_back("child-done");
    }
};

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
    EXPECT_EQ(log.back(), "after-child");
    Time::SetTimeScale(1);
}

}  // namespace
