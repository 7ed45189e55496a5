/*
 * Offers a coin reward that can be claimed plain or doubled after a rewarded video. Setup must
 * come before Show, since it stores the amount and the callback that Show does not ask for. Both
 * buttons end in Pay, Claim with the amount itself and Ad with twice that, and Pay closes the
 * panel as it hands out the coins. The videoPending_ flag covers the time between starting a video
 * and its answer.
 */
#include "town/panels/reward_panel.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"

using namespace brindle;
using panel_kit::Colors;

RewardPanel* RewardPanel::Create(Node* parent) {
    Node* root = UiFactory::CreateNode("RewardPanel", parent, UiPlace::Fill());
    auto* panel = root->AddComponent<RewardPanel>();
    Image* dark =
        UiFactory::CreateImage("Dark", root, UiPlace::Fill(), ArtBook::Get("ui/white"), Colors::Backdrop);
    panel->blackPanel = &dark->node();
    panel_kit::Window w = panel_kit::CreateWindow("Window", root, {880, 1000}, "NEW LEAGUE");
    panel->window = w.node;
    panel_kit::Icon("Trophy", w.node, UiPlace::At({0.5f, 1}, {0, -320}, {300, 300}), "icon/trophy");
    panel_kit::Label("Reward", w.node, UiPlace::At({0.5f, 0.5f}, {0, -120}, {700, 60}), "REWARD", 40,
                     Colors::SoftInk, TextAlign::Center, true);
    // The chip stays empty until Setup writes the amount.
    panel->rewardTxt = panel_kit::Chip("Coins", w.node, UiPlace::At({0.5f, 0.5f}, {0, -200}, {300, 96}),
                                       "icon/coin", "", 52);
    panel->claimBtn =
        panel_kit::ActionButton("reward.claim", w.node, UiPlace::At({0.5f, 0}, {-180, 120}, {340, 140}),
                                panel_kit::kGreen, "CLAIM", "icon/check", 50);
    panel->adBtn =
        panel_kit::ActionButton("reward.double", w.node, UiPlace::At({0.5f, 0}, {190, 120}, {340, 140}),
                                panel_kit::kBlue, "x2", "icon/video", 56, true);
    root->SetActive(false);
    return panel;
}

void RewardPanel::Start() {
    if (Button* b = claimBtn.get()) claimConnection_ = b->onClick.Connect(*this, [this] { Claim(); });
    if (Button* b = adBtn.get())
        adConnection_ = b->onClick.Connect(*this, [this] {
            GameControler* gc = Controller();
            // One video at a time: further presses are dropped until the answer arrives.
            if (!gc || !isOpen() || videoPending_) return;
            RewardedAds* ads = gc->rewardedAds.get();
            if (!ads) return;
            // Set before the call, so that an answer given at once still finds the flag to clear.
            videoPending_ = true;
            if (Button* b = adBtn.get()) b->interactable = false;
            // The answer can come after the panel is destroyed, so the callback holds a Ref and
            // gives up when it is empty.
            Ref<RewardPanel> self(this);
            ads->ShowRewardedVideo([self](bool rewarded) {
                RewardPanel* p = self.get();
                if (!p) return;
                p->videoPending_ = false;
                if (Button* b = p->adBtn.get()) b->interactable = true;
                // A skipped advert leaves the plain claim on offer.
                if (rewarded) p->Ad();
            });
        });
}

void RewardPanel::Setup(int32_t reward, Action callback) {
    rewardNum = reward;
    rewardCallback_ = std::move(callback);
    videoPending_ = false;
    if (Button* b = adBtn.get()) b->interactable = true;
    if (Text* t = rewardTxt.get()) t->SetText(std::to_string(reward));
}

void RewardPanel::Show() {
    node().SetActive(true);
    if (Node* d = blackPanel.get()) d->SetActive(true);
    Grow(0.5f);
    // It stands over the ranking, which holds the town.
    MarkOpen(false);
}

void RewardPanel::Pay(int32_t coins) {
    // The gate against paying twice: when the close is refused, no coins are added and the
    // callback does not run.
    if (!BeginClose()) return;
    // Taken out and cleared before it runs, so a callback that calls Setup again does not have its
    // new action wiped afterwards.
    Action callback = std::move(rewardCallback_);
    rewardCallback_ = nullptr;
    if (callback) callback();
    GameControler* gc = Controller();
    if (gc) gc->AddCoins(coins);
    // Started before HideNow, so the start point is measured while the window is still up.
    panel_kit::RewardBurst(rewardTxt ? &rewardTxt->node() : nullptr, panel_kit::Reward::Coins);
    if (Node* d = blackPanel.get()) d->SetActive(false);
    HideNow();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayCollectTask();
    if (Tutorial* t = TheTutorial()) t->AfterNewRank();
}

void RewardPanel::Claim() {
    Pay(rewardNum);
}

void RewardPanel::Ad() {
    // A reward already claimed while the video ran has closed the panel; it must be neither logged
    // nor paid again.
    if (!isOpen()) return;
    if (GameControler* gc = Controller())
        if (Analytics* a = gc->analytics.get()) a->LogRewardedAdEvent("DoubleRankReward");
    // A reward of 50 pays 100.
    Pay(2 * rewardNum);
}
