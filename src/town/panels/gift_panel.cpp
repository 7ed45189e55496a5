/*
 * Builds and runs a window with two cards: a gift of coins and diamonds that can be taken once,
 * and a coin bonus paid after an advert. Show decides whether the gift card appears, connects the
 * buttons and takes the screen over from the town; Close undoes this in turn. Both rewards go
 * through the game controller and end in Close, the gift at once and the bonus in the callback of
 * the advert. The videoPending_ flag keeps a second advert from being asked for while one is
 * awaited.
 */
#include "town/panels/gift_panel.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"
#include "town/top_panel.h"

using namespace brindle;
using panel_kit::Colors;

GiftPanel* GiftPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("GiftPanel", parent, {940, 1180}, "GIFT");
    auto* panel = w.node->AddComponent<GiftPanel>();
    panel->closeBtn = panel_kit::CloseButton("gift.close", w.node);

    // The one-time gift.
    Image* offer = UiFactory::CreateImage("GiftOffer", w.node, UiPlace::At({0.5f, 1}, {0, -370}, {820, 420}),
                                          ArtBook::Get("ui/card"));
    // The card is only a background, so it takes no part in raycasts; the same holds for the bonus
    // card below.
    offer->raycastTarget = false;
    panel->giftOffer = &offer->node();
    panel_kit::Icon("GiftIcon", &offer->node(), UiPlace::At({0, 0.5f}, {140, 40}, {210, 210}), "icon/gift");
    panel_kit::Label("GiftTitle", &offer->node(), UiPlace::At({0.5f, 1}, {110, -60}, {560, 70}),
                     "A GIFT FROM US", 44, Colors::Ink, TextAlign::Center, true)
        ->bold = true;
    panel_kit::Chip("GiftCoins", &offer->node(), UiPlace::At({0.5f, 0.5f}, {0, 10}, {240, 84}), "icon/coin",
                    "+" + std::to_string(kGiftCoins));
    panel_kit::Chip("GiftDiamonds", &offer->node(), UiPlace::At({0.5f, 0.5f}, {260, 10}, {240, 84}),
                    "icon/diamond", "+" + std::to_string(kGiftDiamonds));
    panel->giftBtn =
        panel_kit::ActionButton("gift.take", &offer->node(), UiPlace::At({0.5f, 0}, {110, 85}, {420, 120}),
                                panel_kit::kGreen, "TAKE", "icon/check");

    // The advert bonus, offered every time.
    Image* bonus = UiFactory::CreateImage("VideoOffer", w.node, UiPlace::At({0.5f, 0}, {0, 300}, {820, 400}),
                                          ArtBook::Get("ui/card"));
    bonus->raycastTarget = false;
    panel_kit::Icon("VideoIcon", &bonus->node(), UiPlace::At({0, 0.5f}, {140, 30}, {190, 190}), "icon/video");
    panel_kit::Label("VideoTitle", &bonus->node(), UiPlace::At({0.5f, 1}, {110, -60}, {560, 70}),
                     "FREE BONUS", 44, Colors::Ink, TextAlign::Center, true)
        ->bold = true;
    panel_kit::Chip("VideoCoins", &bonus->node(), UiPlace::At({0.5f, 0.5f}, {110, 10}, {240, 84}),
                    "icon/coin", "+" + std::to_string(kVideoCoins));
    panel->videoBtn =
        panel_kit::ActionButton("gift.video", &bonus->node(), UiPlace::At({0.5f, 0}, {110, 80}, {420, 120}),
                                panel_kit::kBlue, "WATCH", "icon/video");
    // The window is built inactive and without click handlers; Show connects them through Bind.
    w.node->SetActive(false);
    return panel;
}

// Show calls this at each opening and Close calls Unbind, so the connections last as long as one
// opening. A button that is missing is skipped.
void GiftPanel::Bind() {
    if (Button* b = giftBtn.get()) giftConnection_ = b->onClick.Connect(*this, [this] { TakeGift(); });
    if (Button* b = videoBtn.get()) videoConnection_ = b->onClick.Connect(*this, [this] { WatchVideo(); });
    if (Button* b = closeBtn.get())
        closeConnection_ = b->onClick.Connect(*this, [this] {
            PlayClick();
            Close();
        });
}

void GiftPanel::Unbind() {
    giftConnection_.Disconnect();
    videoConnection_.Disconnect();
    closeConnection_.Disconnect();
}

void GiftPanel::Show() {
    GameControler* gc = Controller();
    // Evaluated at each opening, so a gift taken earlier stays hidden. Without a controller the
    // card is shown, but TakeGift then returns before paying anything.
    if (Node* offer = giftOffer.get()) offer->SetActive(!(gc && gc->GiftFromCreators()));
    videoPending_ = false;
    if (Button* b = videoBtn.get()) b->interactable = true;
    Bind();
    Grow();
    MarkOpen();
    if (gc) {
        gc->ShowBlackPanel();
        if (TopPanel* t = gc->topPanel.get()) t->HideForMinigame();
    }
}

void GiftPanel::TakeGift() {
    GameControler* gc = Controller();
    // Once only, however fast the button is pressed again.
    if (!gc || gc->GiftFromCreators() || !isOpen()) return;
    // From here on the gift is paid in full: 100 coins and 15 diamonds, the same constants that
    // Create writes on the chips as +100 and +15.
    if (Analytics* a = gc->analytics.get()) a->LogGiftFromCreators();
    gc->AddCoins(kGiftCoins);
    gc->AddDiamonds(kGiftDiamonds);
    // Tells the controller that the gift was given; the guard above and the card's visibility in
    // Show both rest on what the controller answers.
    gc->GiftFromCreatorsGranted();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayCollectTask();
    // Both bursts start from the gift card, and they are played after Close has begun.
    Node* from = giftOffer.get();
    Close();
    panel_kit::RewardBurst(from, panel_kit::Reward::Coins);
    panel_kit::RewardBurst(from, panel_kit::Reward::Diamonds);
}

// Asks for an advert and leaves the payment to the callback. Nothing is paid here, and the press
// is ignored while an earlier advert is still awaited.
void GiftPanel::WatchVideo() {
    GameControler* gc = Controller();
    if (!gc || videoPending_ || !isOpen()) return;
    if (Analytics* a = gc->analytics.get()) a->LogRewardedAdEvent("Free Bonus From Shop");
    RewardedAds* ads = gc->rewardedAds.get();
    // Leaves before the flag and the button are touched, so without an advert service the button
    // does not stay disabled. The analytics event has already been logged by then.
    if (!ads) return;
    videoPending_ = true;
    if (Button* b = videoBtn.get()) b->interactable = false;
    // The callback can run after this panel is gone, so it holds a Ref and tests it, where a
    // captured this pointer could dangle.
    Ref<GiftPanel> self(this);
    ads->ShowRewardedVideo([self](bool rewarded) {
        GiftPanel* p = self.get();
        if (!p) return;
        // The flag and the button are restored before the result is looked at, so an advert that
        // earned no reward can be tried again in the same opening.
        p->videoPending_ = false;
        if (Button* b = p->videoBtn.get()) b->interactable = true;
        // The bonus needs both a finished advert and a panel that is still open. The controller is
        // fetched afresh below, as the one seen at the press may no longer be there.
        if (!rewarded || !p->isOpen()) return;
        GameControler* c = Controller();
        if (!c) return;
        if (Analytics* a = c->analytics.get()) a->LogFreeBonus();
        if (AudioManager* audio = AudioManager::Find()) audio->PlayCollectTask();
        c->AddCoins(kVideoCoins);
        // A missing button gives the burst a null starting node.
        panel_kit::RewardBurst(p->videoBtn ? &p->videoBtn->node() : nullptr, panel_kit::Reward::Coins);
        p->Close();
    });
}

void GiftPanel::Close() {
    // When BeginClose refuses, nothing below runs, so the town's input and the top bar are not
    // given back a second time.
    if (!BeginClose()) return;
    Unbind();
    GameControler* gc = Controller();
    ReleaseTown(Input::Restore);
    if (gc) {
        if (TopPanel* t = gc->topPanel.get()) t->ShowAfterMinigame();
        // The bottom menu is told as well, so that its gift tab closes together with the panel.
        if (BottomPanel* b = gc->bottomPanel.get()) b->CloseTab(BottomPanel::Tab::Gift);
    }
    Shrink({}, 0.1f);
}
