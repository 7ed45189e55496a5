/*
 * Runs one mowing game from drawing a lawn to returning to the town. Setup lays out a random lawn
 * and places the mower; after that the mower drives the game, since each mowed tile comes in
 * through CollectGrass and each hit through DisplayTutorialText. A full bar opens the reward
 * panel, whose two buttons lead to a plain claim or a doubled one, while the skip button offers a
 * third way out through an advert. These ways out share the flags payoutStarted_, advertPending_
 * and handedBack_, and they end in HandBack. Setup has to run before the rest, because it resets
 * the flags and stores the callback.
 */
#include "minigames/level_controler.h"

#include "minigames/diamond.h"
#include "minigames/level.h"
#include "minigames/mower.h"
#include "minigames/mowing_reward_panel.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/render/particles.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/panels/localized_text.h"
#include "town/rewarded_ads.h"

using namespace brindle;

namespace {

// Null without a town or when the town has no analytics, so callers test the result before
// logging.
Analytics* TownAnalytics(GameControler* gc) {
    return gc ? gc->analytics.get() : nullptr;
}

AudioManager* Audio() {
    return AudioManager::Find();
}

// The town's advert component; the answer is no when there is none (a scene without a town).
void ShowRewardedVideo(GameControler* gc, std::function<void(bool)> callback) {
    if (RewardedAds* ads = gc ? gc->rewardedAds.get() : nullptr) {
        ads->ShowRewardedVideo(std::move(callback));
        return;
    }
    Log::Warning("LevelControler: there are no rewarded adverts without the town");
    // This answer comes before ShowRewardedVideo returns, so a caller must have its own state
    // ready before it asks.
    callback(false);
}

void ShowText(const Ref<Text>& text, const char* key) {
    if (Text* t = text.get()) {
        LocalizedText::Attach(t, key);
        t->node().SetActive(true);
    }
}

}  // namespace

void LevelControler::Setup(std::function<void()> callback) {
    // The button may still carry a handler from an earlier Setup; without this clearing, one press
    // could run Skip more than once.
    skipConnection_.Disconnect();
    if (Button* b = skipBtn.get()) b->onClick.DisconnectAll();
    finished = false;
    handedBack_ = payoutStarted_ = advertPending_ = false;
    successCallback = std::move(callback);

    // The draw and the index below need at least one entry. The return comes before the skip
    // button is connected, and on a first Setup level_ stays null, so MoveMower ignores swipes.
    if (levels.empty()) {
        Log::Error("LevelControler: there are no lawns to mow");
        return;
    }
    levelId = Random::Range(0, static_cast<int>(levels.size()));
    Node* lawn = levels[static_cast<size_t>(levelId)]->Instantiate(environment.get());
    level_ = lawn ? lawn->GetComponent<Level>() : nullptr;
    if (Analytics* a = TownAnalytics(town.get())) a->LogMowingGameOpen(levelId);
    if (Level* l = level_.get()) {
        // The number of tiles to mow is taken from the lawn just laid, so the bar's full mark
        // differs from lawn to lawn.
        goal = l->GrassNum;
        if (Mower* m = mower.get()) m->transform().SetPosition({l->mowerStart, 0});
    }
    if (DynamicFilledImage* bar = progressBar.get()) bar->SetFill(static_cast<float>(progress));

    if (Button* b = skipBtn.get()) {
        b->node().SetActive(true);
        skipConnection_ = b->onClick.Connect(*this, [this] { Skip(); });
    }
    ShowText(skipBtnTxt, "SKIP");

    GameControler* gc = town.get();
    // The hint needs a town, which remembers whether it was finished. The second text is hidden
    // here because DisplayTutorialText tells its current step by which text is active.
    if (gc && !gc->MowingTutorialFinished()) {
        if (Node* panel = tutorialPanel.get()) panel->SetActive(true);
        ShowText(tutorialTxt1, "SWIPE TO STEER");
        if (Text* t = tutorialTxt2.get()) t->node().SetActive(false);
    }
}

Level* LevelControler::level() const {
    return level_.get();
}

void LevelControler::MoveMower(Vec3 dir) {
    // Before a lawn is laid there is nothing to stop the mower.
    if (!level_) return;
    if (Mower* m = mower.get()) m->Move(dir);
}

// The fill is mowed tiles over goal: with 40 tiles, the 39th gives 0.975 and the 40th exactly 1. A
// goal of 0 keeps the fill at 0, which avoids dividing by zero and does not finish the lawn.
void LevelControler::CollectGrass(Vec3 pos) {
    progress += 1;
    const float fill = goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 0.0f;
    if (DynamicFilledImage* bar = progressBar.get()) bar->SetFill(fill);
    // The exact comparison holds because a whole number divided by itself is exactly 1 in floating
    // point. A count past the goal gives more than 1, so the panel is not opened again.
    if (fill == 1.0f) {
        if (AudioManager* a = Audio()) a->PlaySlidePuzzleSucces();
        // Mower::Move checks this flag and takes no further swipes once it is set.
        finished = true;
        if (Button* b = skipBtn.get()) b->node().SetActive(false);
        if (MowingRewardPanel* panel = mowingRewardPanel.get()) {
            panel->node().SetActive(true);
            // The panel keeps both callbacks, so they hold a Ref and look it up on each press
            // instead of keeping a bare pointer to a controller that may be gone.
            Ref<LevelControler> self(this);
            panel->Setup(
                [self] {
                    if (LevelControler* c = self.get()) c->ClaimCallback();
                },
                [self] {
                    if (LevelControler* c = self.get()) c->WatchAdvertForDouble();
                });
        }
    }
    // About one tile in twenty passes the draw, until diamondsLimit is reached. The diamond is
    // added to the town at once and does not wait for the claim; diamondsCount later decides
    // whether the diamond particles play.
    if (Random::value() > kDiamondChance && diamondsCount < diamondsLimit) {
        diamondsCount += 1;
        if (Diamond* d = diamond.get()) d->DoDiamondStuff(pos);
        if (AudioManager* a = Audio()) a->PlayDiamondPickup();
        if (GameControler* gc = town.get()) gc->AddDiamonds(1);
    }
}

// Mower::OnHit calls this on each hit. The first hit swaps the first text for the second, the next
// closes the panel and marks the hint finished; the else keeps one hit from doing both.
void LevelControler::DisplayTutorialText() {
    GameControler* gc = town.get();
    if (!gc || gc->MowingTutorialFinished()) return;
    Text* first = tutorialTxt1.get();
    Text* second = tutorialTxt2.get();
    if (first && first->node().activeSelf()) {
        first->node().SetActive(false);
        ShowText(tutorialTxt2, "MOW ALL THE GRASS TO FINISH");
    } else if (second && second->node().activeSelf()) {
        second->node().SetActive(false);
        if (Node* panel = tutorialPanel.get()) panel->SetActive(false);
        gc->SetMowingTutorialFinished(true);
    }
}

void LevelControler::ClaimCallback() {
    if (payoutStarted_ || handedBack_) return;
    // Set before the routine starts, so a second press during the two-second wait cannot pay
    // again. It also turns away a doubling advert that pays out later.
    payoutStarted_ = true;
    StartRoutine(SuccessSequence());
}

Routine LevelControler::SuccessSequence() {
    if (diamondsCount > 0)
        if (ParticleSystem* p = diaomondParticles.get()) p->Play();
    if (ParticleSystem* p = coinParticles.get()) p->Play();
    if (AudioManager* a = Audio()) a->PlayCollectTask();
    co_await Wait(kPayoutDelay);
    // The town is looked up again after the wait, as it may have gone meanwhile; the game is
    // handed back either way.
    if (GameControler* gc = town.get()) gc->AddCoins(kClaimCoins);
    if (Analytics* a = TownAnalytics(town.get())) a->LogMowingGameFinished(levelId);
    HandBack();
}

void LevelControler::WatchAdvertForDouble() {
    if (payoutStarted_ || advertPending_ || handedBack_) return;
    // Closed early or no advert: the plain claim is still on offer.
    WatchAdvert([](LevelControler& c) { c.AdCallback(); });
}

void LevelControler::AdCallback() {
    if (payoutStarted_ || handedBack_) return;
    payoutStarted_ = true;
    if (GameControler* gc = town.get()) gc->AddCoins(kAdvertCoins);
    HandBack();
}

// Once the lawn is finished the reward panel takes over, so a skip no longer counts.
void LevelControler::Skip() {
    if (finished || advertPending_ || handedBack_) return;
    // The coins come with the advert's reward, not with the press, so pressing again and again
    // without watching pays nothing.
    WatchAdvert([](LevelControler& c) {
        if (c.handedBack_) return;
        if (GameControler* gc = c.town.get()) gc->AddCoins(kSkipCoins);
        c.HandBack();
    });
    // Logged for each press that asks for an advert, whether or not it is watched to the end.
    if (Analytics* a = TownAnalytics(town.get())) a->LogMowingGameSkipped(levelId);
}

void LevelControler::WatchAdvert(std::function<void(LevelControler&)> onRewarded) {
    // Must come before the request: without adverts the answer arrives inside the call and clears
    // the flag, and setting it afterwards would leave it on and block later adverts.
    advertPending_ = true;
    Ref<LevelControler> self(this);
    ShowRewardedVideo(town.get(), [self, onRewarded = std::move(onRewarded)](bool rewarded) {
        LevelControler* c = self.get();
        if (!c) return;
        c->advertPending_ = false;
        if (rewarded) onRewarded(*c);
    });
}

void LevelControler::HandBack() {
    if (handedBack_) return;
    // The flag is set and the callback moved into a local before it is called, so the callback may
    // reach HandBack again, or store a new callback through Setup, without disturbing the one that
    // is running.
    handedBack_ = true;
    auto callback = std::move(successCallback);
    successCallback = nullptr;
    if (callback) callback();
}
