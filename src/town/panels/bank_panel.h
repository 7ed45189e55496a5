// The bank's offer: the bank's level, the coin cap the town has now, what the next bank level
// adds to it and the cap after it, and its price in diamonds; the upgrade button can be pressed
// only when the diamonds cover the price. A bank with nothing more to sell says so instead.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle

class BankPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Text> titleTxt, maxGoldTxt, bonusTxt, nextGoldTxt, costTxt;
    brindle::Ref<brindle::Image> bankImg;
    // The arrow, the gain and the cap after the upgrade; hidden at the top level.
    brindle::Ref<brindle::Node> upgradeGroup;
    brindle::Ref<brindle::Button> upgradeBtn, closeBtn;

    static BankPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "BankPanel"; }

    // `maxGold` is the cap now, `maxGoldBonus` what the upgrade adds (0: the bank is at its
    // top level), `bankLvl` the bank's level counted from 0 (shown from 1).
    void Setup(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
               Action buildClickedCallback, Action closeCallback, int32_t bankLvl = 0);
    void Upgrade();
    // Shrinks away, then the close callback.
    void Close();
    void Start() override;

private:
    Action buildClickedCallback_, closeCallback_;
    bool canBuild_ = false;
    brindle::ScopedConnection upgradeConnection_, closeConnection_;
};
