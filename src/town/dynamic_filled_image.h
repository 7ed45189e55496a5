// A filled image whose fill glides to a new amount over one second (progress bars).
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/tween.h"

namespace brindle {
class Image;
}

class DynamicFilledImage : public brindle::Component {
public:
    brindle::Ref<brindle::Image> image;  // the image on the same node when not set
    float duration = 1.0f;
    void SetFill(float fill);
    // Sets the fill at once (no animation).
    void SetFillNow(float fill);

private:
    brindle::Image* Target();
    brindle::Tween tween_;
};
