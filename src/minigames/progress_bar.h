// The build puzzle's progress: an image whose fill follows the share of pieces placed, a
// moment after each fit.
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

namespace brindle {
class Image;
}

class ProgressBar : public brindle::Component {
public:
    static constexpr float kDelay = 0.2f, kSeconds = 0.3f;

    brindle::Ref<brindle::Image> progressImg;
    brindle::Sequence fillSq;

    // Animates the fill from where it is to `amount` (0..1): a short wait, then 0.3 s.
    void SetFill(float amount);
};
