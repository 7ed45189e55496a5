/*
 * Drives one element through its states: the start calls stop any old motion and run AnimateIn or
 * AnimateOut as a routine, which launches the tweens, waits the time Animate returns and then sets
 * the end state. The place and scale captured on first enable are the base for the motions and the
 * pulse. The idle animation has its own flag and routine handle, and stopping it depends on
 * ElementState, so the order of state changes matters.
 */
#include "ui/ui_element.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/animations/ui_conditional_initial_transform.h"

namespace ZOR {

using namespace brindle;

RectTransform* UIElement::Rect() {
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
    return _rectTransform.get();
}

void UIElement::InitializeTransform() {
    // Only the first enable captures: a later one could find the element halfway through a motion
    // and take that pose as its resting place.
    if (_initialTransformInitialized) return;
    _initialTransformInitialized = true;
    RectTransform* rect = Rect();
    for (auto* placement : node().GetComponents<UIConditionalInitialTransform>()) {
        if (!placement->MeetsTheRequirements()) continue;
        InitialAnchoredPosition = placement->InitialAnchoredPosition;
        InitialScale = placement->InitialScale;
        if (rect) rect->anchoredPosition = InitialAnchoredPosition;
        node().transform().SetLocalScale(InitialScale);
        return;
    }
    if (rect) InitialAnchoredPosition = rect->anchoredPosition;
    InitialScale = node().transform().localScale();
}

void UIElement::OnEnable() {
    InitializeTransform();
}

void UIElement::OnDisable() {
    // Routines stop with the element; a motion cut short counts as arrived, so the screen that
    // waits for it goes on, and an idle animation is stopped properly so it can start again.
    StopAllRoutines();
    motionRoutine_ = {};
    idleRoutine_ = {};
    if (ElementState == State::AnimatingIn || ElementState == State::AnimatingOut) {
        StopMotion(true);
        ElementState = ElementState == State::AnimatingIn ? State::Idle : State::Hidden;
    }
    if (_animatingIdle) StopIdleAnimation();
}

void UIElement::StopMotion(bool complete) {
    StopRoutine(motionRoutine_);
    motionRoutine_ = {};
    for (const Tween& t : motionTweens_) t.Kill(complete);
    motionTweens_.clear();
}

Routine UIElement::AnimateIn() {
    if (EnableAnimationsIn) {
        ElementState = State::AnimatingIn;
        float wait =
            AnimationsIn.Animate(Rect(), InitialAnchoredPosition, InitialScale, true, &motionTweens_);
        co_await Wait(wait);
        motionTweens_.clear();
    }
    StartIdleAnimation();
}

Routine UIElement::AnimateOut() {
    // Must come before the state changes: StopIdleAnimation restores the initial pose only while
    // the state is still Idle.
    StopIdleAnimation();
    if (EnableAnimationsOut) {
        ElementState = State::AnimatingOut;
        float wait =
            AnimationsOut.Animate(Rect(), InitialAnchoredPosition, InitialScale, false, &motionTweens_);
        co_await Wait(wait);
        motionTweens_.clear();
    }
    ElementState = State::Hidden;
}

void UIElement::StartAnimateIn() {
    StopMotion(false);
    if (!node().activeInHierarchy()) {
        StartIdleAnimation();
        return;
    }
    motionRoutine_ = StartRoutine(AnimateIn());
}

void UIElement::StartAnimateOut() {
    StopMotion(false);
    if (!node().activeInHierarchy()) {
        StopIdleAnimation();
        ElementState = State::Hidden;
        return;
    }
    motionRoutine_ = StartRoutine(AnimateOut());
}

void UIElement::StartIdleAnimation() {
    // Set ahead of the early return, so an inactive element or one without an idle animation also
    // ends up Idle.
    ElementState = State::Idle;
    if (!node().activeInHierarchy() || !EnableIdleAnimation || _animatingIdle) return;
    _animatingIdle = true;
    switch (IdleAnimation) {
        case IdleAnimationType::PunchScale:
            // Loops without end and keeps no handle; StopIdleAnimation ends it with KillAll on the
            // node.
            Tween::PunchScale(&node(), Vec3::One() * IdlePunchScale.Power, IdlePunchScale.Duration, 10, 1)
                .SetLoops(-1)
                .SetOwner(*this);
            break;
        case IdleAnimationType::Pulsing:
            idleRoutine_ = StartRoutine(Pulse());
            break;
        case IdleAnimationType::None:
            break;
    }
}

void UIElement::StopIdleAnimation() {
    // KillAll is not limited to the idle tween, so outside Idle this is skipped; it could
    // otherwise cut a running motion short.
    if (EnableIdleAnimation && ElementState == State::Idle) {
        StopRoutine(idleRoutine_);
        idleRoutine_ = {};
        Tween::KillAll(node());
        if (RectTransform* rect = Rect()) rect->anchoredPosition = InitialAnchoredPosition;
        node().transform().SetLocalScale(InitialScale);
    }
    _animatingIdle = false;
}

Routine UIElement::Pulse() {
    const IdlePulsingInfo& p = IdlePulsing;
    while (true) {
        // Maps the sine from -1..1 to 0..1. With the default 0.9 and 1.1, a sine of -1 gives 0.9
        // of the initial scale, 0 gives 1.0 and 1 gives 1.1. Working from InitialScale, not the
        // current scale, keeps the frames from compounding.
        float k = mathf::Clamp01((std::sin(Time::time() * p.SpeedComponent + p.TimeOffset) + 1) * 0.5f);
        Vec3 low = InitialScale * p.MinScale;
        node().transform().SetLocalScale(low + (InitialScale * p.MaxScale - low) * k);
        co_await NextFrame();
    }
}

}  // namespace ZOR
