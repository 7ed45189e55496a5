// The diamond a lucky tile gives: it pops up where the tile was, then flies off and shrinks away.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/sequence.h"

namespace brindle {
class SpriteRenderer;
}

class Diamond : public brindle::Component {
public:
    static constexpr float kShownScale = 0.6f, kStepTime = 0.5f;
    static constexpr brindle::Vec3 kFlyTo{0, 2.09f, 0};  // in its parent's space

    brindle::Ref<brindle::SpriteRenderer> spriteRenderer;

    void DoDiamondStuff(brindle::Vec3 pos);

private:
    brindle::Sequence sequence_;
};
