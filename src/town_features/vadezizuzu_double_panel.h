// The encyclopedia's reward window: a full row's coins taken as they are, or doubled by
// watching a rewarded advert.
#pragma once

#include "town_features/claim_or_double_panel.h"

class Vadezizuzu;

class VadezizuzuDoublePanel : public ClaimOrDoublePanel {
public:
    brindle::Ref<Vadezizuzu> vadezizuzu;

    // The window under the album's root, over its dimmer `dimmer`, hidden.
    static VadezizuzuDoublePanel* Create(brindle::Node* parent, brindle::Node* dimmer);
    const char* panelName() const override { return "VadezizuzuDoublePanel"; }

    // Shows `reward` coins; `callback` runs once, when they are paid.
    void Setup(int32_t reward, Action callback) { Bind(reward, std::move(callback)); }
    void Show() { Open(); }

protected:
    void Credit(int32_t amount) override;
    const char* doubleSource() const override { return "DoubleVadezizuzuReward"; }
};
