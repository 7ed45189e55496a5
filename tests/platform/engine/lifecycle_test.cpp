/*
 * Pins down when the engine calls a component and when a destroyed object really goes. Components
 * append their callbacks to one global list; a test builds nodes, steps frames and compares the
 * list with the exact order expected. Creation, activation and disabling call back at once,
 * whereas Start, updates, destruction and end-of-frame work wait for a step. The later tests cover
 * components that ask to be left out of the updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"

using namespace brindle;

namespace {

// Shared by all probes and emptied before each test. Tests also clear it midway, so that a
// comparison covers only what follows.
std::vector<std::string> g_calls;

// Records each callback as tag.Name, which lets one list show the order across several components.
class Probe : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
    // One step of a sixtieth of a second; destroyed objects are swept and end-of-frame work is run
    // inside it.
    void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(LifecycleTest, CreationRunsAwakeEnableThenStartBeforeFirstUpdate) {
    Node* n = Node::Create("a");
    n->AddComponent<Probe>("a");
    // Awake and OnEnable have already run when AddComponent returns; Start waits for the next
    // frame, just ahead of the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Adding a component to an inactive node calls nothing, not even over a whole frame. Activation
// then runs both callbacks inside SetActive, with no frame needed.
TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
    Node* n = Node::Create("a");
    n->SetActive(false);
    n->AddComponent<Probe>("a");
    Frame();
    EXPECT_TRUE(g_calls.empty());
    n->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisableAndEnableCallbacksFollowHierarchy) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    child->AddComponent<Probe>("c");
    Frame();
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // A node keeps its own flag when a parent is switched off; only the answer for the whole
    // hierarchy changes. That is how the child comes back by itself when the parent does.
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_EQ(g_calls.size(), 1u) << "no Update while inactive";
    parent->SetActive(true);
    EXPECT_EQ(g_calls.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, DisabledComponentStillAwakesButNeverStarts) {
    Node* n = Node::Create("a");
    n->SetActive(false);
    auto* p = n->AddComponent<Probe>("a");
    // Disabled before the node is activated, because afterwards OnEnable would already have run.
    // Awake depends on the node being active, while OnEnable and Start also need the component to
    // be enabled.
    p->SetEnabled(false);
    n->SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
}

// A marked object passes through two states. Until the sweep the handle still converts to true and
// can be used, though alive() already says false; after the sweep the handle reads as null.
TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefReadsNull) {
    Node* n = Node::Create("a");
    auto* p = n->AddComponent<Probe>("a");
    Ref<Probe> ref(p);
    Ref<Node> nodeRef(n);
    Frame();
    g_calls.clear();
    Node::Destroy(n);
    EXPECT_TRUE(ref) << "still alive until the sweep";
    EXPECT_FALSE(ref.alive());
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    // Marked before the frame: no more Update, then OnDisable and OnDestroy at its end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// Destroys its own node from inside Update, while the engine is still walking its components.
class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Node::Destroy(&node());
        // Still safe to touch the node inside the same frame.
        node().SetName("dying");
    }
};

// Destroys another node from its own Update; the handle gives null once that node has been swept.
class SiblingKiller : public Component {
public:
    Ref<Node> victim;
    void Update() override { Node::Destroy(victim.get()); }
};

// The fifth child destroys itself and is also the killer's victim, so one node can be marked twice
// in a frame and must still be freed once. Only the killer's node is left under the root.
TEST_F(LifecycleTest, DestroyingNodesDuringUpdateIsSafe) {
    Node* root = Node::Create("root");
    std::vector<Ref<Node>> kids;
    for (int i = 0; i < 5; ++i) {
        Node* k = Node::Create("k" + std::to_string(i), root);
        k->AddComponent<SelfDestroyer>();
        kids.emplace_back(k);
    }
    auto* killer = Node::Create("killer", root)->AddComponent<SiblingKiller>();
    killer->victim = kids[4];
    Frame();
    for (auto& k : kids) EXPECT_FALSE(k);
    EXPECT_EQ(root->childCount(), 1);
    // By now the victim's handle is empty, so the killer passes null to Destroy in this frame.
    Frame();
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTheirComponents) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    child->AddComponent<Probe>("c");
    Ref<Node> childRef(child);
    Frame();
    g_calls.clear();
    Node::Destroy(parent);
    Frame();
    EXPECT_FALSE(childRef);
    // The child was never destroyed by name, yet its component gets the same two callbacks, once
    // each.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
    Node* n = Node::Create("a");
    auto* p = n->AddComponent<Probe>("a");
    // Destroying a component takes only that component, so the node pointer is still good after
    // the frame.
    Node::Destroy(p);
    Frame();
    EXPECT_EQ(n->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ActivationBatchDefersAwakeUntilWired) {
    Node* target = nullptr;
    // Awake writes through a pointer that is null until the test fills it in, so running it inside
    // AddComponent would crash.
    struct Needs : public Component {
        Node** seen = nullptr;
        Node* ref = nullptr;
        void Awake() override { *seen = ref; }
    };
    {
        // Holds back Awake for what is created in this scope. It runs when the batch is destroyed
        // at the closing brace, after both fields have been set.
        ActivationBatch batch;
        auto* n = Node::Create("n")->AddComponent<Needs>();
        n->seen = &target;
        n->ref = &n->node();
    }
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "n");
}

// Work asked for at the end of the frame runs once per request, after the frame's destroyed
// objects are gone and its updates have run; a request made between frames waits for the next.
TEST_F(LifecycleTest, EndOfFrameWorkRunsAfterTheSweepInTheSameFrame) {
    Node* gone = Node::Create("gone");
    Ref<Node> goneRef(gone);
    Node* n = Node::Create("a");
    n->AddComponent<Probe>("a");
    Frame();
    g_calls.clear();

    // Queued between frames, so it runs at the end of the next one, ahead of the requests made
    // during that frame.
    engine.AtEndOfFrame([] { g_calls.push_back("between frames"); });
    EXPECT_TRUE(g_calls.empty()) << "nothing runs before a frame ends";
    struct Asker : public Component {
        Ref<Node> victim;
        void Update() override {
            Node::Destroy(victim.get());
            // The handle is copied into the request, which therefore does not reach back into the
            // component when it runs. By then the sweep is over and the copy reads null.
            Engine::Current().AtEndOfFrame([v = victim] {
                g_calls.push_back(v.get() ? "victim alive" : "victim swept");
                // Asked for while the end of the frame runs: still this frame.
                Engine::Current().AtEndOfFrame([] { g_calls.push_back("asked at the end"); });
            });
            SetEnabled(false);  // asks once
        }
    };
    n->AddComponent<Asker>()->victim = goneRef;
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "between frames", "victim swept",
                                                 "asked at the end"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"})) << "each request runs once";
}

// A component that can ask to be left out of the per-frame calls, and wake a neighbour.
class Napper : public Probe {
public:
    using Probe::Probe;
    // Must still be alive when this component updates, since it is a plain pointer and not a
    // handle.
    Napper* wakes = nullptr;  // woken from this one's Update
    void Update() override {
        Probe::Update();
        if (wakes) wakes->SetUpdateIdle(false);
    }
    using Component::SetUpdateIdle;
};

// Being idle skips both Update and LateUpdate but keeps the component's slot, so once woken it
// runs between its old neighbours and not at the end.
TEST_F(LifecycleTest, IdleComponentsAreSkippedAndKeepTheirPlaceInTheOrder) {
    Node::Create("a")->AddComponent<Napper>("a");
    auto* b = Node::Create("b")->AddComponent<Napper>("b");
    Node::Create("c")->AddComponent<Napper>("c");
    Frame();
    b->SetUpdateIdle(true);
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_TRUE(b->isActiveAndEnabled()) << "idle is not disabled";

    // Enough components come and go for the update lists to be compacted around the idle one.
    std::vector<Node*> crowd;
    // A hundred short-lived components leave many empty slots after the idle one, which must
    // survive their removal without losing its place.
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(Node::Create("p" + std::to_string(i)));
        crowd.back()->AddComponent<Probe>("p");
    }
    Frame();
    for (Node* n : crowd) Node::Destroy(n);
    Frame();
    Frame();  // compacted at the end of an update pass
    g_calls.clear();
    b->SetUpdateIdle(false);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentWokenDuringTheFrameRunsWhenItsTurnComes) {
    auto* a = Node::Create("a")->AddComponent<Napper>("a");
    auto* b = Node::Create("b")->AddComponent<Napper>("b");
    auto* c = Node::Create("c")->AddComponent<Napper>("c");
    Frame();
    a->SetUpdateIdle(true);
    c->SetUpdateIdle(true);
    b->wakes = c;  // later in the order: its turn is still to come this frame
    g_calls.clear();
    Frame();
    // The component woken by b gets its Update in the same pass, because the pass had not reached
    // it yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
    b->wakes = a;  // earlier: its turn has passed, it runs from the next frame
    g_calls.clear();
    Frame();
    // The first component has missed this Update pass, but LateUpdate is a separate pass that
    // starts later, so it is already included there.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "c.LateUpdate"}));
}

// Disabling the component or deactivating its node cancels the idle request, so both run again
// after coming back without being woken.
TEST_F(LifecycleTest, IdleEndsWhenTheComponentIsDisabledOrItsNodeDeactivated) {
    auto* a = Node::Create("a")->AddComponent<Napper>("a");
    auto* b = Node::Create("b")->AddComponent<Napper>("b");
    Frame();
    a->SetUpdateIdle(true);
    b->SetUpdateIdle(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    b->node().SetActive(false);
    b->node().SetActive(true);
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    // Asked while disabled, it has no effect: the component runs once it is enabled.
    a->SetEnabled(false);
    a->SetUpdateIdle(true);
    a->SetEnabled(true);
    g_calls.clear();
    Frame();
    // Enabling puts a component at the end of the order, unlike waking from idle: a was disabled
    // and enabled last, so it now follows b.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

}  // namespace
