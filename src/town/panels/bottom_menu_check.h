// Fits a screen canvas to the device's shape at start: a tablet (width / height above 0.65)
// scales the interface by the screen's height so the tall panels still fit, a phone by its
// width. On the top bar it also moves the level panel up into the wider bar.
#pragma once

#include "platform/engine/component.h"

namespace brindle {
class Canvas;
class Node;
}  // namespace brindle
class TopPanel;

class BottomMenuCheck : public brindle::Component {
public:
    static constexpr float kTabletRatio = 0.65f;
    float tabletValue = 1.0f;              // match the height
    float phoneValue = 0.0f;               // match the width
    brindle::Ref<brindle::Canvas> scaler;  // the Canvas on this node when not set
    brindle::Ref<TopPanel> topPanel;

    static bool IsTabletShape(int width, int height);
    void Start() override;
    // Applies the rule for a screen of this size (Start uses the current screen).
    void Apply(int width, int height);
};
