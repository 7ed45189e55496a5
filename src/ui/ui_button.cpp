#include "ui/ui_button.h"

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/sdk/device_feedback.h"
#include "platform/sdk/sdk_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "ui/ui_hooks.h"
#include "ui/ui_master_canvas.h"

namespace ZOR {

using namespace brindle;

Button* UIButton::button() {
    if (!_button) _button = GetComponent<Button>();
    return _button.get();
}

void UIButton::OnEnable() {
    UIElement::OnEnable();
    if (subscribed_) return;
    Button* b = button();
    if (!b) {
        Log::Warning("UIButton on '" + node().name() + "' has no Button to listen to");
        return;
    }
    subscribed_ = true;
    clickConnection_ = b->onClick.Connect(*this, [this] { HandleClick(); });
}

void UIButton::HandleClick() {
    if (UIMasterCanvas* master = MasterCanvas.get()) {
        if (!DontPlayAnySound) {
            const auto& clip =
                OnClickAudioClip ? OnClickAudioClip : master->Settings().DefaultButtonAudioClip();
            if (clip) master->PlayAudioClip(clip);
        }
        if (master->Settings().UseTapticEngine()) SdkSystem::Current().haptics().Impact(HapticStyle::Light);
    } else {
        Log::Error("Master Canvas is not assigned on UI Element: " + node().name());
    }
    if (OnClickAnimation == OnClickAnimationType::None) {
        OnClick.Emit();
        return;
    }
    // A press during the previous press's animation first finishes that one (its listeners
    // hear it now), so every press is heard once and the remembered scale is never a squashed one.
    if (clickSequence_.IsActive()) {
        clickSequence_.Complete();
        if (IsDestroyPending()) return;
    }
    StopIdleAnimation();
    if (OnClickAnimation != OnClickAnimationType::Scale) return;
    // The node's other tweens (an in-animation's scale) end where they were going rather than
    // where they were, for the same reason.
    Tween::KillAll(node(), true);
    const Vec3 initial = node().transform().localScale();
    const OnClickAnimationScaleInfo& a = OnClickAnimationScale;
    // The squash targets this component rather than the node, so cancelling the node's idle
    // tweens while it runs (a hide) never drops the press it is reporting.
    auto scaleTo = [this](Vec3 to, float secs) {
        return Tween::To(
            *this, [this] { return node().transform().localScale(); },
            [this](Vec3 v) { node().transform().SetLocalScale(v); }, to, secs);
    };
    clickSequence_ = Sequence::Create(this)
                         .Append(scaleTo(initial * a.ScaleMultiplier, a.Duration * 0.5f).SetEase(a.Easing))
                         .Append(scaleTo(initial, a.Duration * 0.5f).SetEase(a.Easing))
                         .AppendCallback([this] { FinishClick(); });
}

void UIButton::FinishClick() {
    UIHooks::PlayButtonClickSound();
    // A button whose screen began to hide meanwhile stays on its way out.
    if (ElementState != State::AnimatingOut && ElementState != State::Hidden) StartIdleAnimation();
    OnClick.Emit();
}

}  // namespace ZOR
