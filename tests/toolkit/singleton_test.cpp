/*
 * Checks two ways of keeping a single instance: a component that lives on an engine node, and a
 * plain object built on first use. The component tests count Awake calls through a global and live
 * objects through a scene search, so a duplicate shows up in either number. Two engines run one
 * after the other in a separate test, to catch a held pointer that outlives its engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "toolkit/common_patterns/singleton.h"
#include "toolkit/common_patterns/singleton_component.h"

namespace toolkit_singleton_test {

// Shared by the whole process, so the fixture zeroes it before each of its tests; the tests
// outside the fixture do not read it.
int g_awakes = 0;

class Jukebox : public SingletonComponent<Jukebox> {
public:
    void Awake() override { ++g_awakes; }
    int volume = 0;
};

class Registry : public VAdiva::Modules::CommonPatterns::Singleton<Registry> {
public:
    // Counts constructor runs and is not reset anywhere, so the test expecting 0 at its start
    // relies on nothing having asked for the instance earlier.
    static inline int constructed = 0;
    int value = 0;

private:
    // The constructor is private so that other code cannot make a second one; the base needs this
    // friendship to build the instance.
    friend class VAdiva::Modules::CommonPatterns::Singleton<Registry>;
    Registry() { ++constructed; }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override { g_awakes = 0; }
    brindle::Engine engine;
    void Frame() { engine.Step(1.0f / 60); }
    int CountJukeboxes() { return static_cast<int>(brindle::FindObjectsOfType<Jukebox>(true).size()); }
};

TEST_F(SingletonComponentTest, FindingNoneMakesNone) {
    EXPECT_EQ(Jukebox::Find(), nullptr);
    EXPECT_FALSE(Jukebox::HasInstance());
    Frame();
    EXPECT_EQ(CountJukeboxes(), 0);
    EXPECT_EQ(g_awakes, 0);
}

TEST_F(SingletonComponentTest, CreatesExactlyOneNodeAndReturnsItLater) {
    Jukebox* first = Jukebox::Create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().name(), "Instance of toolkit_singleton_test.Jukebox");
    EXPECT_EQ(g_awakes, 1);
    Frame();
    EXPECT_EQ(Jukebox::Find(), first);
    EXPECT_EQ(Jukebox::Create(), first) << "never a second one";
    EXPECT_EQ(CountJukeboxes(), 1);
    EXPECT_EQ(g_awakes, 1);
}

TEST_F(SingletonComponentTest, FindsTheOneAlreadyInTheScene) {
    brindle::Node* n = brindle::Node::Create("Audio");
    auto* placed = n->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Find(), placed);
    EXPECT_EQ(Jukebox::Create(), placed);
    EXPECT_EQ(CountJukeboxes(), 1);
}

TEST_F(SingletonComponentTest, RecreatedAfterTheHeldOneIsDestroyed) {
    Jukebox* first = Jukebox::Create();
    first->volume = 3;
    brindle::Node::Destroy(&first->node());
    // Waiting for the end-of-frame sweep already counts as gone, and nothing takes its place
    // until one is asked for.
    EXPECT_EQ(Jukebox::Find(), nullptr);
    Jukebox* second = Jukebox::Create();
    EXPECT_NE(second, first);
    // The default 0 instead of the 3 written above shows a fresh component, not the old one
    // revived.
    EXPECT_EQ(second->volume, 0);
    Frame();
    EXPECT_EQ(Jukebox::Find(), second);
    EXPECT_EQ(CountJukeboxes(), 1);
    EXPECT_EQ(g_awakes, 2);
}

TEST_F(SingletonComponentTest, NothingIsMadeWhileTheEngineShutsDown) {
    engine.Shutdown();
    EXPECT_EQ(Jukebox::Create(), nullptr);
    EXPECT_EQ(g_awakes, 0);
}

TEST(SingletonComponentAcrossRuns, InstanceOfAnEndedEngineIsNotReturned) {
    Jukebox* first = nullptr;
    {
        // The braces end this engine before the next is built. After them the old pointer dangles
        // and is not read again; the new instance is recognised by its volume, since memory may be
        // handed out twice at one address.
        brindle::Engine run;
        first = Jukebox::Create();
        first->volume = 7;
        EXPECT_TRUE(Jukebox::HasInstance());
    }
    EXPECT_FALSE(Jukebox::HasInstance());
    brindle::Engine nextRun;
    EXPECT_EQ(Jukebox::Find(), nullptr);
    Jukebox* second = Jukebox::Create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->volume, 0);
    EXPECT_EQ(brindle::FindObjectsOfType<Jukebox>(true).size(), 1u);
}

TEST(Singleton, MadeOnceOnFirstUse) {
    EXPECT_EQ(Registry::constructed, 0);
    Registry& a = Registry::Instance();
    a.value = 42;
    Registry& b = Registry::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.value, 42);
    EXPECT_EQ(Registry::constructed, 1);
}

}  // namespace toolkit_singleton_test
