// The full-screen fade to black that hides scene changes.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace brindle {
class Image;
class Node;
}  // namespace brindle

class Blackout : public brindle::Component {
public:
    brindle::Color blackoutColor = brindle::Color::Black();
    float blackoutTime = 0.4f;
    brindle::Ref<brindle::Node> canvas;
    brindle::Ref<brindle::Image> image;

    // Shows the fade, completes a running one at once, fades in over blackoutTime and calls back.
    void Black(std::function<void()> blackoutCallback);
    // Completes a running fade, fades out over blackoutTime and hides the fade.
    void Clear();
    bool isBlack() const;

private:
    brindle::Tween sc;
};
