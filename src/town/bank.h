// The bank building: tapping it offers a bank upgrade for diamonds.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace brindle {
class SpriteRenderer;
}

class Bank : public brindle::Component {
public:
    brindle::Ref<brindle::SpriteRenderer> spriteRenderer;
    int32_t lvl = 0;
    void Setup(int32_t level);
    void Upgrade();
};
