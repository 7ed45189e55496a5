/*
 * Tests the scene manager by loading, holding back and unloading three small scenes through a real
 * engine. SetUp registers a builder for build indices 0, 1 and 2, and each test then asks for
 * scenes by index and steps the engine with Frame until the operation it holds should have moved
 * on. What a builder made is checked afterwards through root nodes, Ref handles and the awakes
 * counter that the Town builder shares with its Marker.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

using namespace brindle;

namespace {

// Records what Awake could see. sawPartner is computed inside Awake, not when it is read, so it
// stays false if Awake ran before partner was assigned.
struct Marker : public Component {
    int* awakes = nullptr;
    Node* partner = nullptr;
    bool sawPartner = false;
    void Awake() override {
        if (awakes) ++*awakes;
        sawPartner = partner != nullptr;
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& sm = engine.scenes();
        sm.Register(0, "Loader", [](Scene&) { Node::Create("loader-root"); });
        // Captures the fixture to hand the Marker the address of its awakes counter. The partner
        // is a child of town-root, so the scene has a single root node.
        sm.Register(1, "Town", [this](Scene&) {
            Node* a = Node::Create("town-root");
            Node* b = Node::Create("town-child", a);
            auto* m = a->AddComponent<Marker>();
            m->awakes = &awakes;
            m->partner = b;  // wired after AddComponent: Awake must still see it
        });
        sm.Register(2, "Minigame", [](Scene&) {
            Node* r = Node::Create("mini-root");
            for (int i = 0; i < 3; ++i) Node::Create("piece", r);
        });
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    Engine engine;
    int awakes = 0;
};

TEST_F(SceneTest, BuilderWiresReferencesBeforeAwake) {
    engine.scenes().LoadScene(1);
    // No Frame has run yet, so the count also shows that LoadScene builds the scene and wakes its
    // components before it returns.
    ASSERT_EQ(awakes, 1);
    Scene* town = engine.scenes().GetSceneByBuildIndex(1);
    ASSERT_NE(town, nullptr);
    auto* m = town->GetRootNodes()[0]->GetComponent<Marker>();
    EXPECT_TRUE(m->sawPartner);
}

TEST_F(SceneTest, SingleLoadReplacesScenesAndProgressWaitsAtNinetyPercent) {
    engine.scenes().LoadScene(0);
    auto op = engine.scenes().LoadSceneAsync(1, LoadSceneMode::Single);
    // Set before the first Frame, so no step gets the chance to activate the scene. While it is
    // held, scene 0 must stay and scene 1 must not be found, however many frames pass.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine.scenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(1), nullptr);
    int completed = 0;
    // Connected while the load is still held back, so the one completion counted has to come from
    // the Frame below.
    op->completed.Connect([&](AsyncOperation&) { ++completed; });
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
}

TEST_F(SceneTest, AdditiveLoadAndUnloadRemoveOnlyThatScenesNodes) {
    engine.scenes().LoadScene(1);
    auto load = engine.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    Frame();
    Frame();
    EXPECT_FALSE(load->isDone());
    load->allowSceneActivation = true;
    Frame();
    ASSERT_TRUE(load->isDone());
    Scene* mini = engine.scenes().GetSceneByBuildIndex(2);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1) << "additive load keeps the active scene";
    // Ref handles, not raw pointers, because the nodes are destroyed below: a Ref can then be
    // tested for false, while a raw pointer would dangle. The child is tracked as well, to show
    // that the unload reaches below the root.
    Ref<Node> miniRoot(mini->GetRootNodes()[0]);
    Ref<Node> piece(miniRoot->GetChild(0));

    auto unload = engine.scenes().UnloadSceneAsync(2);
    unload->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(miniRoot) << "held back: nothing removed yet";
    unload->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(miniRoot);
    EXPECT_FALSE(piece);
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(2), nullptr);
    ASSERT_NE(engine.scenes().GetSceneByBuildIndex(1), nullptr);
    // One root, as town-child hangs under town-root. A node left over from the minigame's root
    // would make it two.
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(1)->rootCount(), 1);
}

// SetUp registers no scene 42. The operation must still be a usable object and already be done,
// without a Frame, so a caller waiting on it does not wait for ever.
TEST_F(SceneTest, UnregisteredSceneFailsCleanly) {
    auto op = engine.scenes().LoadSceneAsync(42);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(42), nullptr);
}

TEST_F(SceneTest, KeptNodesSurviveSingleLoads) {
    engine.scenes().LoadScene(0);
    Node* keep = Node::Create("keep");
    keep->DontDestroyOnLoad();
    Ref<Node> ref(keep);
    engine.scenes().LoadScene(1);
    EXPECT_TRUE(ref);
    // Town's Marker proves that the second load really ran; otherwise the kept node would survive
    // simply because nothing was replaced.
    EXPECT_EQ(FindObjectOfType<Marker>() != nullptr, true);
}

}  // namespace
