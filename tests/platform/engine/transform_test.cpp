/*
 * Tests how a node's local placement and its ancestors combine into a world placement, and how the
 * reverse works when a world placement is set or a node changes parent. Most cases hang a child
 * under the parent from MakeParent, whose position, quarter turn and double scale each leave a
 * visible mark on the result. Rotations are in degrees, counter-clockwise, and act in the x-y
 * plane, while z is a plain offset.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

using namespace brindle;

namespace {

// Sines and cosines in float do not give exact results even for a quarter turn, so values are
// compared within this margin.
constexpr float kEps = 1e-4f;

// The vector is evaluated once, into v_, however many components are checked. The do/while makes
// the macro a single statement, so it also works as the body of an if or a loop.
#define EXPECT_VEC2_NEAR(v, ex, ey)    \
    do {                               \
        const Vec2 v_ = (v);           \
        EXPECT_NEAR(v_.x, (ex), kEps); \
        EXPECT_NEAR(v_.y, (ey), kEps); \
    } while (0)
#define EXPECT_VEC3_NEAR(v, ex, ey, ez) \
    do {                                \
        const Vec3 v_ = (v);            \
        EXPECT_NEAR(v_.x, (ex), kEps);  \
        EXPECT_NEAR(v_.y, (ey), kEps);  \
        EXPECT_NEAR(v_.z, (ez), kEps);  \
    } while (0)

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // A parent at (10, 0, 1), turned a quarter to the left and twice as large.
    Node* MakeParent() {
        Node* p = Node::Create("parent");
        p->transform().SetLocalPosition({10, 0, 1});
        p->transform().SetLocalRotation(90);
        p->transform().SetLocalScale(2);
        return p;
    }
};

TEST_F(TransformTest, AChildIsPlacedScaledThenTurnedThenMovedByItsParent) {
    Node* parent = MakeParent();
    Node* child = Node::Create("child", parent);
    child->transform().SetLocalPosition({1, 0, 0.5f});
    child->transform().SetLocalRotation(30);
    child->transform().SetLocalScale(Vec3{3, 0.5f, 1});
    Transform& t = child->transform();
    // The local (1, 0) doubles to (2, 0), turns to (0, 2) and moves to (10, 2). Depth is added
    // without the scale: 1 + 0.5 = 1.5.
    EXPECT_VEC3_NEAR(t.position(), 10, 2, 1.5f);
    EXPECT_NEAR(t.rotation(), 120, kEps);
    // Scales multiply per axis: 3 * 2, 0.5 * 2 and 1 * 2.
    EXPECT_VEC3_NEAR(t.lossyScale(), 6, 1, 2);
    // The point is 6 units from the child's origin (10, 2), in the direction of 120 degrees, whose
    // cosine is -sin 30 and whose sine is cos 30. That gives about (7, 7.2).
    EXPECT_VEC2_NEAR(t.TransformPoint({1, 0}), 10 - 6 * std::sin(30 * kDeg2Rad),
                     2 + 6 * std::cos(30 * kDeg2Rad));
    // A vector is turned and scaled but not moved, so the child's position has no part in the
    // result.
    EXPECT_VEC2_NEAR(t.TransformVector({0, 1}), -std::cos(30 * kDeg2Rad), -std::sin(30 * kDeg2Rad));
    for (Vec2 world : {Vec2{0, 0}, Vec2{3, -7}, Vec2{10, 2}}) {
        const Vec2 back = t.TransformPoint(t.InverseTransformPoint(world));
        EXPECT_VEC2_NEAR(back, world.x, world.y);
    }
    EXPECT_VEC2_NEAR(t.InverseTransformPoint({10, 2}), 0, 0);
}

TEST_F(TransformTest, SettingTheWorldPlacementWritesTheMatchingLocalOne) {
    Node* parent = MakeParent();
    Node* child = Node::Create("child", parent);
    Transform& t = child->transform();
    t.SetPosition({4, 6, 3});
    EXPECT_VEC3_NEAR(t.position(), 4, 6, 3);
    EXPECT_VEC3_NEAR(t.localPosition(), 3, 3, 2);  // (6 up, 6 left) of the parent, halved and turned back
    t.SetRotation(45);
    EXPECT_NEAR(t.rotation(), 45, kEps);
    // The parent already contributes 90 degrees, so 45 in the world is 45 - 90 = -45 locally.
    EXPECT_NEAR(t.localRotation(), -45, kEps);
    t.Translate({1, 0, 0});
    // The step is taken in the parent's space, not along the child's own turned axis: one unit of
    // the parent's x is two units up in the world, so y goes from 6 to 8.
    EXPECT_VEC3_NEAR(t.position(), 4, 8, 3);
    t.Rotate(10);
    EXPECT_NEAR(t.rotation(), 55, kEps);
}

TEST_F(TransformTest, TheCachedWorldPlacementFollowsEveryAncestor) {
    Node* grand = Node::Create("grand");
    Node* parent = Node::Create("parent", grand);
    Node* child = Node::Create("child", parent);
    child->transform().SetLocalPosition({1, 0});
    EXPECT_VEC3_NEAR(child->transform().position(), 1, 0, 0);  // cached from here on
    // Read after position() has filled the cache, so a later difference can only come from a
    // change further up.
    const uint64_t before = child->transform().version();

    grand->transform().SetLocalPosition({0, 5});
    EXPECT_VEC3_NEAR(child->transform().position(), 1, 5, 0);
    EXPECT_NE(child->transform().version(), before) << "a grandparent's move is the child's too";

    // A parent moved twice before anyone reads it, and its child moved in between.
    parent->transform().SetLocalPosition({2, 0});
    child->transform().SetLocalPosition({0, 1});
    parent->transform().SetLocalRotation(180);
    // The child's (0, 1) turns to (0, -1) under the parent, moves by (2, 0) and then by the
    // grandparent's (0, 5), giving (2, 4). Stale marks set several times between reads must not
    // hide the last change.
    EXPECT_VEC3_NEAR(child->transform().position(), 2, 4, 0);
    grand->transform().SetLocalScale(2);
    // Doubling the grandparent scales the whole (2, -1) offset to (4, -2) before its own (0, 5) is
    // added.
    EXPECT_VEC3_NEAR(child->transform().position(), 4, 3, 0);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    Node* parent = MakeParent();
    Node* a = Node::Create("a");
    a->transform().SetLocalPosition({4, 6, 3});
    a->transform().SetLocalRotation(45);
    a->transform().SetLocalScale(4);
    a->SetParent(parent, true);
    EXPECT_VEC3_NEAR(a->transform().position(), 4, 6, 3);
    EXPECT_NEAR(a->transform().rotation(), 45, kEps);
    EXPECT_VEC3_NEAR(a->transform().lossyScale(), 4, 4, 4);
    // To keep the world scale of 4 under a parent scaled by 2, the local scale has to become 4 / 2
    // = 2.
    EXPECT_VEC3_NEAR(a->transform().localScale(), 2, 2, 2);

    Node* b = Node::Create("b");
    b->transform().SetLocalPosition({1, 0, 0});
    b->SetParent(parent, false);
    EXPECT_VEC3_NEAR(b->transform().localPosition(), 1, 0, 0);
    // With the local placement kept, the world one jumps: (1, 0) becomes (0, 2) under the parent,
    // and its z of 1 is added.
    EXPECT_VEC3_NEAR(b->transform().position(), 10, 2, 1);

    // Back to the scene's root: the world placement is the local one again.
    a->SetParent(nullptr, true);
    EXPECT_VEC3_NEAR(a->transform().localPosition(), 4, 6, 3);
    EXPECT_NEAR(a->transform().localRotation(), 45, kEps);
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, AParentScaledToNothingLeavesNoNaNBehind) {
    Node* parent = Node::Create("parent");
    parent->transform().SetLocalPosition({2, 3});
    parent->transform().SetLocalScale(0);
    Node* child = Node::Create("child");
    child->transform().SetLocalPosition({5, 5});
    // Keeping the world placement means dividing by the parent's scale, which is zero here.
    // SetPosition and InverseTransformPoint meet the same division.
    child->SetParent(parent, true);
    child->transform().SetPosition({7, 7});
    for (float f : {child->transform().localPosition().x, child->transform().localPosition().y,
                    child->transform().localScale().x, child->transform().position().x,
                    child->transform().InverseTransformPoint({1, 1}).x})
        EXPECT_TRUE(std::isfinite(f));
    // Everything under it sits on its origin.
    EXPECT_VEC3_NEAR(child->transform().position(), 2, 3, 0);
}

TEST_F(TransformTest, ChildrenAreListedInOrder) {
    Node* parent = Node::Create("parent");
    Node* a = Node::Create("a", parent);
    Node* b = Node::Create("b", parent);
    Transform& t = parent->transform();
    ASSERT_EQ(t.childCount(), 2);
    EXPECT_EQ(&t.GetChild(0)->node(), a);
    EXPECT_EQ(&t.GetChild(1)->node(), b);
    EXPECT_EQ(a->transform().parent(), &t);
    // Detaches through the transform instead of the node; the parent's list must shrink all the
    // same.
    b->transform().SetParent(nullptr);
    EXPECT_EQ(t.childCount(), 1);
}

}  // namespace
