/*
 * Checks the Physics2D point, circle and ray queries, and the colliders they look through, by
 * building small scenes and comparing names, distances and counts. Make creates a node, places it
 * and adds a collider; a static query then has to bring the physics world up to date by itself, so
 * most tests make no Step call between a change and the question. Hits are ordered by depth for
 * overlaps and by distance for rays. The last tests run without a PhysicsSystem, or add it late.
 * Warnings are checked through the captured log, which is shared between tests and so is cleared
 * before use.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"

using namespace brindle;

namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in the order they are declared, so engine must stay above this line.
    // The engine owns the system; this is only a reference to it.
    PhysicsSystem& physics = engine.EmplaceSystem<PhysicsSystem>();

    // Tests count log lines exactly, so messages left by an earlier test would spoil the totals.
    void SetUp() override { Log::ClearCapture(); }

    // The node is placed before the collider is added, so the component starts at its final
    // position. The remaining arguments go to the collider's constructor.
    template <class C, class... A>
    C* Make(const std::string& name, Vec3 position, A&&... args) {
        Node* n = Node::Create(name);
        n->transform().SetPosition(position);
        return n->AddComponent<C>(std::forward<A>(args)...);
    }

    // Turns a miss into "-", so hits and misses can be compared as text and a failure prints what
    // was found.
    static std::string NameAt(Vec2 p, unsigned mask = Physics2D::AllLayers) {
        Collider2D* c = Physics2D::OverlapPoint(p, mask);
        return c ? c->name() : "-";
    }

    // Keeps the order of the query result, so comparing the names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    }
};

TEST_F(PhysicsQueryTest, OverlapPointFindsTheTopmostAmongOverlappingAndSeparateOnes) {
    Make<BoxCollider2D>("back", {0, 0, 5}, Vec2{4, 4});
    Make<BoxCollider2D>("front", {1, 0, -1}, Vec2{2, 2});  // lower z: nearer the viewer
    Make<CircleCollider2D>("apart", {10, 0, 0}, 1.0f);
    struct Case {
        Vec2 point;
        const char* expected;
    };
    // back covers -2 to 2 on both axes; front covers x 0 to 2 and y -1 to 1. So {1, 0} lies in
    // both and the lower z wins, while {-1.5, 1.5} lies in back alone. {10.8, 0.8} is about 1.13
    // from the circle's centre, beyond its radius of 1.
    const Case cases[] = {
        {{1, 0}, "front"},   {{-1.5f, 1.5f}, "back"}, {{10, 0.9f}, "apart"},
        {{2, 1}, "front"},   // on the corner of both: edges count as inside
        {{3, 0}, "-"},       {{10.8f, 0.8f}, "-"},    // just outside the circle, inside its box
        {{-2.01f, 0}, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameAt(c.point), c.expected) << c.point.x << "," << c.point.y;
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 0})), (std::vector<std::string>{"front", "back"}));
}

TEST_F(PhysicsQueryTest, EqualDepthGoesToTheMostRecentlyCreated) {
    Make<BoxCollider2D>("first", {0, 0, 0});
    Make<BoxCollider2D>("second", {0, 0, 0});
    Make<BoxCollider2D>("third", {0, 0, 0});
    // With equal z, the newest collider comes first.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(PhysicsQueryTest, InactiveNodesAndDisabledCollidersAreNotHit) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    child->AddComponent<CircleCollider2D>(1.0f);
    child->transform().SetPosition({5, 0, 0});
    ASSERT_EQ(NameAt({0, 0}), "box");
    ASSERT_EQ(NameAt({5, 0}), "child");

    // One collider is switched off by itself and the other through its parent node; both routes
    // must hide it from queries and be reversible.
    box->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "-");
    EXPECT_EQ(NameAt({5, 0}), "-") << "a collider under an inactive parent is gone too";
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    // A disabled collider reports invalid bounds, not the last box it had.
    EXPECT_FALSE(box->bounds().valid);

    box->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(NameAt({0, 0}), "box");
    EXPECT_EQ(NameAt({5, 0}), "child");
}

TEST_F(PhysicsQueryTest, MovedNodeIsHitAtItsNewPlaceInTheSameFrame) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
    // The step first settles the collider at its old place, so the hit below can only come from
    // the query picking up the move.
    engine.Step(1.0f / 60);
    box->transform().SetPosition({20, 5, 0});
    EXPECT_EQ(NameAt({20, 5}), "box") << "no frame has passed since the move";
    EXPECT_EQ(NameAt({0, 0}), "-");
    // A parent's move carries the child collider with it.
    Node* parent = Node::Create("parent");
    box->node().SetParent(parent, true);
    // The parent stood at the origin, so the box was still at {20, 5}; moving the parent by -3
    // puts it at x = 17.
    parent->transform().SetPosition({-3, 0, 0});
    EXPECT_EQ(NameAt({17, 5}), "box");
    EXPECT_TRUE(box->OverlapPoint({17, 5}));
}

TEST_F(PhysicsQueryTest, RotatedAndScaledBoxIsHitWhereItIsDrawn) {
    // A 2 x 1 box turned 90 degrees and scaled 3 along its own x: 6 tall and 1 wide in the world.
    auto* box = Make<BoxCollider2D>("box", {10, 10, 0}, Vec2{2, 1});
    box->transform().SetLocalRotation(90);
    box->transform().SetLocalScale(Vec3{3, 1, 1});
    struct Case {
        Vec2 point;
        bool hit;
    };
    // The box covers x 9.5 to 10.5 and y 7 to 13. {12.5, 10} would be a hit if the scale were
    // applied without the turn.
    const Case cases[] = {{{10, 12.9f}, true}, {{10, 7.1f}, true}, {{10.45f, 10}, true}, {{10, 13.2f}, false},
                          {{10.6f, 10}, false}, {{12.5f, 10}, false}};
    for (const Case& c : cases) EXPECT_EQ(NameAt(c.point) == "box", c.hit) << c.point.x << "," << c.point.y;
    Bounds b = box->bounds();
    ASSERT_TRUE(b.valid);
    EXPECT_NEAR(b.min.x, 9.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, 13.0f, 1e-4f);

    // A later change of scale rebuilds the shape: now 2 wide along the world x.
    box->transform().SetLocalScale(Vec3{3, 4, 1});
    // The local y side is now 1 * 4 = 4 long and lies along the world x, so the box reaches from 8
    // to 12. The height of 6 is unchanged.
    EXPECT_EQ(NameAt({11.9f, 10}), "box");
    EXPECT_EQ(NameAt({10, 12.9f}), "box");
}

TEST_F(PhysicsQueryTest, OffsetTurnsWithTheNode) {
    auto* c = Make<CircleCollider2D>("c", {0, 0, 0}, 0.5f);
    // The offset is in the node's own space, so a turn of 90 degrees carries {2, 0} to {0, 2}.
    // With a radius of 0.5 the circle no longer reaches the node's own position.
    c->offset = {2, 0};
    c->transform().SetLocalRotation(90);
    EXPECT_EQ(NameAt({0, 2}), "c");
    EXPECT_EQ(NameAt({2, 0}), "-");
    EXPECT_EQ(NameAt({0, 0}), "-");
}

TEST_F(PhysicsQueryTest, CircleUnderUnevenScaleStaysRoundWithTheLargerScale) {
    auto* c = Make<CircleCollider2D>("c", {0, 0, 0}, 1.0f);
    // The radius becomes 1 * 3 = 3 on both axes. {2.2, 2.2} is about 3.11 from the centre, so it
    // would be inside a square of that size but is outside the circle.
    c->transform().SetLocalScale(Vec3{1, 3, 1});
    EXPECT_EQ(NameAt({2.9f, 0}), "c");
    EXPECT_EQ(NameAt({0, 2.9f}), "c");
    EXPECT_EQ(NameAt({2.2f, 2.2f}), "-");
}

TEST_F(PhysicsQueryTest, ShapeChangesAreSeenWithoutAMove) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0}, Vec2{1, 1});
    EXPECT_EQ(NameAt({1.5f, 0}), "-");
    // size and radius are plain fields with no setter to announce a change, so the next query has
    // to notice the new value itself. The half width goes from 0.5 to 2, which takes in x = 1.5.
    box->size = {4, 1};
    EXPECT_EQ(NameAt({1.5f, 0}), "box");
    auto* circle = Make<CircleCollider2D>("circle", {10, 0, 0}, 0.5f);
    circle->radius = 2;
    EXPECT_EQ(NameAt({11.5f, 0}), "circle");
}

// Colliders that did not move are not rebuilt, yet every change of what one is made of is
// seen at the next query: a grandparent moved after the collider was last synced, its offset,
// its polygon's corners, its trigger flag.
TEST_F(PhysicsQueryTest, EveryChangeOfAColliderIsSeenAtTheNextQuery) {
    Node* grand = Node::Create("grand");
    Node* mid = Node::Create("mid", grand);
    Node* n = Node::Create("poly", mid);
    auto* poly = n->AddComponent<PolygonCollider2D>();
    engine.Step(1.0f / 60);
    ASSERT_EQ(NameAt({0, 0}), "poly");
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 hit, miss;
    };
    // The changes add up, each starting from the state the last one left. The centre goes to {5,
    // 0}, then {5, 3}; the new corners then span x 3 to 7 and y 2.5 to 3.5. Raising the third
    // corner to {2, 4} puts it at {7, 7} in the world, which brings in {6.8, 5.5}.
    const Case cases[] = {
        {"grandparent moves",
         [&] {
             grand->transform().SetPosition({5, 0, 0});
         },
         {5, 0},
         {0, 0}},
        {"offset",
         [&] {
             poly->offset = {0, 3};
         },
         {5, 3},
         {5, 0}},
        {"corners",
         [&] {
             poly->points = {{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
         },
         {6.5f, 3},
         {5, 0}},
        {"a corner moved alone",
         [&] {
             poly->points[2] = {2, 4};
         },
         {6.8f, 5.5f},
         {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stepping before the change leaves the collider in sync, so a missed change would show as
        // a stale answer in the two checks below.
        engine.Step(1.0f / 60);
        c.change();
        EXPECT_EQ(NameAt(c.hit), "poly");
        EXPECT_EQ(NameAt(c.miss), "-");
    }
    // {5, 3} is still inside the polygon, so a miss here can only come from the new trigger flag.
    physics.queriesHitTriggers = false;
    poly->isTrigger = true;
    EXPECT_EQ(NameAt({5, 3}), "-") << "a trigger now, which queries skip";
}

TEST_F(PhysicsQueryTest, ColliderScaledToNothingIsAbsentAndComesBack) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
    box->transform().SetLocalScale(0.0f);  // a pop-in animation starts here
    EXPECT_EQ(NameAt({0, 0}), "-");
    // A whole frame passes at zero scale, so the shape has to be rebuilt from nothing, not merely
    // kept from before.
    engine.Step(1.0f / 60);
    box->transform().SetLocalScale(1.0f);
    EXPECT_EQ(NameAt({0.4f, 0.4f}), "box");
    EXPECT_EQ(Log::Count("takes no part in physics"), 0) << "scaling to nothing is normal, not a fault";
}

TEST_F(PhysicsQueryTest, BadShapesAreLeftOutWithAWarning) {
    // A circle of no radius and three corners on one line enclose no area. "after" shares the
    // first one's place to show that a rejected shape does not hide others from the query.
    Make<CircleCollider2D>("flat", {0, 0, 0}, 0.0f);
    Make<PolygonCollider2D>("line", {5, 0, 0}, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
    Make<BoxCollider2D>("after", {0, 0, 1});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"after"}));
    EXPECT_EQ(NameAt({6, 0}), "-");
    // One warning for each bad collider, although two queries have run by now.
    EXPECT_EQ(Log::Count("takes no part in physics"), 2);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Log::Count("takes no part in physics"), 2) << "warned once, not every frame";
}

TEST_F(PhysicsQueryTest, PolygonsOfAnyShapeAndWinding) {
    // An L (concave), clockwise.
    Make<PolygonCollider2D>("ell", {0, 0, 0},
                            std::vector<Vec2>{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    // Twelve corners: more than one Box2D polygon holds.
    std::vector<Vec2> round;
    // Box2D polygons hold at most eight corners by default, so this ring has to be split into
    // several fixtures while still acting as one collider.
    for (int i = 0; i < 12; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 12;
        round.push_back({std::cos(t), std::sin(t)});
    }
    Make<PolygonCollider2D>("round", {10, 0, 0}, round);
    struct Case {
        Vec2 point;
        const char* expected;
    };
    // {1.5, 1.5} is in the notch of the L. It lies right on the edge of the convex hull, so a
    // shape that was merely wrapped in its hull would be hit there.
    const Case cases[] = {{{0.5f, 1.5f}, "ell"}, {{1.5f, 0.5f}, "ell"},   {{1.5f, 1.5f}, "-"},
                          {{10.9f, 0}, "round"}, {{10, -0.9f}, "round"}, {{10.8f, 0.8f}, "-"}};
    for (const Case& c : cases) EXPECT_EQ(NameAt(c.point), c.expected) << c.point.x << "," << c.point.y;
    // The inner seams of the split L are not surfaces a ray can hit.
    auto hits = Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 5);
    // The ray enters at x = 0 after a distance of 1 and runs through the whole foot of the L, yet
    // the collider is reported once, not once for each piece.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, SelfCrossingPolygonFallsBackToItsHullWithAWarning) {
    // In this order the outline crosses at {1, 1} and forms two triangles, left and right. {1,
    // 0.2} is in the gap below the crossing, outside both but inside the hull, so a hit proves the
    // fallback.
    Make<PolygonCollider2D>("bowtie", {0, 0, 0}, std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(NameAt({1, 0.2f}), "bowtie");
    EXPECT_TRUE(Log::Contains("crosses itself"));
}

TEST_F(PhysicsQueryTest, LayerMasksFilterEveryQuery) {
    auto* ground = Make<BoxCollider2D>("ground", {0, 0, 0}, Vec2{2, 2});
    auto* house = Make<BoxCollider2D>("house", {0, 0, -1}, Vec2{2, 2});
    ground->node().SetLayer(3);
    house->node().SetLayer(8);
    // Bit n of a mask stands for layer n.
    const unsigned groundOnly = 1u << 3, houseOnly = 1u << 8, neither = 1u << 5;
    EXPECT_EQ(NameAt({0, 0}), "house");
    // house lies in front, so the mask has to be applied before the topmost collider is picked;
    // otherwise this would find nothing.
    EXPECT_EQ(NameAt({0, 0}, groundOnly), "ground");
    EXPECT_EQ(NameAt({0, 0}, neither), "-");
    // The circle reaches left to x = 0.5 and the boxes end at 1, so it touches both and only the
    // mask leaves ground out.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3, 0}, 2.5f, houseOnly)), (std::vector<std::string>{"house"}));
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 10, groundOnly).collider, ground);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 10, neither));
    // A layer outside 0..31 matches only the all-layers mask.
    house->node().SetLayer(40);
    EXPECT_EQ(NameAt({0, 0}), "house");
    // Layer 40 has no bit in the mask, so a mask with even one layer removed no longer matches
    // house. ground is on the removed layer, so nothing is left.
    EXPECT_EQ(NameAt({0, 0}, ~0u & ~groundOnly), "-");
}

TEST_F(PhysicsQueryTest, OverlapCircleFindsEverythingTouchingAndNonAllocTruncates) {
    Make<BoxCollider2D>("near", {2, 0, 0}, Vec2{1, 1});    // its left edge is at 1.5
    Make<CircleCollider2D>("touching", {0, 3, 0}, 1.0f);  // 2 away from the centre: just touching
    Make<BoxCollider2D>("far", {5, 5, 0});
    // Equal depth again puts the newer collider first, whatever its distance from the centre.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2.0f)), (std::vector<std::string>{"touching", "near"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f), nullptr);
    std::array<Collider2D*, 1> one{};
    // The return value is the number written, not the number found: two colliders match, but the
    // buffer has room for one.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 2.0f, one), 1);
    EXPECT_NE(one[0], nullptr);
    std::array<Collider2D*, 8> many{};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 2.0f, many), 2);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, -1.0f, many), 0) << "a negative radius is a point";
}

TEST_F(PhysicsQueryTest, RaycastAllIsSortedByDistanceWithExactHits) {
    // Made out of order on purpose.
    Make<BoxCollider2D>("third", {9, 0, 0}, Vec2{2, 2});
    Make<CircleCollider2D>("first", {3, 0, 0}, 1.0f);
    Make<BoxCollider2D>("second", {6, 0, 0}, Vec2{1, 4});
    Make<BoxCollider2D>("aside", {6, 5, 0});
    // Distance is measured in world units, not in lengths of the direction vector, so {2, 0} gives
    // the same distances as {1, 0}.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);  // the direction need not be unit length
    ASSERT_EQ(hits.size(), 3u);
    const char* names[] = {"first", "second", "third"};
    // Each is the centre minus the half width: 3 - 1, 6 - 0.5 and 9 - 1. The fractions divide by
    // the ray length of 20.
    const float distances[] = {2.0f, 5.5f, 8.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[i].collider->name(), names[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f);
        EXPECT_NEAR(hits[i].fraction, distances[i] / 20, 1e-5f);
        EXPECT_NEAR(hits[i].point.x, distances[i], 1e-4f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
    }
    RaycastHit2D nearest = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest.collider->name(), "first");
    EXPECT_NEAR(nearest.distance, 2.0f, 1e-4f);
    // The second collider begins at 5.5, just past the end of this ray.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f).size(), 1u) << "the distance limits the ray";
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {-1, 0}).size(), 0u);
    std::array<RaycastHit2D, 2> two;
    // Three colliders are in the way but there are two slots; the nearest two must be kept,
    // whatever order the world visits them in.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, two), 2);
    EXPECT_EQ(two[1].collider->name(), "second");
}

TEST_F(PhysicsQueryTest, RaysStartingInsideAndRaysOfNoLength) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0}, Vec2{2, 2});
    Make<BoxCollider2D>("next", {5, 0, 0});
    // A ray of zero length (or no direction) at a point is a point query.
    std::array<RaycastHit2D, 32> buffer;
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0.5f, 0.5f}, {0, 0}, buffer), 1);
    EXPECT_EQ(buffer[0].collider, box);
    EXPECT_EQ(buffer[0].distance, 0.0f);
    EXPECT_EQ(buffer[0].point, (Vec2{0.5f, 0.5f}));
    // A length of 0 with a valid direction is treated like no direction at all.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {1, 0}, 0).collider, box);

    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0})) << "facing back along the ray";
    // With this off, the collider that holds the start point is skipped, and the ray goes on to
    // the next one. The point-like ray further down then has nothing left to find.
    Physics2D::SetQueriesStartInColliders(false);
    hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->name(), "next");
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {0, 0}));
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessTurnedOff) {
    auto* trigger = Make<BoxCollider2D>("trigger", {0, 0, -1});
    trigger->isTrigger = true;
    Make<BoxCollider2D>("solid", {0, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "trigger");
    // Both boxes have the same left face, so the ray meets them at equal distance. The trigger is
    // expected because of its lower z, though it was created first.
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, trigger);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::queriesHitTriggers());
    EXPECT_EQ(NameAt({0, 0}), "solid");
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider->name(), "solid");
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"solid"}));
    EXPECT_TRUE(trigger->OverlapPoint({0, 0})) << "a collider's own test ignores the setting";
}

TEST_F(PhysicsQueryTest, NonFiniteInputFindsNothing) {
    Make<BoxCollider2D>("box", {0, 0, 0});
    // Comparisons with NaN are false, so such values can slip past ordinary range checks. Each
    // query must answer with an empty result.
    EXPECT_EQ(Physics2D::OverlapPoint({NAN, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, NAN).empty());
    EXPECT_FALSE(Physics2D::Raycast({0, NAN}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, NAN));
    // A far-away origin rounds a short ray to nothing; that must not reach Box2D as a ray.
    EXPECT_FALSE(Physics2D::Raycast({1e30f, 0}, {1, 0}, 1));
}

TEST_F(PhysicsQueryTest, NodeWithNonFiniteTransformIsLeftOut) {
    auto* box = Make<BoxCollider2D>("box", {0, 0, 0});
    box->transform().SetPosition({NAN, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "-");
    EXPECT_TRUE(Log::Contains("non-finite transform"));
    // Being left out is not permanent: a finite position brings the collider back at the next
    // query.
    box->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "box");
}

TEST_F(PhysicsQueryTest, DestroyedColliderLeavesNothingBehind) {
    auto* a = Make<BoxCollider2D>("a", {0, 0, 0});
    Make<CircleCollider2D>("b", {3, 0, 0});
    engine.Step(1.0f / 60);
    EXPECT_EQ(physics.bodyCount(), 2);
    // Destroy only marks the node; it is removed during the next step, so the counts are read
    // after that. Both body and fixture must go, or later queries could reach a collider that no
    // longer exists.
    Node::Destroy(&a->node());
    engine.Step(1.0f / 60);
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_EQ(physics.fixtureCount(), 1);
    EXPECT_EQ(NameAt({0, 0}), "-");
}

TEST_F(PhysicsQueryTest, BoundsFollowTheWorldShape) {
    auto* c = Make<CircleCollider2D>("c", {4, 4, 0}, 1.0f);
    c->offset = {1, 0};
    c->transform().SetLocalScale(2.0f);
    Bounds b = c->bounds();
    ASSERT_TRUE(b.valid);
    // The offset is scaled too: 4 + 1 * 2 = 6. The width is the doubled radius of 2 taken twice,
    // which gives 4.
    EXPECT_NEAR(b.center().x, 6, 1e-5f);
    EXPECT_NEAR(b.size().x, 4, 1e-5f);
}

TEST(PhysicsWithoutSystemTest, QueriesWarnAndFindNothing) {
    Engine engine;
    Log::ClearCapture();
    Node* n = Node::Create("box");
    auto* box = n->AddComponent<BoxCollider2D>();
    // The static queries need a PhysicsSystem in the engine. Without one they log a warning and
    // return an empty result instead of failing.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::RaycastAll({-5, 0}, {1, 0}).empty());
    EXPECT_TRUE(Log::Contains("no PhysicsSystem"));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    EXPECT_TRUE(box->bounds().valid) << "bounds come from the shape alone";
}

TEST(PhysicsWithoutSystemTest, SystemAddedLaterPicksUpEnabledColliders) {
    Engine engine;
    Node* n = Node::Create("early");
    n->AddComponent<BoxCollider2D>();
    Node* off = Node::Create("off");
    off->AddComponent<BoxCollider2D>()->SetEnabled(false);
    // The system has to adopt colliders that were enabled before it existed. "off" is in the same
    // place and newer, so it would win the tie if disabled colliders were taken in as well.
    engine.EmplaceSystem<PhysicsSystem>();
    Collider2D* hit = Physics2D::OverlapPoint({0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "early");
}

}  // namespace
