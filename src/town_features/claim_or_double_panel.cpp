/*
 * Pays one bound reward, either as it is or doubled after a rewarded advert. A derived panel calls
 * `Bind` and then `Open`; both buttons end in `Pay`, which closes the window, runs the bound
 * callback and hands the amount to the derived `Credit`. `videoPending_` keeps a second advert
 * from being requested while one is under way.
 */
#include "town_features/claim_or_double_panel.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/rewarded_ads.h"

using namespace brindle;

void ClaimOrDoublePanel::Build(ClaimOrDoublePanel* panel, Node* root, const std::string& prefix) {
    panel_kit::Window w = panel_kit::CreateWindow("Window", root, {840, 900}, "REWARD");
    panel->window = w.node;
    panel->rewardBigImg =
        panel_kit::Icon("Big", w.node, UiPlace::At({0.5f, 1}, {0, -310}, {300, 300}), "icon/coin");
    panel->rewardTxt = panel_kit::Chip("Amount", w.node, UiPlace::At({0.5f, 0.5f}, {0, -110}, {320, 100}),
                                       "icon/coin", "", 56);
    // The small icon is looked up beside the amount's text, under the same parent, because `Chip`
    // hands back just the text.
    if (Node* icon = panel->rewardTxt->node().parent()->Find("Icon"))
        panel->rewardImg = icon->GetComponent<Image>();
    panel->claimBtn =
        panel_kit::ActionButton(prefix + ".claim", w.node, UiPlace::At({0.5f, 0}, {-185, 130}, {340, 140}),
                                panel_kit::kGreen, "CLAIM", "icon/check", 50);
    panel->adBtn =
        panel_kit::ActionButton(prefix + ".double", w.node, UiPlace::At({0.5f, 0}, {185, 130}, {340, 140}),
                                panel_kit::kBlue, "x2", "icon/video", 56, true);
}

void ClaimOrDoublePanel::Start() {
    if (Button* b = claimBtn.get()) claimConnection_ = b->onClick.Connect(*this, [this] { Claim(); });
    if (Button* b = adBtn.get())
        adConnection_ = b->onClick.Connect(*this, [this] {
            GameControler* gc = Controller();
            RewardedAds* ads = gc ? gc->rewardedAds.get() : nullptr;
            if (!ads || !isOpen() || videoPending_) return;
            videoPending_ = true;
            if (Button* ad = adBtn.get()) ad->interactable = false;
            // The advert answers later, when the panel may be gone, so the callback holds a `Ref`
            // and checks it instead of using `this`.
            Ref<ClaimOrDoublePanel> self(this);
            ads->ShowRewardedVideo([self](bool rewarded) {
                ClaimOrDoublePanel* p = self.get();
                if (!p) return;
                p->videoPending_ = false;
                if (Button* ad = p->adBtn.get()) ad->interactable = true;
                // An advert that could not be shown or was closed early leaves the plain claim.
                if (rewarded) p->Ad();
            });
        });
}

void ClaimOrDoublePanel::Bind(int32_t reward, Action callback) {
    rewardNum = reward;
    rewardCallback_ = std::move(callback);
    // A new reward starts with the advert button usable, even if the previous one was claimed
    // while its advert was still pending.
    videoPending_ = false;
    if (Button* b = adBtn.get()) b->interactable = true;
    if (Text* t = rewardTxt.get()) t->SetText(std::to_string(reward));
}

void ClaimOrDoublePanel::Open() {
    if (Node* d = blackPanel.get()) d->SetActive(true);
    Grow(0.5f);
    // It stands over its own panel, which holds the town.
    MarkOpen(false);
}

void ClaimOrDoublePanel::Claim() {
    Pay(rewardNum);
}

void ClaimOrDoublePanel::Ad() {
    // `Pay` would refuse a closed window by itself, but the analytics event below would still be
    // sent for a reward that was not doubled.
    if (!isOpen()) return;
    const int32_t doubled = 2 * rewardNum;
    Pay(doubled);
    if (GameControler* gc = Controller())
        if (Analytics* a = gc->analytics.get()) a->LogRewardedAdEvent(doubleSource());
}

void ClaimOrDoublePanel::Pay(int32_t amount) {
    // Closed before anything else, so the panel beneath sees no popup left over it, and a second
    // press (or an advert ending late) pays nothing more.
    if (!BeginClose()) return;
    // Taken out of the member before it runs, so it runs once and may bind a new one. It comes
    // before `Credit`, so the owner's state is already updated when the amount is added.
    Action callback = std::move(rewardCallback_);
    rewardCallback_ = nullptr;
    if (callback) callback();
    Credit(amount);
    if (Node* d = blackPanel.get()) d->SetActive(false);
    HideNow();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayCollectTask();
    AfterPaid();
}
