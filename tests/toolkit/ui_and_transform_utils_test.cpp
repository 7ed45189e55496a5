/*
 * Checks whether the pointer counts as being over the interface, and the helpers that measure or
 * clear the nodes below a node. The interface tests feed pointer states straight to the event
 * system and ask after each one, because a press is remembered from one state to the next. The
 * transform tests build small trees of sprites whose world boxes can be worked out by hand. Both
 * groups include the empty case, where there is no interface, no renderer or no node.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/utils/transform_utils.h"
#include "toolkit/utils/ui_utils.h"

using namespace VAdiva::Modules::Utils;
using brindle::Node;
using brindle::Vec2;
using brindle::Vec3;

namespace {

class UIUtilsTest : public ::testing::Test {
protected:
    brindle::Engine engine;
    brindle::EventSystem& events = engine.EmplaceSystem<brindle::EventSystem>();
    void SetUp() override {
        brindle::Screen::SetSize(1080, 1920);
        brindle::ActivationBatch batch;
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<brindle::Canvas>();
        panel = Node::Create("Panel", canvas);
        auto* rt = panel->AddComponent<brindle::RectTransform>();
        rt->sizeDelta = {200, 200};  // around the screen's centre (540, 960)
        panel->AddComponent<brindle::Image>();
    }
    // Passes on one frame of pointer input. A press is down and held in its first frame, held
    // while it lasts, and up alone in the frame it ends; the calls have to keep that order.
    void Pointer(Vec2 at, bool down, bool held, bool up) {
        brindle::PointerState s;
        s.position = at;
        s.down = down;
        s.held = held;
        s.up = up;
        events.Process(s);
    }
    Node* panel = nullptr;
};

TEST_F(UIUtilsTest, OverTheUiOnlyWherePanelsAre) {
    Pointer({540, 960}, false, false, false);
    EXPECT_TRUE(UIUtils::IsPointerOverUI());
    Pointer({50, 50}, false, false, false);
    EXPECT_FALSE(UIUtils::IsPointerOverUI());
    // Same point as the first check, so the changed answer comes from the hidden panel alone.
    panel->SetActive(false);
    Pointer({540, 960}, false, false, false);
    EXPECT_FALSE(UIUtils::IsPointerOverUI());
}

TEST_F(UIUtilsTest, PressThatBeganOnTheUiStaysTheUisWhileItMovesOff) {
    // The press begins on the panel, then moves to a spot with no interface below it. Ownership is
    // decided by where it began and is given up one frame after the release.
    Pointer({540, 960}, true, true, false);
    Pointer({50, 50}, false, true, false);
    EXPECT_TRUE(UIUtils::IsPointerOverUI());
    Pointer({50, 50}, false, false, true);
    EXPECT_TRUE(UIUtils::IsPointerOverUI()) << "through the frame the press ends in";
    Pointer({50, 50}, false, false, false);
    EXPECT_FALSE(UIUtils::IsPointerOverUI());
}

TEST(UIUtilsWithoutUi, NothingIsUi) {
    // This engine gets no event system, and the question must still be answered with false.
    brindle::Engine engine;
    EXPECT_FALSE(UIUtils::IsPointerOverUI());
}

class TransformUtilsTest : public ::testing::Test {
protected:
    brindle::Engine engine;
    // 100 x 200 pixels at 100 pixels a unit: 1 x 2 units, centred on its node.
    brindle::SpriteRef sprite =
        brindle::Sprite::Whole("box", std::make_shared<brindle::Texture>("box", 100, 200));
    // Returns the renderer so that the caller can add it and place its node in one expression.
    brindle::SpriteRenderer* AddRenderer(Node* n) {
        auto* r = n->AddComponent<brindle::SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
};

TEST_F(TransformUtilsTest, BoundsSpanEveryActiveRendererBelow) {
    Node* root = Node::Create("root");
    root->transform().SetPosition({10, 0, 0});
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", a);
    Node* hidden = Node::Create("hidden", root);
    AddRenderer(a)->transform().SetLocalPosition({-2, 0, 0});
    AddRenderer(b)->transform().SetLocalPosition({4, 1, 0});  // under a: world (12, 1)
    AddRenderer(hidden)->transform().SetLocalPosition({50, 50, 0});
    // Left active, it would stand at (60, 50) and stretch the box to 60.5 in x and 51 in y.
    hidden->SetActive(false);

    // Sprites are 1 x 2 units. The first, at (8, 0), covers x 7.5 to 8.5 and y -1 to 1; the
    // second, at (12, 1), covers x 11.5 to 12.5 and y 0 to 2. Joined they give 7.5 to 12.5 and -1
    // to 2, with the centre at (10, 0.5).
    brindle::Bounds bounds = TransformUtils::GetBounds(root);
    ASSERT_TRUE(bounds.valid);
    EXPECT_NEAR(bounds.min.x, 7.5f, 1e-4f);
    EXPECT_NEAR(bounds.min.y, -1, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 12.5f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 2, 1e-4f);
    Vec3 center = TransformUtils::GetCenterWorldPointByRenderers(root);
    EXPECT_NEAR(center.x, 10, 1e-4f);
    EXPECT_NEAR(center.y, 0.5f, 1e-4f);
}

TEST_F(TransformUtilsTest, NothingToSpan) {
    Node* root = Node::Create("root");
    root->transform().SetPosition({3, 4, 2});
    Node::Create("child", root);
    brindle::Bounds bounds = TransformUtils::GetBounds(root);
    EXPECT_FALSE(bounds.valid);
    EXPECT_EQ(bounds.size(), (Vec2{0, 0}));
    EXPECT_EQ(bounds.center(), (Vec2{0, 0}));
    // Invalid bounds report (0, 0) as their centre, so the helper has to notice them and fall back
    // to the node's position.
    EXPECT_EQ(TransformUtils::GetCenterWorldPointByRenderers(root), (Vec3{3, 4, 2}));
    // A renderer without a sprite draws nothing.
    root->AddComponent<brindle::SpriteRenderer>();
    EXPECT_FALSE(TransformUtils::GetBounds(root).valid);
    EXPECT_FALSE(TransformUtils::GetBounds(nullptr).valid);
}

TEST_F(TransformUtilsTest, DestroyChildrenKeepsTheNode) {
    Node* root = Node::Create("root");
    brindle::Ref<Node> a = Node::Create("a", root);
    brindle::Ref<Node> b = Node::Create("b", root);
    brindle::Ref<Node> grandchild = Node::Create("c", a.get());
    TransformUtils::DestroyChildren(root);
    // Destroyed children stop counting as alive at once; the references are checked for being
    // empty after the next step.
    EXPECT_FALSE(a.alive());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // Goes with its parent, though the call was given just the root.
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(root->childCount(), 0);
    TransformUtils::DestroyChildren(root);  // nothing left: harmless
    TransformUtils::DestroyChildren(nullptr);
}

}  // namespace
