// A UI element that is pressed: it adds a click sound, a light haptic tap and a squash-and-
// release animation to the engine button on its node, and tells its listeners (OnClick) once
// the animation is over.
#pragma once

#include <memory>

#include "platform/engine/object.h"
#include "platform/engine/signal.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "ui/ui_element.h"

namespace brindle {
class AudioClip;
class Button;
}  // namespace brindle

namespace ZOR {

class UIButton : public UIElement {
public:
    enum class OnClickAnimationType { None = 0, Scale = 1 };
    struct BaseOnClickAnimation {
        float Duration = 0.3f;
        brindle::Ease Easing = brindle::Ease::InOutQuad;
    };
    struct OnClickAnimationScaleInfo : BaseOnClickAnimation {
        float ScaleMultiplier = 0.8f;
    };

    brindle::Signal<> OnClick;
    std::shared_ptr<const brindle::AudioClip> OnClickAudioClip;
    bool DontPlayAnySound = false;
    OnClickAnimationType OnClickAnimation = OnClickAnimationType::None;
    OnClickAnimationScaleInfo OnClickAnimationScale;

    // The engine button on the same node.
    brindle::Button* button();
    // Whether a click animation is running (its listeners have not heard of that press yet).
    bool clickAnimating() const { return clickSequence_.IsActive(); }

    void OnEnable() override;

private:
    void HandleClick();
    void FinishClick();

    brindle::Ref<brindle::Button> _button;
    brindle::ScopedConnection clickConnection_;
    brindle::Sequence clickSequence_;
    bool subscribed_ = false;
};

}  // namespace ZOR
