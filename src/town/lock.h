// The lock sign above the last open biome: counts the completed tasks of the current set and,
// once three are completed (and collected), opens the next biome when tapped.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace brindle {
class SpriteRenderer;
class Text;
class Node;
}  // namespace brindle

class GameControler;

class Lock : public brindle::Component {
public:
    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;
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
    // The sign follows the language.
    void OnEnable() override;

    // The sign's wording: "BIOME {0}" in the current language, {0} the biome the lock opens.
    static std::string SignText(int32_t biome);

private:
    void ShowCount();
    void ShowSign();
    int32_t signBiome_ = 2;
    brindle::ScopedConnection languageConnection_;
    brindle::Tween moveSc;
    brindle::Tween pulse_;
    brindle::Vec3 panelScale_{1, 1, 1};
    bool scaleKnown_ = false;
};
