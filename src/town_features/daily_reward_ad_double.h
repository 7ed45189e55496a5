// The daily reward's second window: today's coins or diamonds taken as they are, or doubled by
// watching a rewarded advert.
#pragma once

#include "platform/render/sprite.h"
#include "town_features/claim_or_double_panel.h"

class DailyReward;

class DailyRewardAdDouble : public ClaimOrDoublePanel {
public:
    brindle::Ref<DailyReward> dailyRewardPanel;
    // The big and small pictures of each kind of reward.
    brindle::SpriteRef coinsSprite, diamondsSprite, coinSprite, diamondSprite;
    bool premium = false;

    // The window under the daily reward's root, over its dimmer `dimmer`, hidden.
    static DailyRewardAdDouble* Create(brindle::Node* parent, brindle::Node* dimmer);
    const char* panelName() const override { return "DailyRewardAdDouble"; }

    // Shows `reward` (diamonds when `premium`); `callback` runs once, when it is paid.
    void Setup(int32_t reward, Action callback, bool premium);
    // Grows in over the daily reward.
    void Show() { Open(); }

protected:
    void Credit(int32_t amount) override;
    const char* doubleSource() const override { return "DoubleDailyReward"; }
    void AfterPaid() override;
};
