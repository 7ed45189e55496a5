// The in and out motions of a UI element: a slide from or to an offset of its place and a
// scale from or to a hidden scale, each an engine tween on the element's node.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace brindle {
class RectTransform;
}

namespace ZOR {

struct BaseAnimationInOut {
    bool Enabled = false;
    float Duration = 0.5f;  // seconds
    float Delay = 0;        // seconds
    brindle::Ease Easing = brindle::Ease::InOutQuad;
};

struct AnimationInOutSlide : BaseAnimationInOut {
    // Where the element sits, relative to its initial anchored position, while hidden.
    brindle::Vec2 HiddenElementOffset{};
};

struct AnimationInOutScale : BaseAnimationInOut {
    brindle::Vec3 HiddenScale{0, 0, 0};
};

struct AnimationsSet {
    AnimationInOutSlide BaseAnimationSlide;
    AnimationInOutScale BaseAnimationScale;

    // Places the element at the start of each enabled motion and starts its tween (a slide of
    // the anchored position, a scale of the node); returns the seconds the caller waits: the
    // sum of each enabled motion's duration and delay, although they run at the same time.
    // `started` (optional) receives the tweens, so the element can stop them when it turns
    // round. An element without a RectTransform does not move.
    float Animate(brindle::RectTransform* rect, brindle::Vec2 initialAnchoredPosition,
                  brindle::Vec3 initialScale, bool animateIn,
                  std::vector<brindle::Tween>* started = nullptr) const;
};

}  // namespace ZOR
