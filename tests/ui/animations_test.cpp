/*
 * Steps an Engine by hand and checks how UI motions move, scale and fade a node, and how an
 * element's resting placement is chosen by the screen's ratio. The fixture makes one node at (10,
 * 20); a test configures a component or an AnimationsSet, starts it, advances time with Run or
 * engine.Step and reads the node back. Time advances by the kDt handed to each step, so values
 * halfway through a motion are repeatable. Screen size and time scale are set through static calls
 * and are not fixture members.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/animations/animations_set.h"
#include "ui/animations/fade_in_out_canvas.h"
#include "ui/animations/ui_conditional_initial_transform.h"
#include "ui/ui_element.h"
#include "ui_fixture.h"

using namespace brindle;
using namespace ZOR;
using zortest::kDt;

namespace {

class AnimationsTest : public ::testing::Test {
protected:
    // The position (10, 20) must stay equal to the initial member, which tests hand to Animate as
    // the resting place.
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        node = UiFactory::CreateNode("Element", nullptr, UiPlace::Centered({10, 20}, {100, 100}));
        rect = node->GetComponent<RectTransform>();
    }
    void Run(float secs) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient of 15.9999
        // still gives 16 steps.
        for (int i = 0; i < static_cast<int>(secs / kDt + 0.5f); ++i) engine.Step(kDt);
    }
    Vec2 Pos() const { return rect->anchoredPosition; }
    Vec3 Scale() const { return node->transform().localScale(); }

    Engine engine;
    Node* node = nullptr;
    RectTransform* rect = nullptr;
    const Vec2 initial{10, 20};
};

TEST_F(AnimationsTest, NothingEnabledMovesNothingAndWaitsNothing) {
    AnimationsSet set;
    std::vector<Tween> started;
    EXPECT_EQ(set.Animate(rect, initial, Vec3::One(), true, &started), 0.0f);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(Tween::CountActive(), 0);
}

// One row of settings with the wait it should give. A motion that is off still carries a duration,
// to show that it is left out: SlideOnly has 0.5 s for the scale, yet expects 0.4 + 0.1 = 0.5.
struct WaitCase {
    const char* name;
    bool slide, scale;
    float slideDuration, slideDelay, scaleDuration, scaleDelay;
    float expected;
};

class AnimationWaitTest : public AnimationsTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AnimationWaitTest, ReturnsTheSumOfEachEnabledMotionsDurationAndDelay) {
    const WaitCase& c = GetParam();
    AnimationsSet set;
    set.BaseAnimationSlide.Enabled = c.slide;
    set.BaseAnimationSlide.Duration = c.slideDuration;
    set.BaseAnimationSlide.Delay = c.slideDelay;
    set.BaseAnimationScale.Enabled = c.scale;
    set.BaseAnimationScale.Duration = c.scaleDuration;
    set.BaseAnimationScale.Delay = c.scaleDelay;
    std::vector<Tween> started;
    // Showing and hiding must report the same wait. The list is cleared so its size counts one
    // call, with one tween per enabled motion, and the tweens are killed so those of the first
    // pass do not run into the second.
    for (bool in : {true, false}) {
        started.clear();
        EXPECT_FLOAT_EQ(set.Animate(rect, initial, Vec3::One(), in, &started), c.expected);
        EXPECT_EQ(started.size(), static_cast<size_t>(c.slide) + static_cast<size_t>(c.scale));
        for (auto& t : started) t.Kill();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationWaitTest,
    ::testing::Values(WaitCase{"SlideOnly", true, false, 0.4f, 0.1f, 0.5f, 0, 0.5f},
                      // Both at their defaults: 1.0 s, although the motion is over after 0.5 s.
                      WaitCase{"BothAtDefaults", true, true, 0.5f, 0, 0.5f, 0, 1.0f},
                      WaitCase{"ScaleOnly", false, true, 0.5f, 0, 0.25f, 0.5f, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationsTest, ShowingSlidesFromTheHiddenOffsetAndScalesFromTheHiddenScale) {
    AnimationsSet set;
    set.BaseAnimationSlide.Enabled = true;
    set.BaseAnimationSlide.Duration = 0.25f;
    set.BaseAnimationSlide.HiddenElementOffset = {0, -500};
    set.BaseAnimationSlide.Easing = Ease::Linear;
    set.BaseAnimationScale.Enabled = true;
    set.BaseAnimationScale.Duration = 0.25f;
    set.BaseAnimationScale.Delay = 0.25f;
    set.BaseAnimationScale.HiddenScale = {0.5f, 0.5f, 1};
    const Vec3 full{2, 2, 1};
    std::vector<Tween> started;
    // The slide starts at the initial place plus the hidden offset, 20 - 500 = -480, and ends at
    // 20; the scale goes from 0.5 to the full scale of 2 passed in here.
    set.Animate(rect, initial, full, true, &started);
    // Placed at the start at once, even before the scale's delay.
    EXPECT_FLOAT_EQ(Pos().y, 20 - 500);
    EXPECT_FLOAT_EQ(Scale().x, 0.5f);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FLOAT_EQ(started[0].Duration(), 0.25f);
    Run(0.125f);
    EXPECT_NEAR(Pos().y, 20 - 250, 1e-3f) << "linear: half way";
    EXPECT_FLOAT_EQ(Scale().x, 0.5f) << "the scale waits for its delay";
    // Brings the total to 0.625 s, past the end of the scale at 0.25 s delay + 0.25 s duration =
    // 0.5 s.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Pos().x, 10);
    EXPECT_FLOAT_EQ(Pos().y, 20);
    EXPECT_FLOAT_EQ(Scale().x, 2);
    EXPECT_EQ(Tween::CountActive(), 0);
}

TEST_F(AnimationsTest, HidingStartsFromTheInitialPlaceAndEndsAtTheHiddenOne) {
    AnimationsSet set;
    set.BaseAnimationSlide.Enabled = true;
    set.BaseAnimationSlide.HiddenElementOffset = {300, 0};
    set.BaseAnimationScale.Enabled = true;
    // Position and scale are put far from their resting values, so the checks right after Animate
    // show that hiding starts from the arguments and not from where the node happens to be.
    rect->anchoredPosition = {999, 999};
    node->transform().SetLocalScale(7);
    set.Animate(rect, initial, Vec3::One(), false);
    EXPECT_FLOAT_EQ(Pos().x, 10) << "put back at the initial place first";
    EXPECT_FLOAT_EQ(Scale().x, 1);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Pos().x, 310);
    EXPECT_FLOAT_EQ(Scale().x, 0) << "the default hidden scale is zero";
}

TEST_F(AnimationsTest, AFadeDropsToZeroInItsFirstFrameAndRisesOverFifteenHundredths) {
    auto* group = node->AddComponent<CanvasGroup>();
    auto* fade = node->AddComponent<FadeInOutCanvas>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "set to 1 when the node wakes";
    std::vector<float> seen;
    auto* host = node->AddComponent<UIElement>();  // any component to run the routine on
    engine.Step(kDt);                              // started inside a running game, as a screen's show does
    // StartRoutine runs the routine up to its first wait, so state and alpha have already changed
    // before the next step.
    host->StartRoutine(fade->FadeIn());
    EXPECT_EQ(fade->State, FadeInOutCanvas::States::FadingIn);
    seen.push_back(group->alpha);
    float t = 0;
    while (fade->State != FadeInOutCanvas::States::Idle && t < 1) {
        engine.Step(kDt);
        t += kDt;
        seen.push_back(group->alpha);
    }
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The fade can only end on a frame: at 1/64 s a frame, 0.15 s falls between frame 9 (0.141 s)
    // and frame 10 (0.156 s), hence a tolerance of one frame.
    EXPECT_NEAR(t, FadeInOutCanvas::Duration, kDt);

    host->StartRoutine(fade->FadeOut());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "a fade out starts from 1";
    EXPECT_EQ(fade->State, FadeInOutCanvas::States::FadingOut);
    Run(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(fade->State, FadeInOutCanvas::States::Idle);
}

TEST_F(AnimationsTest, AFadeStandsStillWhileTheTimeScaleIsZero) {
    auto* group = node->AddComponent<CanvasGroup>();
    auto* fade = node->AddComponent<FadeInOutCanvas>();
    auto* host = node->AddComponent<UIElement>();
    host->StartRoutine(fade->FadeIn());
    engine.Step(kDt);
    Time::SetTimeScale(0);
    engine.Step(kDt);  // shows what the last scaled frame added
    const float before = group->alpha;
    // Thirty frames are about 0.47 s, three times the length of a fade, so one that ran on
    // unscaled time would have finished here.
    for (int i = 0; i < 30; ++i) engine.Step(kDt);
    EXPECT_FLOAT_EQ(group->alpha, before);
    EXPECT_EQ(fade->State, FadeInOutCanvas::States::FadingIn);
    // The scale is set through a static call, so the test puts it back itself.
    Time::SetTimeScale(1);
}

struct RatioCase {
    int w, h;
    Vec2 resolution;
    bool meets;
};

class AspectRatioTest : public AnimationsTest, public ::testing::WithParamInterface<RatioCase> {};

// Resolution is used as width over height, so {18, 9} means 2.0 and not a size in pixels. A
// portrait 1080 x 1920 gives 0.5625, far from 16 / 9 = 1.78, so turning the screen breaks the
// match.
TEST_P(AspectRatioTest, MatchesAScreenWithinATenthOfItsRatio) {
    Screen::SetSize(GetParam().w, GetParam().h);
    auto* placement = node->AddComponent<UIConditionalInitialTransform>();
    placement->Resolution = GetParam().resolution;
    EXPECT_EQ(placement->MeetsTheRequirements(), GetParam().meets);
}

INSTANTIATE_TEST_SUITE_P(Cases, AspectRatioTest,
                         ::testing::Values(RatioCase{2160, 1080, {18, 9}, true},   // 2.0 and 2.0
                                           RatioCase{2160, 1080, {16, 9}, false},  // 2.0 and 1.78: 0.22 apart
                                           RatioCase{1920, 1080, {16, 9}, true},
                                           RatioCase{1080, 1920, {9, 16}, true},
                                           RatioCase{1080, 1920, {16, 9}, false}));

TEST_F(AnimationsTest, AnElementTakesTheFirstMatchingPlacementWhenFirstEnabled) {
    Screen::SetSize(1920, 1080);
    Node* n = Node::Create("Placed");
    // Kept inactive while components are added and filled in, since the element picks its
    // placement when the node is first enabled.
    n->SetActive(false);
    auto* r = n->AddComponent<RectTransform>();
    r->anchoredPosition = {1, 1};
    auto* portrait = n->AddComponent<UIConditionalInitialTransform>();
    portrait->Resolution = {9, 16};
    portrait->InitialAnchoredPosition = {50, 50};
    // Resolution keeps its default, which matches 1920 x 1080. The next one matches as well, so
    // the order of adding decides between them.
    auto* wide = n->AddComponent<UIConditionalInitialTransform>();
    wide->InitialAnchoredPosition = {200, -40};
    wide->InitialScale = {0.75f, 0.75f, 1};
    auto* alsoWide = n->AddComponent<UIConditionalInitialTransform>();
    alsoWide->InitialAnchoredPosition = {999, 999};
    auto* element = n->AddComponent<UIElement>();
    n->SetActive(true);
    EXPECT_FLOAT_EQ(element->InitialAnchoredPosition.x, 200);
    EXPECT_FLOAT_EQ(r->anchoredPosition.y, -40) << "applied to the node at once";
    EXPECT_FLOAT_EQ(n->transform().localScale().x, 0.75f);

    // Without a match the node's own values are captured.
    Screen::SetSize(1000, 1000);
    Node* m = UiFactory::CreateNode("Unplaced", nullptr, UiPlace::Centered({-30, 60}, {10, 10}));
    m->SetActive(false);
    m->AddComponent<UIConditionalInitialTransform>();
    auto* plain = m->AddComponent<UIElement>();
    // Set after the element was added and still captured as 3, because the capture waits for the
    // node to become active.
    m->transform().SetLocalScale(3);
    m->SetActive(true);
    EXPECT_FLOAT_EQ(plain->InitialAnchoredPosition.x, -30);
    EXPECT_FLOAT_EQ(plain->InitialScale.x, 3);
}

TEST_F(AnimationsTest, CaptureCopiesTheNodesPlacementIntoTheFields) {
    auto* placement = node->AddComponent<UIConditionalInitialTransform>();
    node->transform().SetLocalScale(1.5f);
    // Capture reads the node as it stands at the call, so the scale has to be set before it.
    placement->CaptureAnchoredPosition();
    placement->CaptureScale();
    EXPECT_FLOAT_EQ(placement->InitialAnchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(placement->InitialScale.x, 1.5f);
}

}  // namespace
