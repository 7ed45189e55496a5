/*
 * Runs small 2D scenes through the engine and checks which trigger and collision callbacks come
 * out, in what order and in which frame. Components on the nodes append a line to one global list
 * for each trigger callback; a test places nodes, steps the engine, then drains the list and
 * compares it. Solid contacts are watched through signals on the colliders instead. Because the
 * list is shared, events that a test does not care about must be drained before the step it wants
 * to judge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

using namespace brindle;

namespace {

// Global because the logging components have no link to the test that made them. Lines stay in
// callback order, so comparing whole lists also pins which side is told first.
std::vector<std::string> g_events;

// Writes "<own node>: enter <other node>" for every trigger callback it gets.
class TriggerLog : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { g_events.push_back(name() + ": enter " + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { g_events.push_back(name() + ": exit " + other.name()); }
};

using Events = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // is made by calling into engine.
    PhysicsSystem& physics = engine.EmplaceSystem<PhysicsSystem>();

    void SetUp() override { g_events.clear(); }
    void Frame() { engine.Step(1.0f / 60); }
    // Leaves the list empty, so each call returns just what came since the last one.
    Events Take() { return std::exchange(g_events, {}); }

    // A static trigger zone.
    BoxCollider2D* Zone(const std::string& name, Vec2 at, Vec2 size = {2, 2}) {
        Node* n = Node::Create(name);
        n->transform().SetPosition(Vec3{at});
        n->AddComponent<TriggerLog>();
        auto* box = n->AddComponent<BoxCollider2D>(size);
        // Set before the first step, so the zone has never been a solid collider when physics
        // first looks at it.
        box->isTrigger = true;
        return box;
    }

    // A solid collider with a (Kinematic by default) rigidbody.
    CircleCollider2D* Mover(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Kinematic) {
        Node* n = Node::Create(name);
        n->transform().SetPosition(Vec3{at});
        n->AddComponent<TriggerLog>();
        n->AddComponent<Rigidbody2D>()->bodyType = type;
        // Tests get the collider and reach the body through GetComponent and the node through
        // node().
        return n->AddComponent<CircleCollider2D>(0.25f);
    }
};

TEST_F(TriggerTest, KinematicBodyMovingThroughAZoneEntersOnceAndExitsOnce) {
    Zone("zone", {0, 0});
    auto* mover = Mover("mover", {-3, 0});
    std::vector<Events> perFrame;
    // The bound is a little above 3 so that the frame at x = 3 is included, 13 frames in all.
    for (float x = -3; x <= 3.01f; x += 0.5f) {
        mover->transform().SetPosition({x, 0, 0});
        Frame();
        perFrame.push_back(Take());
    }
    // The circle (radius 0.25) first touches the zone (half width 1) at x = -1.25 and leaves
    // after x = 1.25: frames at x = -1.0 and x = 1.5.
    for (size_t i = 0; i < perFrame.size(); ++i) {
        // Multiples of 0.5 are exact in a float, so comparing with == is sound here. At x = -1.5
        // the circle reaches only to -1.25, short of the zone's edge at -1; one step later it
        // reaches -0.75.
        float x = -3 + 0.5f * static_cast<float>(i);
        if (x == -1.0f) EXPECT_EQ(perFrame[i], (Events{"zone: enter mover", "mover: enter zone"}));
        else if (x == 1.5f) EXPECT_EQ(perFrame[i], (Events{"zone: exit mover", "mover: exit zone"}));
        else EXPECT_TRUE(perFrame[i].empty()) << "x = " << x;
    }
}

TEST_F(TriggerTest, MoveInUpdateIsSeenByTheNextPhysicsStep) {
    Zone("zone", {0, 0});
    auto* mover = Mover("mover", {-5, 0});
    Frame();
    mover->transform().SetPosition({0, 0, 0});
    // Setting the position sends nothing by itself; the overlap is found by the step that follows,
    // which then tells both sides once each.
    EXPECT_TRUE(Take().empty()) << "nothing happens between steps";
    Frame();
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(TriggerTest, DestroyingTheZoneNodeReportsExitOnceToTheOtherSide) {
    auto* zone = Zone("zone", {0, 0});
    Mover("mover", {0, 0});
    Frame();
    ASSERT_EQ(Take().size(), 2u);
    Node::Destroy(&zone->node());
    Frame();  // swept at the end of this frame
    Events events = Take();
    // Counts the mover's line alone, which leaves open whether the dying zone hears an exit
    // itself.
    EXPECT_EQ(std::count(events.begin(), events.end(), "mover: exit zone"), 1) << ::testing::PrintToString(events);
    // Two more frames run after the sweep, so a late or repeated event would show up here.
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty()) << "no second exit, no enter with a dead collider";
}

TEST_F(TriggerTest, DeactivatingEndsTheContactAndReactivatingStartsIt) {
    auto* zone = Zone("zone", {0, 0});
    auto* mover = Mover("mover", {0, 0});
    Frame();
    Take();
    mover->node().SetActive(false);
    // No Frame comes between SetActive and this check, so the exit has to be sent from within
    // SetActive. The mover's own log is already off and gets no line.
    EXPECT_EQ(Take(), (Events{"zone: exit mover"})) << "at once, while the mover's own components are off";
    Frame();
    EXPECT_TRUE(Take().empty());
    mover->node().SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"zone: enter mover", "mover: enter zone"}));
    // Here both nodes stay active and only the collider goes, so both logs are still on and both
    // sides hear the exit.
    zone->SetEnabled(false);
    EXPECT_EQ(Take(), (Events{"zone: exit mover", "mover: exit zone"})) << "disabling only the collider";
}

TEST_F(TriggerTest, WhichPairsReport) {
    // A trigger pair needs a Kinematic or Dynamic rigidbody on at least one side.
    struct Case {
        const char* name;
        // When false, type is not read and the mover is a bare collider.
        bool moverHasBody;
        RigidbodyType2D type;
        bool reports;
    };
    const Case cases[] = {
        {"loose against loose", false, RigidbodyType2D::Kinematic, false},
        {"kinematic against loose", true, RigidbodyType2D::Kinematic, true},
        {"dynamic against loose", true, RigidbodyType2D::Dynamic, true},
        {"static body against loose", true, RigidbodyType2D::Static, false},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so that nodes of an earlier case cannot pair with these.
        // Neither node is given a position, so both sit at the origin and overlap from the first
        // step.
        Engine e;
        e.EmplaceSystem<PhysicsSystem>();
        g_events.clear();
        Node* zone = Node::Create("zone");
        zone->AddComponent<TriggerLog>();
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        Node* mover = Node::Create("mover");
        mover->AddComponent<TriggerLog>();
        if (c.moverHasBody) mover->AddComponent<Rigidbody2D>()->bodyType = c.type;
        mover->AddComponent<CircleCollider2D>(0.25f);
        e.Step(1.0f / 60);
        // A reporting pair gives two lines, one enter for each side.
        EXPECT_EQ(g_events.size(), c.reports ? 2u : 0u) << c.name;
    }
}

TEST_F(TriggerTest, TwoMovingBodiesReportEachOther) {
    auto* a = Mover("a", {0, 0});
    // Only a is a trigger; b stays solid, and one trigger is enough for the pair. They start 5
    // apart with radii of 0.25, so the first frame is silent.
    a->isTrigger = true;
    Mover("b", {5, 0});
    Frame();
    a->transform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(Take(), (Events{"a: enter b", "b: enter a"}));
}

TEST_F(TriggerTest, ColliderOnAChildOfTheBodyAlsoTellsTheBodyNode) {
    Zone("zone", {0, 0});
    Node* car = Node::Create("car");
    car->transform().SetPosition({-5, 0, 0});
    car->AddComponent<TriggerLog>();
    car->AddComponent<Rigidbody2D>();
    Node* bumper = Node::Create("bumper", car);
    bumper->AddComponent<TriggerLog>();
    bumper->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f})->offset = {1, 0};
    Frame();
    car->transform().SetPosition({-1.5f, 0, 0});  // the bumper now spans -0.75 .. -0.25, in the zone
    Frame();
    // The zone is told once and hears of the bumper, the node with the collider. The enter goes to
    // the bumper first and then to the car, whose rigidbody carries that collider.
    EXPECT_EQ(Take(), (Events{"zone: enter bumper", "bumper: enter zone", "car: enter zone"}));
}

TEST_F(TriggerTest, TurningIsTriggerOffEndsTheTriggerPair) {
    auto* zone = Zone("zone", {0, 0});
    Mover("mover", {0, 0});
    Frame();
    Take();
    // The shapes still overlap, so the exit comes from the change of kind alone; switching back
    // starts a new pair with its own two enters.
    zone->isTrigger = false;
    Frame();
    EXPECT_EQ(Take(), (Events{"zone: exit mover", "mover: exit zone"}));
    zone->isTrigger = true;
    Frame();
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(TriggerTest, RigidbodyOffTakesItsCollidersOutOfTheWorld) {
    Zone("zone", {0, 0});
    auto* mover = Mover("mover", {0, 0});
    Frame();
    Take();
    auto* rb = mover->GetComponent<Rigidbody2D>();
    // The collider itself stays enabled, yet it leaves both the trigger pairs and the point
    // queries until simulated is set again.
    rb->simulated = false;
    Frame();
    EXPECT_EQ(Take(), (Events{"zone: exit mover", "mover: exit zone"}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "only the zone";
    rb->simulated = true;
    Frame();
    EXPECT_EQ(Take().size(), 2u);
    // Removing the rigidbody leaves a loose collider, which static zones do not report.
    Node::Destroy(rb);
    // Events are drained only after two frames, so the test does not fix in which of them the exit
    // comes.
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Events{"zone: exit mover", "mover: exit zone"}));
    // The query counts the bare collider as well, while the trigger pair needed the body: 2 here
    // against 1 when simulated was off.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u) << "but it is still there for queries";
}

// Destroys or disables other colliders from inside its callbacks.
class Vandal : public Component {
public:
    std::vector<Ref<Node>> victims;
    void OnTriggerEnter2D(Collider2D& other) override {
        g_events.push_back("vandal: enter " + other.name());
        for (auto& v : victims)
            if (Node* n = v.get()) n->SetActive(false);
        victims.clear();
    }
    void OnTriggerExit2D(Collider2D& other) override { g_events.push_back("vandal: exit " + other.name()); }
};

TEST_F(TriggerTest, CallbacksMayDisableCollidersThatHaveEventsPending) {
    // Three zones overlapped at once; the first enter turns the other two off before their own
    // enters go out, so they must neither enter nor exit.
    std::vector<BoxCollider2D*> zones{Zone("z1", {0, 0}), Zone("z2", {0, 0}), Zone("z3", {0, 0})};
    Node* v = Node::Create("vandal");
    v->transform().SetPosition({-10, 0, 0});
    v->AddComponent<Rigidbody2D>();
    v->AddComponent<CircleCollider2D>(0.25f);
    auto* vandal = v->AddComponent<Vandal>();
    Frame();
    // Filled only after the first frame, with the vandal still far away. z1 is left out, so one
    // enter is right only if its event goes out first: had z2 come first, z1's enter would have
    // followed and made two.
    vandal->victims = {&zones[1]->node(), &zones[2]->node()};
    v->transform().SetPosition({0, 0, 0});
    Frame();
    Events events = Take();
    // The zones log their own lines into the same list, so the vandal's lines are picked out by
    // their prefix.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& s) { return s.starts_with("vandal: enter"); }), 1)
        << ::testing::PrintToString(events);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& s) { return s.starts_with("vandal: exit"); }), 0)
        << ::testing::PrintToString(events);
    // One more frame shows that the dropped enters are not delivered late.
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, ShutdownSendsNoExits) {
    {
        Engine e;
        e.EmplaceSystem<PhysicsSystem>();
        Node* zone = Node::Create("zone");
        zone->AddComponent<TriggerLog>();
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        Node* mover = Node::Create("mover");
        mover->AddComponent<TriggerLog>();
        mover->AddComponent<Rigidbody2D>();
        mover->AddComponent<CircleCollider2D>();
        e.Step(1.0f / 60);
        // Cleared as the last thing before e is destroyed, with both colliders still in place, so
        // any line found below was sent during the teardown.
        g_events.clear();
    }
    EXPECT_TRUE(g_events.empty()) << ::testing::PrintToString(g_events);
}

TEST_F(TriggerTest, KinematicVelocityMovesTheNodeExactly) {
    auto* mover = Mover("mover", {0, 0});
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->velocity = {3, -1};
    // Thirty steps of 1/60 make half a second, so (3, -1) moves the node by (1.5, -0.5).
    for (int i = 0; i < 30; ++i) engine.Step(0.5f / 30);
    EXPECT_NEAR(mover->transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, -0.5f, 1e-4f);
    EXPECT_EQ(rb->velocity, (Vec2{3, -1}));
}

// A world of colliders without rigidbodies has nothing to simulate for a long time; the first
// body that comes pairs with them where they are now, in the shape they have now, and moves
// from its first frame.
TEST_F(TriggerTest, ABodyArrivingInAWorldOfStaticCollidersAlonePairsWithThemAsTheyAreNow) {
    auto* zone = Zone("zone", {0, 0});
    auto* other = Zone("other", {10, 0});
    for (int i = 0; i < 120; ++i) {
        zone->transform().SetPosition({0.05f * static_cast<float>(i + 1), 0, 0});     // ends at x = 6
        other->transform().SetPosition({10 - static_cast<float>(i + 1) / 60, 0, 0});  // at x = 8
        Frame();
    }
    EXPECT_TRUE(Take().empty()) << "two colliders without bodies never pair";
    // The zone is at x = 8 with half width 1, so it covers 7 to 9 and misses x = 6.
    EXPECT_FALSE(other->OverlapPoint({6, 1}));
    // Half of 5 is 2.5, and 8 - 2.5 = 5.5. No query follows the change, so the new shape has to be
    // picked up by the steps alone.
    other->size = {5, 2};  // now reaching x = 5.5, unseen by any query
    for (int i = 0; i < 3; ++i) Frame();

    auto* mover = Mover("mover", {6, 3});
    mover->GetComponent<Rigidbody2D>()->velocity = {0, -60};  // one unit a frame, downward
    Frame();
    EXPECT_NEAR(mover->transform().position().y, 2, 1e-4f);
    // At y = 2 the circle's lowest point is 1.75, still above the zones' top edge at 1.
    EXPECT_TRUE(Take().empty());
    Frame();  // at y = 1: the circle reaches into both zones (half height 1)
    Events got = Take();
    // Sorted because the order between the two zones is not part of what is checked.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got,
              (Events{"mover: enter other", "mover: enter zone", "other: enter mover", "zone: enter mover"}));
    other->size = {2, 2};
    // Without a Frame in between, the box is back to 7 to 9 and the point is outside again.
    EXPECT_FALSE(other->OverlapPoint({6, 1})) << "a query sees a change at once";
}

TEST_F(TriggerTest, DynamicBodyStopsAtASolidWallAndReportsTheCollision) {
    Node* wall = Node::Create("wall");
    wall->transform().SetPosition({3, 0, 0});
    auto* wallBox = wall->AddComponent<BoxCollider2D>(Vec2{1, 4});
    auto* mower = Mover("mower", {0, 0}, RigidbodyType2D::Dynamic);
    auto* rb = mower->GetComponent<Rigidbody2D>();
    // Keeps the contact from turning the body.
    rb->freezeRotation = true;
    std::vector<Collision2D> hits, wallHits;
    mower->onCollisionEnter2D.Connect([&](const Collision2D& c) { hits.push_back(c); });
    wallBox->onCollisionEnter2D.Connect([&](const Collision2D& c) { wallHits.push_back(c); });
    rb->velocity = {5, 0};
    // One second at speed 5 would carry the circle 5 units, so it has long met the wall and rested
    // there when the loop ends. A single enter below shows that a lasting contact does not report
    // again.
    for (int i = 0; i < 60; ++i) Frame();
    // The wall's face is at x = 2.5; the circle's radius is 0.25.
    EXPECT_NEAR(mower->transform().position().x, 2.25f, 0.02f);
    EXPECT_NEAR(mower->transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity.x, 0.0f, 0.05f) << "written back after the stop";
    ASSERT_EQ(hits.size(), 1u);
    // Seen from the listener: collider is the one it ran into, otherCollider is its own. The
    // wall's copy has them the other way round and the normal reversed.
    EXPECT_EQ(hits[0].collider, wallBox);
    EXPECT_EQ(hits[0].otherCollider, mower);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f) << "from the wall toward the mower";
    // The other side's velocity minus the listener's own: 0 - 5 gives about -5.
    EXPECT_GT(hits[0].relativeVelocity.x, -5.5f);
    EXPECT_LT(hits[0].relativeVelocity.x, 0.0f) << "the wall comes at the mower";
    ASSERT_EQ(wallHits.size(), 1u);
    EXPECT_EQ(wallHits[0].collider, mower);
    EXPECT_NEAR(wallHits[0].normal.x, 1.0f, 1e-3f);

    // Snapping the node (as the game does after a hit) moves the body; then it drives off.
    std::vector<Collision2D> exits;
    mower->onCollisionExit2D.Connect([&](const Collision2D& c) { exits.push_back(c); });
    // The circle now reaches to x = 1.81, clear of the face at 2.5, so the next step ends the
    // contact. The new velocity has no x part, so x must stay where it was put.
    mower->transform().SetPosition({1.56f, 0, 0});
    rb->velocity = {0, 5};
    Frame();
    EXPECT_NEAR(mower->transform().position().x, 1.56f, 1e-4f);
    EXPECT_GT(mower->transform().position().y, 0.0f);
    EXPECT_EQ(exits.size(), 1u);
}

TEST_F(TriggerTest, KinematicBodyIsNeverPushedByADynamicOne) {
    struct Case {
        float ballMass;
        float maxBallX;  // where the ball's centre may get to
    };
    // A very heavy ball sinks in a little (a Kinematic body weighs a fixed, large amount to the
    // solver), but the post stays exactly where its node says.
    for (Case c : {Case{1, 1.52f}, Case{1e5f, 2.0f}}) {
        // The ball starts at the origin and meets the post when the centres are 0.5 apart, at x =
        // 1.5, after 0.375 of the one second that is run. The lower bound of 1.45 proves that it
        // got there, the upper one that it did not pass through.
        Engine e;
        e.EmplaceSystem<PhysicsSystem>();
        Node* post = Node::Create("post");
        post->transform().SetPosition({2, 0, 0});
        post->AddComponent<Rigidbody2D>();
        post->AddComponent<CircleCollider2D>(0.25f);
        Node* ball = Node::Create("ball");
        auto* rb = ball->AddComponent<Rigidbody2D>();
        rb->bodyType = RigidbodyType2D::Dynamic;
        rb->mass = c.ballMass;
        rb->velocity = {4, 0};
        ball->AddComponent<CircleCollider2D>(0.25f);
        for (int i = 0; i < 60; ++i) e.Step(1.0f / 60);
        // Compared exactly: a nearly unmoved post would not do.
        EXPECT_EQ(post->transform().position(), (Vec3{2, 0, 0})) << "mass " << c.ballMass;
        EXPECT_GT(ball->transform().position().x, 1.45f) << "mass " << c.ballMass;
        EXPECT_LT(ball->transform().position().x, c.maxBallX) << "mass " << c.ballMass;
    }
}

TEST_F(TriggerTest, TeleportedDynamicBodyIsPushedOutInTheSameFrame) {
    Node* wall = Node::Create("wall");
    wall->AddComponent<BoxCollider2D>(Vec2{2, 2});
    auto* ball = Mover("ball", {-5, 0}, RigidbodyType2D::Dynamic);
    Frame();
    ball->transform().SetPosition({-1.1f, 0, 0});  // 0.15 deep into the wall's left face
    Frame();
    // The ball was given no velocity, so a move to the left can only come from the contact pushing
    // it out.
    EXPECT_LT(ball->transform().position().x, -1.1f) << "the contact existed before the step solved";
}

TEST_F(TriggerTest, KinematicBodiesPassThroughSolidsWithoutPushing) {
    Node* wall = Node::Create("wall");
    wall->AddComponent<BoxCollider2D>(Vec2{1, 4});
    auto* mover = Mover("mover", {-3, 0});
    mover->GetComponent<Rigidbody2D>()->velocity = {6, 0};
    // One second at speed 6 leads from x = -3 to 3, straight through the wall around the origin;
    // any push or stop would show in x or y.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(mover->transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-6f);
    EXPECT_EQ(wall->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(TriggerTest, ZeroTimeFramesStillUpdateContacts) {
    Zone("zone", {0, 0});
    auto* mover = Mover("mover", {-5, 0});
    Frame();
    mover->transform().SetPosition({0, 0, 0});
    // Calls the system directly with no time at all, so the enters must come from comparing
    // positions, not from movement over time.
    physics.Simulate(0);  // a paused game: timeScale 0
    EXPECT_EQ(Take().size(), 2u);
}

}  // namespace
