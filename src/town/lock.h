// The lock sign above the last open biome: counts the completed tasks of the current set and,
// once three are completed (and collected), opens the next biome when tapped.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace brindle {
class SpriteRenderer;
class Text;
class Node;
}  // namespace brindle

class Lock : public brindle::Component {
public:
    brindle::Ref<brindle::SpriteRenderer> padlockSR;
    brindle::SpriteRef lockedPadlock, unlockedPadlock;
    brindle::Ref<brindle::Text> levelTxt;
    brindle::Ref<brindle::Node> panel;
    brindle::Ref<brindle::Text> tasksCount;
    int32_t tasksCompleted = 0;
    bool canUnlock = false;

    // Glides to height `pos` over 1 s (the other two arguments are not used).
    void SetPosition(float pos, int32_t level, int32_t reqPopulation);
    void SetCanUnlockNew();
    void TaskComplete();

private:
    void ShowCount();
    brindle::Tween moveSc;
    brindle::Tween pulse_;
    brindle::Vec3 panelScale_{1, 1, 1};
    bool scaleKnown_ = false;
};
