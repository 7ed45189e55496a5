// The skeleton components in a running engine: started in one line, drawn in the world and on
// a canvas, and silent once destroyed, whatever a callback or a frame does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "anim_fixture.h"
#include "platform/anim/rig_library.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "support/temp_dir.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

constexpr float kDt = 1.0f / 64;

// Screen 1000 x 1000; a camera of orthographic size 5 at the origin gives 100 pixels a unit.
class SkeletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Screen::SetSize(1000, 1000);
        std::ofstream(dir.file("test.json")) << kTestRig;
        RigLibrary::Get()->SetFolder(dir.path());
        Node* cam = Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    void Run(float secs) {
        for (int i = 0; i < static_cast<int>(secs / kDt + 0.5f); ++i) engine.Step(kDt);
    }
    // The window-pixel centre of the first draw call with that texture.
    Vec2 CentreOf(const std::string& texture) {
        system.RenderTo(null);
        auto calls = null.CallsWithTexture(texture);
        EXPECT_FALSE(calls.empty()) << texture;
        if (calls.empty()) return {};
        return calls.front()->bounds.center();
    }

    Engine engine;
    RenderSystem& system = engine.EmplaceSystem<RenderSystem>();
    NullRenderer null{1000, 1000};
    TempDir dir;
};

TEST_F(SkeletonComponentTest, OneLineStartsTheRigAndDrawsItInTheWorld) {
    Node* n = Node::Create("dancer");
    n->transform().SetPosition({-1, 1, 0});
    auto* s = n->AddComponent<SkeletonAnimation>("test", "small", "swing", false);
    ASSERT_TRUE(s->hasRig());
    EXPECT_EQ(s->state().current().animationName(), "swing");
    // Posed before its first frame: the hand at rig (3, 0), world (2, 1), pixels (700, 400).
    Vec2 hand = CentreOf("ui/circle");
    EXPECT_NEAR(hand.x, 700, 0.5f);
    EXPECT_NEAR(hand.y, 400, 0.5f);

    Run(1);  // the arm has turned up: hand at rig (1, 3), world (0, 4)
    hand = CentreOf("ui/circle");
    EXPECT_NEAR(hand.x, 500, 0.5f);
    EXPECT_NEAR(hand.y, 100, 0.5f);
    // Body and arm share one texture and go out together, under the hand.
    ASSERT_EQ(null.calls().size(), 2u);
    EXPECT_EQ(null.calls()[0].texture, "ui/white");
    EXPECT_EQ(null.calls()[0].indexCount, 12);
}

TEST_F(SkeletonComponentTest, ANegativeScaleMirrorsTheRig) {
    Node* n = Node::Create("truck");
    Node* child = Node::Create("boxes", n);
    child->transform().SetLocalPosition({1, 0, 0});
    n->transform().SetLocalScale(Vec3{-1, 1, 1});
    auto* s = n->AddComponent<SkeletonAnimation>("test", "small");
    EXPECT_NEAR(CentreOf("ui/circle").x, 200, 0.5f);  // rig x 3 → world x -3
    EXPECT_NEAR(child->transform().position().x, -1, 1e-5f);

    // The skeleton's own scale mirrors the rig alone, its node's children stay put.
    n->transform().SetLocalScale(1.0f);
    s->skeleton().scaleX = -1;
    s->skeleton().UpdateWorldTransform();
    EXPECT_NEAR(CentreOf("ui/circle").x, 200, 0.5f);
    EXPECT_NEAR(child->transform().position().x, 1, 1e-5f);
    Run(0.25f);  // and it stays mirrored as it plays
    EXPECT_NEAR(CentreOf("ui/circle").x, 200, 0.5f);
}

TEST_F(SkeletonComponentTest, SortsWithSpritesAndIsCulledOffScreen) {
    Node* n = Node::Create("far");
    auto* s = n->AddComponent<SkeletonAnimation>("test", "small");
    s->sortingOrder = 3;
    system.RenderTo(null);
    EXPECT_EQ(system.lastDrawnCount(), 1);
    n->transform().SetPosition({50, 0, 0});
    system.RenderTo(null);
    EXPECT_EQ(system.lastCulledCount(), 1);
    EXPECT_TRUE(null.calls().empty());
}

TEST_F(SkeletonComponentTest, FieldsSetBeforeTheFirstFrameStartIt) {
    Node* n = Node::Create("late");
    auto* s = n->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(s->hasRig());
    s->rigName = "test";
    s->skinName = "big";
    s->animationName = "hold";
    Run(kDt);
    ASSERT_TRUE(s->hasRig());
    EXPECT_EQ(s->skeleton().skinName(), "big");
    EXPECT_EQ(s->state().current().animationName(), "hold");
}

TEST_F(SkeletonComponentTest, AScenesBuilderMayQueueAnimationsBeforeItWakes) {
    SkeletonAnimation* s = nullptr;
    {
        ActivationBatch batch;  // as while a scene is built: nothing wakes until it closes
        s = Node::Create("built")->AddComponent<SkeletonAnimation>("test", "small", "once", false);
        EXPECT_TRUE(s->state().AddAnimation("hold", true).IsActive());
    }
    EXPECT_TRUE(Log::Captured().empty());
    Run(0.75f);
    EXPECT_EQ(s->state().current().animationName(), "hold");
}

TEST_F(SkeletonComponentTest, AMissingRigDrawsNothingAndSaysWhy) {
    Node* n = Node::Create("ghost");
    auto* s = n->AddComponent<SkeletonAnimation>("nobody", "", "idle");
    EXPECT_FALSE(s->hasRig());
    EXPECT_TRUE(Log::Contains("Rig refused: " + dir.file("nobody.json")));
    EXPECT_FALSE(s->state().SetAnimation("idle", true).IsActive());
    Run(0.25f);
    system.RenderTo(null);
    EXPECT_TRUE(null.calls().empty());
}

TEST_F(SkeletonComponentTest, DestroyedMidAnimationNoCallbackAfter) {
    Node* n = Node::Create("doomed");
    auto* s = n->AddComponent<SkeletonAnimation>("test", "small");
    int completes = 0, events = 0;
    AnimationEntry once = s->state().SetAnimation("once", false).OnComplete([&] { ++completes; });
    once.OnEvent([&](const AnimationEvent&) { ++events; });
    AnimationEntry next = s->state().AddAnimation("hold", true).OnComplete([&] { ++completes; });
    Run(0.25f);
    Node::Destroy(n);
    Run(2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(once.IsActive());
    EXPECT_FALSE(next.IsActive());
    once.OnComplete([&] { ++completes; });  // inert
    Run(1);
    EXPECT_EQ(completes, 0);
}

TEST_F(SkeletonComponentTest, DestroyedByItsOwnCallbackStopsAtOnce) {
    Node* n = Node::Create("self");
    auto* s = n->AddComponent<SkeletonAnimation>("test", "small");
    int ticks = 0, completes = 0;
    s->state()
        .SetAnimation("hold", true)
        .OnEvent([&, n](const AnimationEvent& e) {
            if (e.name != "tick") return;
            ++ticks;
            Node::Destroy(n);
        })
        .OnComplete([&] { ++completes; });
    int heard = 0;
    s->state().onEvent().Connect([&](const AnimationEvent&) { ++heard; });
    engine.Step(3.5f);  // one long frame covering several passes
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(heard, 1);  // "start" only: nothing after the tick that destroyed it
    Run(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SkeletonComponentTest, FollowsScaledTimeUnlessToldOtherwise) {
    auto* scaled = Node::Create("a")->AddComponent<SkeletonAnimation>("test", "small", "swing", false);
    auto* real = Node::Create("b")->AddComponent<SkeletonAnimation>("test", "small", "swing", false);
    real->unscaledTime = true;
    Time::SetTimeScale(0);
    Run(0.5f);
    Time::SetTimeScale(1);
    EXPECT_NEAR(scaled->state().current().trackTime(), 0, 1e-6f);
    EXPECT_NEAR(real->state().current().trackTime(), 0.5f, 1e-4f);
}

TEST_F(SkeletonComponentTest, DrawsOnACanvasAtThePivotWithItsAlpha) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, {1000, 1000});
    Node* logo = UiFactory::CreateNode("Logo", &canvas->node(), UiPlace::Centered({0, 0}, {200, 200}));
    auto* g = logo->AddComponent<SkeletonGraphic>("test", "small", "swing", false);
    ASSERT_TRUE(g->hasRig());
    // One rig unit is 100 canvas units, one canvas unit a pixel here: the hand at (800, 500).
    Vec2 hand = CentreOf("ui/circle");
    EXPECT_NEAR(hand.x, 800, 0.5f);
    EXPECT_NEAR(hand.y, 500, 0.5f);

    logo->AddComponent<CanvasGroup>()->alpha = 0.5f;
    system.RenderTo(null);
    ASSERT_FALSE(null.CallsWithTexture("ui/circle").empty());
    EXPECT_NEAR(null.CallsWithTexture("ui/circle").front()->color.a, 0.5f, 1e-4f);

    Run(1);
    hand = CentreOf("ui/circle");  // turned up: rig (1, 3)
    EXPECT_NEAR(hand.x, 600, 0.5f);
    EXPECT_NEAR(hand.y, 200, 0.5f);
}

TEST_F(SkeletonComponentTest, NativeSizeWrapsTheRigAndKeepsItInPlace) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, {1000, 1000});
    Node* logo = UiFactory::CreateNode("Logo", &canvas->node(), UiPlace::Centered({0, 0}, {10, 10}));
    auto* g = logo->AddComponent<SkeletonGraphic>("test", "small");
    const Vec2 before = CentreOf("ui/circle");
    g->SetNativeSize();
    auto* rt = logo->GetComponent<RectTransform>();
    // From the body's left edge (-0.5) to the circle's right (3.64), the circle's height (1.28).
    EXPECT_NEAR(rt->sizeDelta.x, 414, 0.01f);
    EXPECT_NEAR(rt->sizeDelta.y, 128, 0.01f);
    const Vec2 after = CentreOf("ui/circle");
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
}

}  // namespace
