#include "platform/engine/signal.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    s.Emit(2);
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

}  // namespace
