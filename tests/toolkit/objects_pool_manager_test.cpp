/*
 * Checks a component that keeps a fixed set of inactive copies per prefab, hands them out on Spawn
 * and takes them back on Destroy. The fixture's coin prefab counts how often its builder runs,
 * which tells a reused copy from a newly built one, while Coin counts wakes and enables. The pool
 * is itself a component on a node, its copies are that node's children, and they disappear along
 * with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/prefab.h"
#include "toolkit/common_patterns/objects_pool_manager.h"

using VAdiva::Modules::CommonPatterns::ObjectsPoolManager;

namespace {

// Shared by every Coin, so SetUp has to zero them before each test.
int g_wakes = 0, g_enables = 0;
class Coin : public brindle::Component {
public:
    void Awake() override { ++g_wakes; }
    void OnEnable() override { ++g_enables; }
};

class ObjectsPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_wakes = g_enables = 0;
        pool = brindle::Node::Create("Pool")->AddComponent<ObjectsPoolManager>();
    }
    brindle::Engine engine;
    ObjectsPoolManager* pool = nullptr;
    int builds = 0;
    // The builder captures this to count into builds, so the prefab must not be used after the
    // fixture is gone.
    brindle::PrefabRef coin = brindle::MakePrefab("coin", [this](brindle::Node* parent) {
        ++builds;
        brindle::Node* n = brindle::Node::Create("coin", parent);
        n->AddComponent<Coin>();
        return n;
    });
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(ObjectsPoolTest, PoolOfEightYieldsNoneOnTheNinthSpawn) {
    std::set<brindle::Node*> spawned;
    for (int i = 0; i < 8; ++i) {
        // No CreatePool came first: the first Spawn makes the pool, at its default size of 8.
        brindle::Node* n = pool->Spawn(coin);
        ASSERT_NE(n, nullptr) << i;
        EXPECT_TRUE(n->activeSelf());
        spawned.insert(n);
    }
    EXPECT_EQ(spawned.size(), 8u);
    EXPECT_EQ(pool->Spawn(coin), nullptr);
    EXPECT_EQ(builds, 8) << "the pool does not grow";
    EXPECT_EQ(pool->PoolSize(coin), 8);
}

TEST_F(ObjectsPoolTest, CopiesWaitInactiveAndAsleepUntilSpawned) {
    pool->CreatePool(coin, 3);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(g_wakes, 0);
    EXPECT_EQ(pool->node().childCount(), 3);
    // Being inactive is what keeps the copies from waking. Spawn activates one, so exactly one
    // wake and one enable follow.
    for (brindle::Node* c : pool->node().children()) EXPECT_FALSE(c->activeSelf());
    pool->Spawn(coin);
    EXPECT_EQ(g_wakes, 1);
    EXPECT_EQ(g_enables, 1);
}

TEST_F(ObjectsPoolTest, DestroyReturnsTheCopyForReuse) {
    pool->CreatePool(coin, 2);
    brindle::Node* a = pool->Spawn(coin);
    brindle::Node* b = pool->Spawn(coin);
    EXPECT_EQ(pool->Spawn(coin), nullptr);
    pool->Destroy(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->Spawn(coin), a);
    // Returned in the order b, a, yet a is handed out first: the choice goes by place in the pool,
    // not by time of return.
    pool->Destroy(b);
    pool->Destroy(a);
    EXPECT_EQ(pool->Spawn(coin), a) << "first inactive copy in pool order";
    EXPECT_EQ(pool->Spawn(coin), b);
    EXPECT_EQ(builds, 2);
    pool->Destroy(nullptr);  // harmless
}

TEST_F(ObjectsPoolTest, ExistingPoolKeepsItsSize) {
    pool->CreatePool(coin, 2);
    pool->CreatePool(coin, 5);
    // Read only when a pool is created. The coin pool already exists, so it stays at 2, just as
    // the CreatePool call for 5 left it.
    pool->ObjectsPerPool = 10;
    EXPECT_NE(pool->Spawn(coin), nullptr);
    EXPECT_NE(pool->Spawn(coin), nullptr);
    EXPECT_EQ(pool->Spawn(coin), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(ObjectsPoolTest, EachTemplateHasItsOwnPoolSizedByObjectsPerPool) {
    // Must be set before the first Spawn, which fixes the size of each pool.
    pool->ObjectsPerPool = 1;
    int gemBuilds = 0;
    auto gem = brindle::MakePrefab("gem", [&](brindle::Node* parent) {
        ++gemBuilds;
        return brindle::Node::Create("gem", parent);
    });
    EXPECT_NE(pool->Spawn(coin), nullptr);
    EXPECT_EQ(pool->Spawn(coin), nullptr);
    brindle::Node* g = pool->Spawn(gem);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "gem");
    EXPECT_EQ(gemBuilds, 1);
}

TEST_F(ObjectsPoolTest, CopyDestroyedOutrightIsRebuilt) {
    pool->CreatePool(coin, 2);
    brindle::Node* a = pool->Spawn(coin);
    brindle::Node* b = pool->Spawn(coin);
    // The engine's Destroy, not the pool's: the copy is gone for good. The next Spawn builds a
    // replacement, so builds goes from 2 to 3 while the pool stays at 2.
    brindle::Node::Destroy(a);
    Frame();
    brindle::Node* c = pool->Spawn(coin);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, b);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(pool->PoolSize(coin), 2);
    EXPECT_EQ(pool->Spawn(coin), nullptr);
}

TEST_F(ObjectsPoolTest, NullTemplateIsRefused) {
    EXPECT_EQ(pool->Spawn(nullptr), nullptr);
    pool->CreatePool(nullptr, 3);
    EXPECT_EQ(pool->node().childCount(), 0);
}

TEST_F(ObjectsPoolTest, CopiesGoWithTheManager) {
    pool->CreatePool(coin, 3);
    // The Ref turns false once its node is gone, so it can be tested afterwards where a raw
    // pointer could not.
    brindle::Ref<brindle::Node> copy = pool->Spawn(coin);
    brindle::Node::Destroy(&pool->node());
    Frame();
    EXPECT_FALSE(copy);
}

}  // namespace
