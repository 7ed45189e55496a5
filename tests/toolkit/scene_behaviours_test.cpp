/*
 * Checks small components that act on their own node over time: two rotators, a rotation copier, a
 * delayed destroyer and one that leaves a prefab copy behind when destroyed. Each test builds
 * nodes, steps the engine by fixed frames of 0.1 seconds and compares the outcome with a value
 * worked out by hand. Fields read as soon as a component is enabled have to be set inside an
 * activation batch, while the others can be set after AddComponent.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/engine/prefab.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "toolkit/misc/copy_rotation_from_transform.h"
#include "toolkit/misc/destroy_node_with_delay.h"
#include "toolkit/misc/instantiate_on_destroy.h"
#include "toolkit/misc/rotator2d.h"
#include "toolkit/misc/rotator3d.h"

using namespace VAdiva::Modules::Misc;
using brindle::Node;
using brindle::Vec3;

namespace {

class SceneBehavioursTest : public ::testing::Test {
protected:
    brindle::Engine engine;
    static constexpr float kDt = 0.1f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

TEST_F(SceneBehavioursTest, Rotator2dTurnsByAnglesTimesScaledFrameTime) {
    Node* n = Node::Create("wheel");
    n->AddComponent<Rotator2d>();
    Frames(1);  // Start, then the first Update
    float after1 = n->transform().localRotation();
    EXPECT_NEAR(after1, 50 * kDt, 1e-4f);
    Frames(4);
    // The default rate of 50 turns the node by 5 in each 0.1 s frame, so five frames give 25.
    EXPECT_NEAR(n->transform().localRotation(), 50 * kDt * 5, 1e-3f);
    // Frames still run at scale 0, but their scaled time is zero, so the angle must stay at 25.
    brindle::Time::SetTimeScale(0);
    Frames(3);
    EXPECT_NEAR(n->transform().localRotation(), 50 * kDt * 5, 1e-3f);
    brindle::Time::SetTimeScale(1);
}

TEST_F(SceneBehavioursTest, Rotator3dUsesOnlyTheViewAxisPart) {
    struct Case {
        Vec3 axis;
        float speed;
        float perFrame;
    };
    // Only z times speed counts, and the axis is not normalized: z 0.5 at speed 20 gives 0.5 * 20
    // * 0.1 = 1 per frame, where a unit-length axis would give about 0.89.
    for (Case c : {Case{{0, 1, 0}, 45, 0}, Case{{0, 0, 1}, 45, 4.5f}, Case{{0, 0, -1}, 90, -9},
                   Case{{1, 0, 0.5f}, 20, 1}}) {
        Node* n = Node::Create("spinner");
        auto* r = n->AddComponent<Rotator3d>();
        r->_axis = c.axis;
        r->_speed = c.speed;
        Frames(2);
        EXPECT_NEAR(n->transform().localRotation(), 2 * c.perFrame, 1e-4f)
            << c.axis.x << c.axis.y << c.axis.z;
        Node::Destroy(n);
    }
}

TEST_F(SceneBehavioursTest, CopyRotationSeesTheTargetsFinalRotationOfTheFrame) {
    Node* target = Node::Create("target");
    Node* parent = Node::Create("parent");
    // Makes local and world rotation differ. Copying the target's 5 into the local rotation would
    // leave the follower at 35 in the world.
    parent->transform().SetLocalRotation(30);
    Node* follower = Node::Create("follower", parent);
    auto* copy = follower->AddComponent<CopyRotationFromTransform>();
    target->AddComponent<Rotator2d>();  // changes the target during Update, before LateUpdate
    copy->_target = target;
    Frames(1);
    EXPECT_NEAR(follower->transform().rotation(), target->transform().rotation(), 1e-4f);
    // The fixed number rules out a match in which neither node has turned. A follower that copied
    // before the target's Update would still be at 0.
    EXPECT_NEAR(follower->transform().rotation(), 5, 1e-4f);
    Node::Destroy(target);
    Frames(2);  // nothing to copy: stays where it was
    EXPECT_NEAR(follower->transform().rotation(), 5, 1e-4f);
}

TEST_F(SceneBehavioursTest, DestroyNodeWithDelayWaitsItsDelay) {
    Node* n = nullptr;
    {
        // Without the batch the countdown would start inside AddComponent, before the delay of
        // 0.45 is assigned.
        brindle::ActivationBatch batch;  // as a scene builder sets fields before the node wakes
        n = Node::Create("puff");
        n->AddComponent<DestroyNodeWithDelay>()->_delay = 0.45f;
    }
    brindle::Ref<Node> ref(n);
    Frames(4);  // 0.4 s
    EXPECT_TRUE(ref.alive());
    // The fifth frame brings the time to 0.5 s, past the 0.45 s delay.
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneBehavioursTest, DestroyNodeWithDelayRestartsWhenReEnabled) {
    Node* n = nullptr;
    {
        brindle::ActivationBatch batch;
        n = Node::Create("puff");
        n->AddComponent<DestroyNodeWithDelay>()->_delay = 0.35f;
    }
    brindle::Ref<Node> ref(n);
    // Uses up 0.2 s of the 0.35 s delay.
    Frames(2);
    n->SetActive(false);
    // Another 0.5 s, enough to finish the countdown if it went on while the node is inactive.
    Frames(5);
    EXPECT_TRUE(ref) << "an inactive node's countdown is cancelled";
    n->SetActive(true);
    // 0.3 s since re-enabling. A countdown resumed with 0.15 s left would be over by now, so a
    // living node proves it began afresh. One more frame makes 0.4 s and ends it.
    Frames(3);
    EXPECT_TRUE(ref.alive());
    Frames(1);
    EXPECT_FALSE(ref);
}

class InstantiateOnDestroyTest : public SceneBehavioursTest {
protected:
    int built = 0;
    brindle::PrefabRef debris = brindle::MakePrefab("debris", [this](Node* parent) {
        ++built;
        return Node::Create("debris", parent);
    });
    // Needs no activation batch, because the template and offset matter only when the crate is
    // destroyed.
    InstantiateOnDestroy* MakeCrate(Vec3 at) {
        Node* crate = Node::Create("crate");
        crate->transform().SetPosition(at);
        auto* c = crate->AddComponent<InstantiateOnDestroy>();
        c->_template = debris;
        c->_offset = {0, 1, 0};
        return c;
    }
};

TEST_F(InstantiateOnDestroyTest, LeavesACopyAtItsPositionPlusOffset) {
    InstantiateOnDestroy* c = MakeCrate({3, 4, 0});
    Node::Destroy(&c->node());
    Frames(1);
    ASSERT_EQ(built, 1);
    Node* copy = nullptr;
    // Looks at root nodes only, so the copy has to stand on its own in a loaded scene to be found.
    for (brindle::Scene* s : engine.scenes().loadedScenes())
        for (Node* root : s->GetRootNodes())
            if (root->name() == "debris") copy = root;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), (Vec3{3, 5, 0}));
}

TEST_F(InstantiateOnDestroyTest, NothingWithoutTemplate) {
    InstantiateOnDestroy* c = MakeCrate({0, 0, 0});
    c->_template = nullptr;
    Node::Destroy(&c->node());
    Frames(1);
    EXPECT_EQ(built, 0);
}

TEST_F(InstantiateOnDestroyTest, NoCopyIntoASceneBeingUnloadedOrAtShutdown) {
    engine.scenes().Register(5, "crates", [this](brindle::Scene&) { MakeCrate({1, 1, 0}); });
    engine.scenes().LoadScene(5, brindle::LoadSceneMode::Additive);
    auto op = engine.scenes().UnloadSceneAsync(5);
    // Unloading takes a number of frames. The limit of 30 turns a stuck unload into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 30 && !op->isDone(); ++i) Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(built, 0);

    // A new crate for the shutdown half, since the first one went with its scene. Shutdown is
    // called by hand so that built can still be read afterwards.
    MakeCrate({2, 2, 0});
    engine.Shutdown();
    EXPECT_EQ(built, 0);
}

}  // namespace
