/*
 * Gates interstitials by a per-location table of game times and hands the shows themselves to
 * Ads::AdsManager. CanShowInterstitial reads the table, ShowDefaultInterstitial moves the
 * location's entry forward and then asks for the show, while rewarded videos and banners pass
 * straight through. The factories, the table, the started flag and the signal sit in one record
 * owned by the current engine. Plover has to be marked as started before Initialize here can
 * finish.
 */
#include "plover/plover_ads_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "plover/ads_manager.h"
#include "plover/plover.h"

namespace plover {

namespace {
struct ManagerState {
    std::map<std::string, PloverAdsManager::AdapterFactory> idMap;
    // Game time from which each location may show again; -1 bars it, and a location gets its entry
    // when it is first asked about or reset.
    std::map<std::string, float> nextInterstitialTimes;
    bool initialized = false;
    brindle::Signal<> onInitialized;
};
ManagerState& State() {
    return brindle::Engine::Current().Owned<ManagerState>();
}
float Now() {
    return brindle::Time::time();
}
}  // namespace

void PloverAdsManager::SetIdForAd(const std::string& id, AdapterFactory adapterClass) {
    auto& m = State().idMap;
    if (m.count(id)) {
        brindle::Log::Error(id + " is already set!");
        return;
    }
    m.emplace(id, std::move(adapterClass));
}

bool PloverAdsManager::HasId(const std::string& id) {
    return State().idMap.count(id) > 0;
}

void PloverAdsManager::Initialize() {
    // The adapters start even when the SDK could not start, so adverts still have a path.
    Ads::AdsManager::Initialize();
    // A repeated call stops here, so OnInitialized is raised once per engine.
    if (State().initialized) return;
    if (!Plover::Initialized()) {
        brindle::Log::Error("plover plugin is not initialized! Call Plover.Initialize first.");
        return;
    }
    // Set before the signal goes out, so a handler that asks Initialized() already gets true.
    State().initialized = true;
    brindle::Log::Info("PloverAdsManagers successfully initialized");
    State().onInitialized.Emit();
}

bool PloverAdsManager::Initialized() {
    return State().initialized;
}
brindle::Signal<>& PloverAdsManager::OnInitialized() {
    return State().onInitialized;
}

// ---- pacing ----------------------------------------------------------------------------

float PloverAdsManager::GetInterstitialDelay(const std::string&) {
    return kDefaultInterstitialDelay;
}

float PloverAdsManager::CalculateNextInterstitialTimeForLocation(const std::string& location) {
    float delay = GetInterstitialDelay(location);
    // A negative delay means no interstitials for the location, and -1 carries that into the
    // table; a delay of 120 at game time 300 gives 420.
    return delay < 0 ? -1.0f : Now() + delay;
}

bool PloverAdsManager::CanShowInterstitial(const std::string& location) {
    auto& times = State().nextInterstitialTimes;
    auto it = times.find(location);
    if (it == times.end()) {
        // No interstitial in the first minute after launch, whatever the location.
        float first = GetInterstitialDelay(location) < 0 ? -1.0f : kDefaultFirstInterstitial;
        // The 60 is a point on the game clock, not a wait from this call: a location first asked
        // about at 90 may show at once, one first asked about at 20 has to wait until 60.
        it = times.emplace(location, first).first;
    }
    return it->second >= 0 && Now() >= it->second;
}

void PloverAdsManager::ResetInterstitialTimer(const std::string& location) {
    State().nextInterstitialTimes[location] = CalculateNextInterstitialTimeForLocation(location);
}

const std::map<std::string, float>& PloverAdsManager::NextInterstitialsTimesMap() {
    return State().nextInterstitialTimes;
}

bool PloverAdsManager::ShowDefaultInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                               const std::string& location) {
    // A refusal calls onFailed before this function returns false, and does not push the
    // location's time further back.
    if (!CanShowInterstitial(location)) {
        if (onFailed) onFailed();
        return false;
    }
    // Paced before the show, whatever its outcome, so a failing network cannot be hammered.
    ResetInterstitialTimer(location);
    return Ads::AdsManager::ShowInterstitial(std::move(onCompleted), std::move(onFailed));
}

// ---- shows -----------------------------------------------------------------------------
// The SDK does not choose networks by its configuration yet, so every show takes the default
// path over all adapters; interstitials are still paced by the location asked for.

bool PloverAdsManager::ShowInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                        const std::string& location) {
    if (!Initialized()) {
        brindle::Log::Info("PloverAdsManager is not initialized!");
        // Until the manager has started, interstitials are paced under the one name "gameover", so
        // the timer of the requested location is not consulted.
        return ShowDefaultInterstitial(std::move(onCompleted), std::move(onFailed), "gameover");
    }
    return ShowDefaultInterstitial(std::move(onCompleted), std::move(onFailed), location);
}

bool PloverAdsManager::HasInterstitial(const std::string& location) {
    if (!Initialized()) return Ads::AdsManager::HasInterstitial();
    return CanShowInterstitial(location) && Ads::AdsManager::HasInterstitial();
}

bool PloverAdsManager::ShowRewardedVideo(Ads::AdCallback onCompleted, Ads::AdCallback onFailed) {
    if (!Initialized()) brindle::Log::Info("PloverManager is not initialized!");
    return Ads::AdsManager::ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
}

bool PloverAdsManager::HasRewardedVideo() {
    return Ads::AdsManager::HasRewardedVideo();
}
bool PloverAdsManager::ShowBanner() {
    return Ads::AdsManager::ShowBanner();
}
void PloverAdsManager::HideBanner() {
    Ads::AdsManager::HideBanner();
}

}  // namespace plover
