// One animated piece of a UI screen: it slides or scales in when its screen shows, out when
// it hides, and may pulse or punch while it idles. Its motions are tweens and routines owned
// by the element, so destroying a screen mid-animation leaves nothing behind.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "ui/animations/animations_set.h"

namespace brindle {
class RectTransform;
}

namespace ZOR {

class UIMasterCanvas;

class UIElement : public brindle::Component {
public:
    enum class State { Unknown = 0, Idle = 1, Hidden = 2, AnimatingIn = 3, AnimatingOut = 4 };
    enum class IdleAnimationType { None = 0, PunchScale = 1, Pulsing = 2 };
    struct IdleAnimationInfo {
        float Duration = 0.3f;
    };
    struct IdlePunchScaleInfo : IdleAnimationInfo {
        float Power = 0.25f;
    };
    struct IdlePulsingInfo : IdleAnimationInfo {
        float MinScale = 0.9f;
        float MaxScale = 1.1f;
        float TimeOffset = 0;
        float SpeedComponent = 1.25f;
    };

    brindle::Ref<UIMasterCanvas> MasterCanvas;
    State ElementState = State::Unknown;
    // Captured when the element is first enabled (or taken from a matching
    // UIConditionalInitialTransform); the in-animation returns here.
    brindle::Vec2 InitialAnchoredPosition{};
    brindle::Vec3 InitialScale{1, 1, 1};

    bool EnableAnimationsIn = false;
    AnimationsSet AnimationsIn;
    bool EnableAnimationsOut = false;
    AnimationsSet AnimationsOut;
    bool EnableIdleAnimation = false;
    IdleAnimationType IdleAnimation = IdleAnimationType::None;
    IdlePunchScaleInfo IdlePunchScale;
    IdlePulsingInfo IdlePulsing;

    // The motions as routines: in (then idle) and out (then hidden).
    brindle::Routine AnimateIn();
    brindle::Routine AnimateOut();
    // Start the routines on this element. A motion still running is stopped first, so an
    // element that turns round never finishes the old motion afterwards. An element whose node
    // is not active cannot animate: it takes its end state at once, so its screen never waits
    // for it.
    void StartAnimateIn();
    void StartAnimateOut();

    // Sets Idle and starts the idle animation (when enabled, active and not already running).
    void StartIdleAnimation();
    // Stops the idle animation and puts the element back at its initial place and scale.
    void StopIdleAnimation();
    bool animatingIdle() const { return _animatingIdle; }

    brindle::RectTransform* Rect();

    void OnEnable() override;
    void OnDisable() override;

private:
    brindle::Routine Pulse();
    void StopMotion(bool complete);
    void InitializeTransform();

    brindle::Ref<brindle::RectTransform> _rectTransform;
    bool _initialTransformInitialized = false;
    bool _animatingIdle = false;
    brindle::RoutineHandle motionRoutine_;
    brindle::RoutineHandle idleRoutine_;
    std::vector<brindle::Tween> motionTweens_;
};

}  // namespace ZOR
