/*
 * Turns one set of motion settings into running tweens on a single element. The slide drives the
 * anchored position and the scale drives the node's local scale, so the two can overlap without
 * writing the same value.
 */
#include "ui/animations/animations_set.h"

#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

namespace ZOR {

using namespace brindle;

float AnimationsSet::Animate(RectTransform* rect, Vec2 initialAnchoredPosition, Vec3 initialScale,
                             bool animateIn, std::vector<Tween>* started) const {
    float wait = 0;
    if (!rect) return wait;
    const AnimationInOutSlide& slide = BaseAnimationSlide;
    if (slide.Enabled) {
        Vec2 hidden = initialAnchoredPosition + slide.HiddenElementOffset;
        // Written at once, so the element already waits at its start during the delay. From
        // initial (0, 100) with offset (0, -300), in runs from (0, -200) to (0, 100), and out runs
        // back.
        rect->anchoredPosition = animateIn ? hidden : initialAnchoredPosition;
        Tween t = Tween::AnchorPos(rect, animateIn ? initialAnchoredPosition : hidden, slide.Duration)
                      .SetEase(slide.Easing)
                      .SetDelay(slide.Delay);
        if (started) started->push_back(t);
        wait += slide.Duration + slide.Delay;
    }
    const AnimationInOutScale& scale = BaseAnimationScale;
    if (scale.Enabled) {
        Node* node = &rect->node();
        node->transform().SetLocalScale(animateIn ? scale.HiddenScale : initialScale);
        Tween t = Tween::Scale(node, animateIn ? initialScale : scale.HiddenScale, scale.Duration)
                      .SetEase(scale.Easing)
                      .SetDelay(scale.Delay);
        if (started) started->push_back(t);
        // Both motions at 0.5 s without delay give 1 s here, though each tween ends after 0.5 s.
        wait += scale.Duration + scale.Delay;
    }
    return wait;
}

}  // namespace ZOR
