/*
 * Supplies the daily reward's side of a claim-or-double window: its pictures, the balance it pays
 * into and the burst it plays. Setup stores the currency in `premium` and hands amount and
 * callback to Bind; Credit later reads the same flag, so what is shown and what is paid agree.
 */
#include "town_features/daily_reward_ad_double.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town_features/daily_reward.h"

using namespace brindle;

DailyRewardAdDouble* DailyRewardAdDouble::Create(Node* parent, Node* dimmer) {
    Node* root = UiFactory::CreateNode("DailyRewardAdDouble", parent, UiPlace::Fill());
    auto* panel = root->AddComponent<DailyRewardAdDouble>();
    Build(panel, root, "daily");
    panel->blackPanel = dimmer;
    panel->coinsSprite = panel->coinSprite = ArtBook::Get("icon/coin");
    panel->diamondsSprite = panel->diamondSprite = ArtBook::Get("icon/diamond");
    root->SetActive(false);
    return panel;
}

void DailyRewardAdDouble::Setup(int32_t reward, Action callback, bool isPremium) {
    premium = isPremium;
    Bind(reward, std::move(callback));
    if (Image* big = rewardBigImg.get()) big->sprite = premium ? diamondsSprite : coinsSprite;
    if (Image* small = rewardImg.get()) small->sprite = premium ? diamondSprite : coinSprite;
}

void DailyRewardAdDouble::Credit(int32_t amount) {
    GameControler* gc = Controller();
    // Without a controller there is no balance to pay into, so the burst is skipped as well.
    if (!gc) return;
    if (premium)
        gc->AddDiamonds(amount);
    else
        gc->AddCoins(amount);
    DailyReward* daily = dailyRewardPanel.get();
    // The burst starts at the daily panel's particle node for this currency, or failing that at
    // this window's reward text.
    Node* from = daily ? (premium ? daily->diamondParticles : daily->coinParticles).get() : nullptr;
    panel_kit::RewardBurst(from ? from : (rewardTxt ? &rewardTxt->node() : nullptr),
                           premium ? panel_kit::Reward::Diamonds : panel_kit::Reward::Coins);
}

void DailyRewardAdDouble::AfterPaid() {
    // A payment finishes the tutorial only from its Ending state.
    if (TutorialState() == Tutorial::TutorialState::Ending)
        if (Tutorial* t = TheTutorial()) t->Done();
}
