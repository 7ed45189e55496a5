/*
 * Tests how a signal treats its handlers when connections come and go, above all in the middle of
 * an emit. Handlers record what they receive in a vector or a counter, and the expected contents
 * give both which handlers ran and in what order. Connections end in several ways here: through a
 * handle or its copy, by scope, with the owner's destruction, with the signal itself, or all at
 * once.
 */
#include "platform/engine/signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

using namespace brindle;

namespace {

TEST(SignalTest, HandlersAddedOrRemovedDuringEmitAreSafe) {
    Signal<int> s;
    std::vector<int> seen;
    Connection second;
    s.Connect([&](int v) {
        seen.push_back(v);
        second.Disconnect();                                 // removes a later handler mid-emit
        s.Connect([&](int w) { seen.push_back(w * 100); });  // runs from the next emit
    });
    second = s.Connect([&](int v) { seen.push_back(-v); });
    s.Emit(1);
    // The second handler was disconnected before its turn, so there is no -1, and the handler
    // added during this emit does not run in it, so there is no 100.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    s.Emit(2);
    // Emit(2) runs the first handler, which pushes 2, and the one added during Emit(1), which
    // pushes 200. The first handler adds yet another here, which again has to wait.
    EXPECT_EQ(seen, (std::vector<int>{2, 200}));
}

TEST(SignalTest, ScopedAndOwnedConnectionsEnd) {
    Engine engine;
    Signal<> s;
    int hits = 0;
    {
        ScopedConnection c = s.Connect([&] { ++hits; });
        s.Emit();
    }
    s.Emit();
    EXPECT_EQ(hits, 1);
    Node* owner = Node::Create("owner");
    s.Connect(*owner, [&] { ++hits; });
    s.Emit();
    EXPECT_EQ(hits, 2);
    Node::Destroy(owner);
    engine.Step(0.016f);
    s.Emit();
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(s.empty());
}

struct Listener : public Component {};

class OwnedSignalTest : public ::testing::Test {
protected:
    Engine engine;
    Signal<> signal;
    int hits = 0;
};

// Runs the same steps for each way an owner can go: directly, with its node, alone as a component,
// or with a parent. The signal is shared by the cases, so a handler left behind by one would spoil
// the count of the next.
TEST_F(OwnedSignalTest, AHandlerStopsTheMomentItsOwnerIsDestroyedNotAtTheSweep) {
    struct Case {
        const char* what;
        // Makes the owner, connects one handler owned by it, and returns what to destroy.
        std::function<Object*(Signal<>&, int&)> setUp;
    };
    const Case cases[] = {
        {"a node",
         [](Signal<>& s, int& hits) -> Object* {
             Node* n = Node::Create("owner");
             s.Connect(*n, [&hits] { ++hits; });
             return n;
         }},
        {"a component, its node destroyed",
         [](Signal<>& s, int& hits) -> Object* {
             Node* n = Node::Create("owner");
             s.Connect(*n->AddComponent<Listener>(), [&hits] { ++hits; });
             return n;
         }},
        {"a component destroyed alone",
         [](Signal<>& s, int& hits) -> Object* {
             auto* c = Node::Create("owner")->AddComponent<Listener>();
             s.Connect(*c, [&hits] { ++hits; });
             return c;
         }},
        {"a node under the one destroyed",
         [](Signal<>& s, int& hits) -> Object* {
             Node* parent = Node::Create("parent");
             s.Connect(*Node::Create("child", parent), [&hits] { ++hits; });
             return parent;
         }},
    };
    for (const Case& c : cases) {
        hits = 0;
        Object* doomed = c.setUp(signal, hits);
        signal.Emit();
        ASSERT_EQ(hits, 1) << c.what;
        // The cases return a plain Object, so the kind is found here to pick the Destroy overload.
        // The static_cast holds because the one case that does not return a Node returns a
        // Listener.
        if (auto* n = dynamic_cast<Node*>(doomed))
            Node::Destroy(n);
        else
            Node::Destroy(static_cast<Component*>(doomed));
        signal.Emit();  // the same frame: the owner is still in memory, but gone for the game
        EXPECT_EQ(hits, 1) << c.what;
        EXPECT_TRUE(signal.empty()) << c.what;
        engine.Step(1.0f / 60.0f);
        signal.Emit();
        EXPECT_EQ(hits, 1) << c.what;
    }
}

// The closing handler is connected first and so runs first. The panel's handler is still ahead in
// the same emit when its owner goes, and it must be skipped.
TEST_F(OwnedSignalTest, AHandlerThatDestroysALaterOnesOwnerSilencesItInTheSameRaise) {
    Node* panel = Node::Create("panel");
    std::vector<std::string> seen;
    signal.Connect([&] {
        seen.push_back("close");
        Node::Destroy(panel);
    });
    signal.Connect(*panel, [&] { seen.push_back("panel"); });
    signal.Emit();
    EXPECT_EQ(seen, (std::vector<std::string>{"close"}));
}

TEST(SignalTest, AConnectionOutlivingItsSignalIsHarmless) {
    Connection c;
    {
        Signal<int> s;
        c = s.Connect([](int) {});
        // The copy is made while the signal lives, and c is checked after the signal has gone, so
        // a handle has to notice the end of its signal by itself.
        Connection copy = c;
        EXPECT_TRUE(copy.connected());
    }
    EXPECT_FALSE(c.connected());
    // Disconnecting twice covers both a dead signal and a repeated call.
    c.Disconnect();
    c.Disconnect();
    EXPECT_FALSE(c.connected());
}

TEST(SignalTest, ACopiedHandleDisconnectsTheOneHandler) {
    Signal<> s;
    int a = 0, b = 0;
    Connection first = s.Connect([&] { ++a; });
    s.Connect([&] { ++b; });
    Connection copy = first;
    copy.Disconnect();
    // Both handles stand for one handler, so ending it through the copy shows in the original. The
    // other handler keeps running.
    EXPECT_FALSE(first.connected());
    s.Emit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s.size(), 1u);
}

TEST(SignalTest, ScopedConnectionsHandOverAndDropTheOldHandler) {
    Signal<> s;
    int a = 0, b = 0;
    ScopedConnection held = s.Connect([&] { ++a; });
    held = s.Connect([&] { ++b; });  // the first handler goes
    s.Emit();
    ScopedConnection moved = std::move(held);
    EXPECT_FALSE(held.connected());
    EXPECT_TRUE(moved.connected());
    s.Emit();
    EXPECT_EQ(a, 0);
    // One hit came while held owned the handler and one after the move, so moving hands the
    // connection over without dropping or doubling it.
    EXPECT_EQ(b, 2);
    moved.Disconnect();
    EXPECT_TRUE(s.empty());
}

TEST(SignalTest, DisconnectingAllMidRaiseSkipsTheRestAndARaiseWithinARaiseRuns) {
    Signal<int> s;
    std::vector<int> seen;
    s.Connect([&](int v) {
        seen.push_back(v);
        if (v == 1) s.Emit(2);  // nested: every live handler runs for it
    });
    s.Connect([&](int v) {
        seen.push_back(10 * v);
        if (v == 1) s.DisconnectAll();
    });
    s.Connect([&](int v) { seen.push_back(100 * v); });
    s.Emit(1);
    // Emit(1) pushes 1, then the nested Emit(2) runs all three handlers for 2, 20 and 200. Back in
    // the outer emit the second handler pushes 10 and disconnects everything, so the third never
    // pushes 100.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 200, 10}));
    EXPECT_TRUE(s.empty());
    s.Emit(3);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(SignalTest, TheSdksSignalsStartWithOneEmptyHandler) {
    // The handler present from the start counts in size(), so a signal made this way is not empty
    // even before anyone listens.
    auto s = Signal<int, const std::string&>::WithEmptyHandler();
    EXPECT_EQ(s->size(), 1u);
    s->Emit(1, "no listener yet");
    int got = 0;
    s->Connect([&](int v, const std::string&) { got = v; });
    (*s)(7, "x");
    // Calling the signal like a function reaches the handlers just as Emit does.
    EXPECT_EQ(got, 7);
}

}  // namespace
