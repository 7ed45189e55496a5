/*
 * Keeps one set of ad adapters per engine and passes show, query and hide calls on to them.
 * Initialize builds the adapters and sorts them into capability lists, which the other calls read.
 * Interstitials and rewarded videos share one routine that tries adapters until one accepts, while
 * banners go to a single random adapter.
 */
#include "plover/ads_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "plover/ads_network_mediation.h"
#include "plover/ads_network_vendor_ads.h"
#include "plover/logger.h"

namespace plover::Ads {

namespace {
// Only adsNetworks owns the adapters. The other lists point at the same objects, and one adapter
// can be in several of them.
struct ManagerState {
    std::vector<std::unique_ptr<IAdsNetwork>> adsNetworks;
    std::vector<IAdsNetwork*> all;
    std::vector<IHasInterstitial*> interstitialNetworks;
    std::vector<IHasRewardedVideo*> rewardingNetworks;
    std::vector<IHasBanner*> networksWithBanner;
    bool initialized = false;
};
// The state belongs to the current engine, not to a static, so another engine has its own adapters
// and its own initialized flag.
ManagerState& State() {
    return brindle::Engine::Current().Owned<ManagerState>();
}

// Every adapter class of the application, in the order it is discovered.
std::vector<std::unique_ptr<IAdsNetwork>> MakeAdapters() {
    std::vector<std::unique_ptr<IAdsNetwork>> out;
    out.push_back(std::make_unique<AdsNetworkVendorAds>());
    out.push_back(std::make_unique<AdsNetworkMediation>());
    return out;
}

// Asks a random adapter, then goes through the whole list, so the first one may be asked again:
// with two adapters and a pick of 1, the order is 1, 0, 1. A show that returns false should not
// have called onFailed itself, because this routine calls it once after the last refusal.
template <class Net, class ShowFn>
bool ShowThrough(const std::vector<Net*>& nets, const AdCallback& onCompleted, const AdCallback& onFailed,
                 ShowFn show) {
    if (nets.empty()) {
        if (onFailed) onFailed();
        return false;
    }
    // The result is used directly as an index, so this relies on Range excluding its upper bound:
    // two adapters give 0 or 1.
    Net* first = nets[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(nets.size())))];
    if (show(first, onCompleted, onFailed)) return true;
    for (Net* n : nets)
        if (show(n, onCompleted, onFailed)) return true;
    if (onFailed) onFailed();
    return false;
}
}  // namespace

void AdsManager::Initialize() {
    ManagerState& s = State();
    if (s.initialized) return;
    s.adsNetworks = MakeAdapters();
    for (auto& a : s.adsNetworks) {
        s.all.push_back(a.get());
        // The cast gives null when the adapter lacks the interface, which keeps it out of that
        // list.
        if (auto* i = dynamic_cast<IHasInterstitial*>(a.get())) s.interstitialNetworks.push_back(i);
        if (auto* r = dynamic_cast<IHasRewardedVideo*>(a.get())) s.rewardingNetworks.push_back(r);
        if (auto* b = dynamic_cast<IHasBanner*>(a.get())) s.networksWithBanner.push_back(b);
    }
    // Set before the adapters start, so a call back into Initialize from one of them returns at
    // once and finds the lists already filled.
    s.initialized = true;
    for (IAdsNetwork* a : s.all) a->Initialize();
}

bool AdsManager::Initialized() {
    return State().initialized;
}

// The bundle points into the engine's state instead of copying it, so it must not outlive that
// engine.
AdsManagerCachedComponentsBundle AdsManager::GetCachedComponentsBundle() {
    ManagerState& s = State();
    return {&s.all, &s.interstitialNetworks, &s.rewardingNetworks};
}

const std::vector<std::unique_ptr<IAdsNetwork>>& AdsManager::adapters() {
    return State().adsNetworks;
}

bool AdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    if (!State().initialized) {
        brindle::Log::Error("Ads Manager is not initialized!");
        return false;
    }
    return ShowThrough(State().interstitialNetworks, onCompleted, onFailed,
                       [](IHasInterstitial* n, const AdCallback& c, const AdCallback& f) {
                           return n->ShowInterstitial(c, f);
                       });
}

bool AdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!State().initialized) {
        Logger::Error("Ads Manager is not initialized!");
        return false;
    }
    return ShowThrough(State().rewardingNetworks, onCompleted, onFailed,
                       [](IHasRewardedVideo* n, const AdCallback& c, const AdCallback& f) {
                           return n->ShowRewardedVideo(c, f);
                       });
}

bool AdsManager::HasInterstitial() {
    if (!State().initialized) return false;
    for (auto* n : State().interstitialNetworks)
        if (n->HasInterstitial()) return true;
    return false;
}

bool AdsManager::HasRewardedVideo() {
    if (!State().initialized) return false;
    for (auto* n : State().rewardingNetworks)
        if (n->HasRewardedVideo()) return true;
    return false;
}

// Asks one random adapter with no fallback to the others. The result is true even when the list is
// empty, as it is before Initialize.
bool AdsManager::ShowBanner() {
    auto& nets = State().networksWithBanner;
    if (!nets.empty())
        nets[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(nets.size())))]->ShowBanner();
    return true;
}

// Which adapter ShowBanner picked is not remembered, so every banner adapter is told to hide.
void AdsManager::HideBanner() {
    for (auto* n : State().networksWithBanner) n->HideBanner();
}

}  // namespace plover::Ads
