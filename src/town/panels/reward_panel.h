// The league reward: the coins for reaching first place, claimed as they are or doubled by
// watching an advert. It stands over the ranking with its own dark layer.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle

class RewardPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Text> rewardTxt;
    brindle::Ref<brindle::Button> claimBtn, adBtn;
    brindle::Ref<brindle::Node> blackPanel;  // its own dark layer
    int32_t rewardNum = 0;

    static RewardPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "RewardPanel"; }

    // Shows the reward and binds the buttons, replacing the actions of an earlier set-up.
    void Setup(int32_t reward, Action callback);
    // Shows the dark layer and grows the window over 0.5 s.
    void Show();
    void Claim();
    // The advert was watched: twice the reward.
    void Ad();
    void Start() override;

private:
    void Pay(int32_t coins);
    Action rewardCallback_;
    bool videoPending_ = false;
    brindle::ScopedConnection claimConnection_, adConnection_;
};
