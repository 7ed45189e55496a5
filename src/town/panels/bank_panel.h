// The bank's offer: today's coin cap, what the next bank level adds to it and its price in
// diamonds; the upgrade button can be pressed only when the diamonds cover the price.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Text;
}  // namespace brindle

class BankPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Text> maxGoldTxt, bonusTxt, costTxt;
    brindle::Ref<brindle::Button> upgradeBtn, closeBtn;

    static BankPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "BankPanel"; }

    void Setup(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
               Action buildClickedCallback, Action closeCallback);
    void Upgrade();
    // Shrinks away, then the close callback.
    void Close();
    void Start() override;

private:
    Action buildClickedCallback_, closeCallback_;
    bool canBuild_ = false;
    brindle::ScopedConnection upgradeConnection_, closeConnection_;
};
