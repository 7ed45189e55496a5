// Fits a screen canvas to the device's shape, at start and whenever the window changes size.
// The interface keeps to the play area: the whole screen up to a 3:4 shape, and on a wider
// screen (a tablet or a window held sideways) a 3:4 area in its middle, with the town's ground
// around it. A play area wider than 0.65 of its height (a tablet shape) scales the interface by
// its height so the tall panels still fit, a narrower one (a phone) by its width.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {
class Canvas;
}  // namespace brindle

class BottomMenuCheck : public brindle::Component {
public:
    static constexpr float kTabletRatio = 0.65f;
    // The widest play area, width over height.
    static constexpr float kMaxPlayAspect = 0.75f;
    float tabletValue = 1.0f;              // match the height
    float phoneValue = 0.0f;               // match the width
    brindle::Ref<brindle::Canvas> scaler;  // the Canvas on this node when not set

    static bool IsTabletShape(int width, int height);
    // The play area of a screen of that size, in pixels from its bottom-left corner.
    static brindle::Rect PlayArea(int width, int height);
    void Start() override;
    // A resized window lays the interface out again.
    void Update() override;
    // Applies the rule for a screen of this size (Start and Update use the current screen).
    void Apply(int width, int height);

private:
    int appliedWidth_ = -1, appliedHeight_ = -1;
};
