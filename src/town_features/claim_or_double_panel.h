// The window a collected reward opens: the amount, a plain claim, and a rewarded advert that
// pays twice as much. The daily reward and the encyclopedia each show one of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle

class ClaimOrDoublePanel : public TownPanel {
public:
    using Action = std::function<void()>;

    brindle::Ref<brindle::Text> rewardTxt;
    // The dimmer between this window and the panel it stands over.
    brindle::Ref<brindle::Node> blackPanel;
    brindle::Ref<brindle::Button> claimBtn, adBtn;
    // The large picture over the amount and the small one beside it.
    brindle::Ref<brindle::Image> rewardBigImg, rewardImg;
    int32_t rewardNum = 0;

    // Pays the reward as it is.
    void Claim();
    // The advert was watched to the end: twice the reward.
    void Ad();

    void Start() override;

protected:
    // The window under `root` (a full-screen node that also holds the panel): the big picture,
    // the amount, `<prefix>.claim` and `<prefix>.double`.
    static void Build(ClaimOrDoublePanel* panel, brindle::Node* root, const std::string& prefix);
    // A new reward: the amount is shown, both buttons take it, `callback` runs once when it is paid.
    void Bind(int32_t reward, Action callback);
    // The dimmer comes on and the window grows in over half a second.
    void Open();
    // Credits `amount` (the reward, or twice it) with its burst.
    virtual void Credit(int32_t amount) = 0;
    // The analytics source of a doubled reward.
    virtual const char* doubleSource() const = 0;
    // After the reward is paid and the window hidden.
    virtual void AfterPaid() {}

private:
    void Pay(int32_t amount);
    Action rewardCallback_;
    bool videoPending_ = false;
    brindle::ScopedConnection claimConnection_, adConnection_;
};
