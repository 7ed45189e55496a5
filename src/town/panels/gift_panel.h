// The gift tab's panel: a one-time gift from the makers of the game (coins and diamonds) and a
// coin bonus for watching an advert.
#pragma once

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
}  // namespace brindle

class GiftPanel : public TownPanel {
public:
    static constexpr int32_t kGiftCoins = 100;
    static constexpr int32_t kGiftDiamonds = 15;
    static constexpr int32_t kVideoCoins = 100;

    brindle::Ref<brindle::Button> giftBtn, videoBtn, closeBtn;
    // The one-time offer; hidden once it was taken.
    brindle::Ref<brindle::Node> giftOffer;

    static GiftPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "GiftPanel"; }

    // Opens the panel with the backdrop (town input off) and hides the top bar's controls.
    void Show();
    void Close();
    void TakeGift();
    void WatchVideo();

private:
    void Bind();
    void Unbind();
    brindle::ScopedConnection giftConnection_, videoConnection_, closeConnection_;
    bool videoPending_ = false;
};
