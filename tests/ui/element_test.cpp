/*
 * Checks a single element's idle animation, and what becomes of its show and hide motions when it
 * is disabled or turned round midway. Two of screen A's elements serve as subjects, one that
 * slides and one that scales. ElementState and animatingIdle are separate: an element can be in
 * state Idle while no idle animation runs. Tween::CountActive is not limited to one element, so
 * counting the punch's tween needs a settled screen first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace brindle;
using namespace ZOR;
using namespace zortest;

namespace {

using State = UIElement::State;

class ElementTest : public UiFrameworkTest {
protected:
    // The indexes follow the order in which ElementsOf lists screen A's elements, so reordering
    // those breaks both helpers.
    UIElement* Slide() { return ElementsOf(a)[0]; }
    UIElement* Scaler() { return ElementsOf(a)[1]; }
};

TEST_F(ElementTest, PunchScaleRepeatsUntilStoppedAndStoppingPutsTheElementBack) {
    ShowAndSettle<ViewA>(0, a);
    UIElement* e = Scaler();
    e->EnableIdleAnimation = true;
    e->IdleAnimation = UIElement::IdleAnimationType::PunchScale;
    e->StartIdleAnimation();
    EXPECT_TRUE(e->animatingIdle());
    EXPECT_EQ(Tween::CountActive(), 1);
    Frames(3);
    EXPECT_NE(e->node().transform().localScale().x, 1.0f) << "it punches";
    Frames(64);
    EXPECT_EQ(Tween::CountActive(), 1) << "and keeps on";
    e->StartIdleAnimation();
    EXPECT_EQ(Tween::CountActive(), 1) << "one idle animation at a time";
    e->StopIdleAnimation();
    EXPECT_FALSE(e->animatingIdle());
    EXPECT_EQ(Tween::CountActive(), 0);
    EXPECT_FLOAT_EQ(e->node().transform().localScale().x, 1.0f);
}

TEST_F(ElementTest, PulsingFollowsTheGameClock) {
    ShowAndSettle<ViewA>(0, a);
    UIElement* e = Slide();
    e->EnableIdleAnimation = true;
    e->IdleAnimation = UIElement::IdleAnimationType::Pulsing;
    e->IdlePulsing.TimeOffset = 0.5f;
    e->StartIdleAnimation();
    for (int i = 0; i < 20; ++i) {
        Frame();
        // The sine is mapped from -1..1 to 0..1 and then to a scale between 0.9 and 1.1: a sine of
        // 0 gives k = 0.5 and a scale of 1.0. The offset of 0.5 shifts the phase.
        const auto& p = e->IdlePulsing;
        // Routines run before the frame's end; the clock is that frame's.
        float k =
            std::clamp((std::sin(Time::time() * p.SpeedComponent + p.TimeOffset) + 1) * 0.5f, 0.0f, 1.0f);
        EXPECT_NEAR(e->node().transform().localScale().x, 0.9f + (1.1f - 0.9f) * k, 1e-5f) << "frame " << i;
    }
    e->StopIdleAnimation();
    Frame();
    EXPECT_FLOAT_EQ(e->node().transform().localScale().x, 1.0f);
}

TEST_F(ElementTest, NoIdleAnimationRunsWhenItIsOffOrTheElementInactive) {
    ShowAndSettle<ViewA>(0, a);
    UIElement* e = Scaler();
    e->IdleAnimation = UIElement::IdleAnimationType::PunchScale;
    e->StartIdleAnimation();  // EnableIdleAnimation is off
    EXPECT_EQ(e->ElementState, State::Idle);
    EXPECT_FALSE(e->animatingIdle());
    e->EnableIdleAnimation = true;
    e->node().SetActive(false);
    e->StartIdleAnimation();
    EXPECT_FALSE(e->animatingIdle());
    EXPECT_EQ(Tween::CountActive(), 0);
}

// A disabled element's routines stop; it then counts as arrived and its pulsing can start again.
TEST_F(ElementTest, DisablingAnElementMidAnimationLeavesItInItsEndState) {
    ui->Show<ViewA>(0, UIController::ShowMode::HideAllInThatLayer);
    UIElement* e = Slide();
    ASSERT_EQ(e->ElementState, State::AnimatingIn);
    // Only the sliding element is disabled, so the tween still counted below belongs to the
    // scaling one.
    e->node().SetActive(false);
    EXPECT_EQ(e->ElementState, State::Idle);
    EXPECT_FLOAT_EQ(e->Rect()->anchoredPosition.y, e->InitialAnchoredPosition.y) << "its motion completed";
    EXPECT_EQ(Tween::CountActive(), 1) << "the other element still moves";

    e->EnableIdleAnimation = true;
    e->IdleAnimation = UIElement::IdleAnimationType::Pulsing;
    e->node().SetActive(true);
    e->StartIdleAnimation();
    ASSERT_TRUE(e->animatingIdle());
    e->node().SetActive(false);
    EXPECT_FALSE(e->animatingIdle());
    e->node().SetActive(true);
    e->StartIdleAnimation();
    EXPECT_TRUE(e->animatingIdle()) << "it pulses again after being disabled";
}

// An element that turns round mid-way never finishes the old motion afterwards.
TEST_F(ElementTest, AnElementHiddenWhileShowingEndsHidden) {
    ui->Show<ViewA>(0, UIController::ShowMode::HideAllInThatLayer);
    Frames(4);
    UIElement* e = Scaler();
    ASSERT_EQ(e->ElementState, State::AnimatingIn);
    // Four frames in, the way in is still running and has to be dropped here; if it ran on, it
    // would bring the element back to full scale and Idle.
    e->StartAnimateOut();
    EXPECT_EQ(e->ElementState, State::AnimatingOut);
    // One second is enough for the way out and would also show a late finish of the way in.
    Frames(64);
    EXPECT_EQ(e->ElementState, State::Hidden);
    EXPECT_FLOAT_EQ(e->node().transform().localScale().x, 0.0f);
    EXPECT_FALSE(e->animatingIdle());
}

}  // namespace
