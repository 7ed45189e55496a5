// One of the guide's pulsing pointing hands. It is told what to point at (a point found anew
// every frame, so it follows a popup that grows, a camera that glides or a bar that slides) and
// from which side: the direction its finger points, in degrees from straight up, counter-
// clockwise. Its fingertip sits on the point; while the point cannot be found (the button is
// hidden, the plot is covered or off-screen) the hand is not drawn.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace brindle {
class Node;
}

class PointingHand : public brindle::Component {
public:
    // The screen point to put the fingertip on (pixels, origin bottom-left), or none.
    using Target = std::function<std::optional<brindle::Vec2>()>;

    static constexpr float kPulseScale = 0.85f;
    static constexpr float kPulseSeconds = 0.5f;

    // The picture, a child whose pivot is the fingertip; it pulses while shown.
    brindle::Ref<brindle::Node> picture;

    // Points at `target` and pulses, endlessly.
    void Show(Target target, float pointingDegrees);
    void Hide();
    // Shown by the tutorial (whether or not its target can be seen this frame).
    bool shown() const { return shown_; }
    // On screen this frame: shown and its target found.
    bool visible() const;
    float pointingDegrees() const { return degrees_; }

    void LateUpdate() override;

private:
    void Place();
    Target target_;
    float degrees_ = 0;
    bool shown_ = false;
    brindle::Tween pulse_;
};
