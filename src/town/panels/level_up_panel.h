// The city's new level and its diamond reward, shown once no other panel is open; claiming
// pays the reward through the callback and gives the town back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Text;
}  // namespace brindle

class LevelUpPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Text> titleTxt, levelTxt, rewardTxt;
    brindle::Ref<brindle::Button> claimBtn;

    static LevelUpPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "LevelUpPanel"; }

    // Opens at once: backdrop, panelIsActive, town input off, the bottom menu blocked.
    void Setup(int32_t lvl, int32_t reward, Action claimCallback);
    void Claim();
    int32_t level() const { return level_; }
    void Start() override;

private:
    Action claimCallback_;
    int32_t level_ = 0;
    brindle::ScopedConnection claimConnection_;
};
