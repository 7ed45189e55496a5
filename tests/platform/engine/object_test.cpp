/*
 * Pins down what a Ref handle answers over its target's life: usable while the object exists, no
 * longer alive once it is marked, null after the sweep. Using an empty or dead handle must stop a
 * checked build with a message naming the type.
 */
#include "platform/engine/object.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

using namespace brindle;

namespace {

struct Marker : public Component {
    int value = 7;
};

class RefTest : public ::testing::Test {
protected:
    Engine engine;
    void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(RefTest, ALiveHandleReachesItsTargetUntilTheSweep) {
    auto* m = Node::Create("n")->AddComponent<Marker>();
    Ref<Marker> ref(m);
    // A handle to a derived type converts to one of its base and follows the same object, so both
    // turn null together.
    Ref<Component> base = ref;
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(&*ref, m);
    EXPECT_EQ(base.get(), m);
    EXPECT_TRUE(ref == m);
    Node::Destroy(&m->node());
    EXPECT_EQ(ref->value, 7) << "still in memory until the end of the frame";
    EXPECT_FALSE(ref.alive());
    Frame();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_FALSE(ref);
}

using RefDeathTest = RefTest;

TEST_F(RefDeathTest, UsingADeadOrEmptyHandleStopsTheProgramWithItsType) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug and test builds only";
#endif
    // In this style the child process runs the test again from its start, instead of only forking
    // at the statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Marker> empty;
    EXPECT_DEATH((void)empty->value,
                 "Ref<\\(anonymous namespace\\)::Marker>: used through -> or \\* while empty");
    // A handle that was reset counts as empty, even though its former target is still alive.
    Ref<Marker> reset(Node::Create("n")->AddComponent<Marker>());
    reset.reset();
    EXPECT_DEATH((void)(*reset).value, "while empty");

    auto* m = Node::Create("m")->AddComponent<Marker>();
    Ref<Marker> dead(m);
    Node::Destroy(m);
    Frame();
    // A handle that once had a target gets a different message from an empty one, pointing at a
    // lifetime mistake and not a missing assignment.
    EXPECT_DEATH((void)dead->value,
                 "Marker>: used through -> or \\* after its target was destroyed; check get\\(\\) first");
    EXPECT_DEATH((void)*dead, "after its target was destroyed");
    EXPECT_EQ(dead.get(), nullptr) << "get() is the way to ask";
}

}  // namespace
