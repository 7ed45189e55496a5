/*
 * Stops the game around an advert and starts it again when the advert ends or fails to show. The
 * rewarded and interstitial entry points both lead to Show, which calls OnAdDisplayed, hands
 * wrapped callbacks to the ads manager and comes back through OnAdFinished. The time scale, the
 * paused sounds, showing_ and the controller's adIsPlaying change together on that path.
 */
#include "town/rewarded_ads.h"

#include <memory>

#include "platform/audio/audio_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/net/connectivity.h"
#include "plover/plover_ads_manager.h"
#include "services/analytics.h"
#include "services/attribution_analytics.h"
#include "town/game_controler.h"
#include "town/popup_manager.h"

using brindle::Log;

// Static, so an advert's end can still clear the flag after this component is gone.
void RewardedAds::SetAdIsPlaying(GameControler* gc, bool playing) {
    if (gc) gc->adIsPlaying = playing;
}

void RewardedAds::ShowRewardedVideo(std::function<void(bool)> callback) {
    // Both outcome lambdas copy `report`, yet share this one callback, so whichever runs first
    // uses it up.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(callback));
    auto report = [once](bool rewarded) {
        // Emptied before the call, so a second report, even one made from inside the callback,
        // finds nothing to run.
        auto fn = std::move(*once);
        *once = nullptr;
        if (fn) fn(rewarded);
    };
    GameControler* gc = controller.get();
    if (gc && gc->DebugAdsOff()) {
        report(true);
        return;
    }
    if (!brindle::Connectivity::IsReachable()) {
        PopupManager* popups = gc ? gc->popupManager.get() : nullptr;
        if (brindle::Node* panel = popups ? popups->connectionPanel.get() : nullptr)
            popups->OpenPopup(panel);
        else
            Log::Warning("No internet connection: no rewarded advert can be shown");
        report(false);
        return;
    }
    // When no advert shows, Show drops both callbacks, so the failure is reported here.
    if (!ShowRewardedVideo([report] { report(true); }, [report] { report(false); })) report(false);
}

bool RewardedAds::ShowRewardedVideo(AdCallback completed, AdCallback failed) {
    bool shown =
        Show([](AdCallback c, AdCallback f) { return plover::PloverAdsManager::ShowRewardedVideo(c, f); },
             std::move(completed), std::move(failed));
    if (shown) Analytics::SendEvent("Ad_rewarded_watch");
    return shown;
}

void RewardedAds::ShowInterstitialAd(const std::string& location) {
    GameControler* gc = controller.get();
    // The count must be above 4: with 4 finished minigames nothing shows, with 5 an advert may.
    if (!gc || gc->DebugAdsOff() || gc->MiniGameFinished() <= 4 || !brindle::Connectivity::IsReachable())
        return;
    // Only an advert that really went up reaches the two counters below.
    if (!ShowInterstitial({}, {}, location)) return;
    if (AttributionAnalytics* a = gc->attributionAnalytics.get()) a->IncreaseConversionValue(1);
    if (Analytics* a = gc->analytics.get()) a->LogInterstitialAd();
}

bool RewardedAds::ShowInterstitial(AdCallback completed, AdCallback failed, const std::string& location) {
    return Show(
        [location](AdCallback c, AdCallback f) {
            return plover::PloverAdsManager::ShowInterstitial(c, f, location);
        },
        std::move(completed), std::move(failed));
}

bool RewardedAds::Show(const ShowFn& show, AdCallback completed, AdCallback failed) {
    // The advert may outlast this component, so the callbacks hold a Ref they can test rather than
    // a bare `this`. They carry their own copy of the controller Ref for the same reason.
    brindle::Ref<RewardedAds> self(this);
    // The SDK reports an advert's end once; the guard keeps a second report from resuming twice.
    auto ended = std::make_shared<bool>(false);
    auto wrap = [self, ended, town = controller](AdCallback finish) -> AdCallback {
        return [self, ended, finish, town] {
            if (*ended) return;
            *ended = true;
            if (RewardedAds* r = self.get()) {
                r->OnAdFinished(finish);
            } else {
                // The component went with its scene: the game must still come back to life.
                brindle::Time::SetTimeScale(1);
                SetAdIsPlaying(town.get(), false);
            }
        };
    };
    // The game stops before the show, so an advert that ends at once still finds it stopped.
    OnAdDisplayed();
    // Set before the show: an advert that ends at once clears it in OnAdFinished, and setting it
    // afterwards would leave it stuck on.
    showing_ = true;
    bool shown = show(wrap(std::move(completed)), wrap(std::move(failed)));
    // Nothing showed and no callback came, so the stop is undone here, with no callback to run. If
    // one did come, the game has already resumed.
    if (!shown && !*ended) {
        *ended = true;
        OnAdFinished(nullptr);
    }
    return shown;
}

void RewardedAds::OnAdDisplayed() {
    PauseAudio();
    brindle::Time::SetTimeScale(0);
    SetAdIsPlaying(controller.get(), true);
}

void RewardedAds::OnAdFinished(AdCallback finish) {
    ResumeAudio();
    brindle::Time::SetTimeScale(1);
    showing_ = false;
    // Cleared before the callback, which may start the next advert.
    SetAdIsPlaying(controller.get(), false);
    if (finish) finish();
}

void RewardedAds::PauseAudio() {
    for (brindle::AudioPlayer* p : brindle::FindObjectsOfType<brindle::AudioPlayer>()) {
        // Only players that are sounding are remembered, so one that was already paused stays
        // paused after the advert.
        if (!p->isPlaying()) continue;
        p->Pause();
        paused_.emplace_back(p);
    }
}

void RewardedAds::ResumeAudio() {
    // The list is taken over and emptied first, so the next advert starts with a fresh one.
    auto paused = std::move(paused_);
    paused_.clear();
    // Players destroyed or disabled during the advert are skipped.
    for (auto& r : paused)
        if (brindle::AudioPlayer* p = r.get(); p && p->isActiveAndEnabled()) p->UnPause();
}

void RewardedAds::OnDestroy() {
    // The time scale is global, so a stop left by this component would outlive it. Without an
    // advert showing, the scale is left alone.
    if (showing_) {
        brindle::Time::SetTimeScale(1);
        showing_ = false;
    }
}
