#include "plover/plover_ads_manager.h"

#include <charconv>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "plover/ads_manager.h"
#include "plover/logger.h"
#include "plover/plover.h"
#include "plover/plover_settings.h"

namespace plover {

namespace {
struct ManagerState {
    std::map<std::string, std::type_index> idMap;
    std::map<std::string, float> nextInterstitialTimes;
    Ads::AdsManagerCachedComponentsBundle cachedComponents;
    bool initialized = false;
    brindle::Signal<> onInitialized;
};
ManagerState& State() {
    return brindle::Engine::Current().Owned<ManagerState>();
}
float Now() {
    return brindle::Time::time();
}
std::string Seconds(float s) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, s);
    return std::string(buf, r.ptr);
}

// The adapter of `list` registered under `name`, or else the one whose class is so named.
template <class Capability>
Capability* FindByName(const std::vector<Capability*>* list, const std::string& name) {
    if (!list) return nullptr;
    auto registered = State().idMap.find(name);
    for (Capability* c : *list) {
        auto* adapter = dynamic_cast<Ads::IAdsNetwork*>(c);
        if (!adapter) continue;
        if (registered != State().idMap.end() ? std::type_index(typeid(*adapter)) == registered->second
                                              : name == adapter->ClassName())
            return c;
    }
    return nullptr;
}
}  // namespace

void PloverAdsManager::SetIdForAd(const std::string& id, std::type_index adapterClass) {
    auto& m = State().idMap;
    if (m.count(id)) {
        Logger::Error(id + " is already set!");
        return;
    }
    m.emplace(id, adapterClass);
}

bool PloverAdsManager::HasId(const std::string& id) {
    return State().idMap.count(id) > 0;
}

void PloverAdsManager::Initialize() {
    // The adapters start even when the SDK could not start, so adverts still have a path.
    Ads::AdsManager::Initialize();
    if (State().initialized) return;
    if (!Plover::Initialized()) {
        Logger::Error("plover plugin is not initialized! Call Plover.Initialize first.");
        return;
    }
    State().cachedComponents = Ads::AdsManager::GetCachedComponentsBundle();
    State().initialized = true;
    Logger::Info("PloverAdsManagers successfully initialized");
    State().onInitialized.Emit();
}

bool PloverAdsManager::Initialized() {
    return State().initialized;
}
brindle::Signal<>& PloverAdsManager::OnInitialized() {
    return State().onInitialized;
}

// ---- pacing ----------------------------------------------------------------------------

float PloverAdsManager::GetInterstitialDelay(const std::string& location) {
    const std::string key = brindle::Format(PloverSettings::InterstitialDelayKeyLocationTemplate, location);
    if (Plover::HasMetadataKey(key)) {
        brindle::Log::Info(key);
        return static_cast<float>(Plover::GetMetadataValue<int32_t>(key, 0));
    }
    if (Plover::HasMetadataKey(PloverSettings::InterstitialDelayKey))
        return static_cast<float>(Plover::GetMetadataValue<int32_t>(PloverSettings::InterstitialDelayKey, 0));
    return PloverSettings::DefaultInterstitialDelay;
}

float PloverAdsManager::CalculateNextInterstitialTimeForLocation(const std::string& location) {
    float delay = GetInterstitialDelay(location);
    return delay < 0 ? -1.0f : Now() + delay;
}

bool PloverAdsManager::CanShowInterstitial(const std::string& location) {
    auto& times = State().nextInterstitialTimes;
    auto it = times.find(location);
    if (it == times.end()) {
        // The first-boot value is a game time, not a delay: nothing shows that early after launch.
        float first = GetInterstitialDelay(location) < 0
                          ? -1.0f
                          : static_cast<float>(Plover::GetMetadataValue<int32_t>(
                                PloverSettings::InterstitialFirstBootKey, kDefaultFirstInterstitial));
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
    if (!CanShowInterstitial(location)) {
        if (onFailed) onFailed();
        return false;
    }
    // Paced before the show, whatever its outcome, so a failing network cannot be hammered.
    ResetInterstitialTimer(location);
    return Ads::AdsManager::ShowInterstitial(std::move(onCompleted), std::move(onFailed));
}

Ads::IHasInterstitial* PloverAdsManager::GetInterstitialNetworkByName(const std::string& name) {
    return FindByName(State().cachedComponents.InterstitialsNetworks, name);
}

Ads::IHasRewardedVideo* PloverAdsManager::GetRewardedNetworkByName(const std::string& name) {
    return FindByName(State().cachedComponents.RewardedVideos, name);
}

// ---- shows -----------------------------------------------------------------------------

namespace {
void LogNotReady(const std::string& location) {
    const float entry = State().nextInterstitialTimes[location];
    Logger::Info("Interstitial " + location + " is not ready! " + Seconds(entry - Now()) + "s to display ad");
}
}  // namespace

bool PloverAdsManager::ShowInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                        const std::string& location) {
    if (!Initialized()) {
        Logger::Info("PloverAdsManager is not initialized!");
        return ShowDefaultInterstitial(std::move(onCompleted), std::move(onFailed), "gameover");
    }
    const std::string type = PloverSettings::InterstitialAdTypeString;
    if (!Plover::IsAdTypeSupported(type)) {
        Logger::Error("interstitial is not enabled for this application!");
        if (onFailed) onFailed();
        return false;
    }
    if (!CanShowInterstitial(location)) {
        LogNotReady(location);
        if (onFailed) onFailed();
        return false;
    }
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string name = Plover::NextAdNetworkForType(type).NetworkName;
        Ads::IHasInterstitial* adapter = GetInterstitialNetworkByName(name);
        if (adapter && adapter->ShowInterstitial(onCompleted, onFailed)) {
            Plover::ReportAdNetworkSuccess(type, name);
            ResetInterstitialTimer(location);
            return true;
        }
        Plover::ReportAdNetworkFail(type, name);
        Logger::Error(brindle::Format("Cant show {0}", name));
    }
    if (onFailed) onFailed();
    return false;
}

bool PloverAdsManager::HasInterstitial(const std::string& location) {
    if (!Initialized()) return Ads::AdsManager::HasInterstitial();
    if (!CanShowInterstitial(location)) {
        LogNotReady(location);
        return false;
    }
    auto networks = Plover::GetSupportedAdsNetworksForType(PloverSettings::InterstitialAdTypeString);
    if (!networks) return false;
    for (const auto& n : *networks)
        if (Ads::IHasInterstitial* a = GetInterstitialNetworkByName(n.NetworkName); a && a->HasInterstitial())
            return true;
    return false;
}

bool PloverAdsManager::ShowRewardedVideo(Ads::AdCallback onCompleted, Ads::AdCallback onFailed) {
    if (!Initialized()) {
        Logger::Info("PloverManager is not initialized!");
        return Ads::AdsManager::ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
    }
    const std::string type = PloverSettings::RewardedAdTypeString;
    if (!Plover::IsAdTypeSupported(type)) {
        Logger::Error(brindle::Format("{0} is not enabled for this application!", type));
        return false;
    }
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string name = Plover::NextAdNetworkForType(type).NetworkName;
        Ads::IHasRewardedVideo* adapter = GetRewardedNetworkByName(name);
        if (adapter && adapter->ShowRewardedVideo(onCompleted, onFailed)) {
            Plover::ReportAdNetworkSuccess(type, name);
            return true;
        }
        Plover::ReportAdNetworkFail(type, name);
        Logger::Error(brindle::Format("Cant show {0}", name));
    }
    if (onFailed) onFailed();
    return false;
}

bool PloverAdsManager::HasRewardedVideo() {
    if (!Initialized()) return Ads::AdsManager::HasRewardedVideo();
    auto networks = Plover::GetSupportedAdsNetworksForType(PloverSettings::RewardedAdTypeString);
    if (!networks) return false;
    for (const auto& n : *networks)
        if (Ads::IHasRewardedVideo* a = GetRewardedNetworkByName(n.NetworkName); a && a->HasRewardedVideo())
            return true;
    return false;
}

bool PloverAdsManager::ShowBanner() {
    return Ads::AdsManager::ShowBanner();
}
void PloverAdsManager::HideBanner() {
    Ads::AdsManager::HideBanner();
}

}  // namespace plover
