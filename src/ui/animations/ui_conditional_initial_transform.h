// A start placement of a UI element for one screen shape: the element takes this anchored
// position and scale when the screen's aspect ratio is within 0.1 of `Resolution`'s.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ZOR {

class UIConditionalInitialTransform : public brindle::Component {
public:
    brindle::Vec2 Resolution{16, 9};
    brindle::Vec2 InitialAnchoredPosition{0, 0};
    brindle::Vec3 InitialScale{1, 1, 1};

    // |screen width / screen height - Resolution.x / Resolution.y| < 0.1, in pixels.
    bool MeetsTheRequirements() const;
    // Authoring aids: copy the node's present anchored position or scale into the fields.
    void CaptureAnchoredPosition();
    void CaptureScale();
};

}  // namespace ZOR
