/*
 * Keeps a hand picture's fingertip on a target whose position is asked for anew each frame. Show
 * stores the target, turns the picture and starts the pulse; LateUpdate then repeats Place, which
 * moves the hand or hides the picture when no point is found. Hide drops both target and pulse.
 */
#include "tutorials/pointing_hand.h"

#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

namespace {
// The hand picture points this far counter-clockwise from straight up when not turned.
constexpr float kPictureDegrees = 30;
}  // namespace

void PointingHand::Show(Target target, float pointingDegrees) {
    target_ = std::move(target);
    degrees_ = pointingDegrees;
    brindle::Node* pic = picture.get();
    if (!pic) return;
    // The picture's own lean is taken off: a request for 60 degrees turns it by 30, and one for 0
    // by -30.
    pic->transform().SetLocalRotation(pointingDegrees - kPictureDegrees);
    // A hand already pulsing keeps its rhythm when it gets a new target; otherwise the pulse
    // starts from full scale.
    if (!shown_ || !pulse_.IsActive()) {
        pulse_.Kill();
        pic->transform().SetLocalScale(1.0f);
        pulse_ = brindle::Tween::Scale(pic, kPulseScale, kPulseSeconds)
                     .SetEase(brindle::Ease::InOutSine)
                     .SetLoops(-1, brindle::LoopType::Yoyo)
                     .SetOwner(*this);
    }
    shown_ = true;
    Place();
}

void PointingHand::Hide() {
    shown_ = false;
    target_ = nullptr;
    pulse_.Kill();
    if (brindle::Node* pic = picture.get()) {
        pic->transform().SetLocalScale(1.0f);
        pic->SetActive(false);
    }
}

bool PointingHand::visible() const {
    const brindle::Node* pic = picture.get();
    return shown_ && pic && pic->activeInHierarchy();
}

void PointingHand::LateUpdate() {
    if (shown_) Place();
}

void PointingHand::Place() {
    brindle::Node* pic = picture.get();
    if (!pic) return;
    std::optional<brindle::Vec2> screen = target_ ? target_() : std::nullopt;
    auto* rt = GetComponent<brindle::RectTransform>();
    brindle::Node* parent = node().parent();
    if (!screen || !rt || !parent) {
        pic->SetActive(false);
        return;
    }
    // The fingertip (the picture's pivot, at this node's origin) goes onto the point.
    const brindle::UiFrame frame = brindle::RectTransform::FrameOf(*parent);
    const brindle::Vec2 local = frame.toScreen.Inverse().Apply(*screen);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // The anchors sit at the parent's centre, so the position is measured from there.
    rt->anchoredPosition = local - frame.local.center();
    if (!pic->activeSelf()) pic->SetActive(true);
}
