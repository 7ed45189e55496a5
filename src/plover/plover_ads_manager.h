// Entry point of the SDK's advertising for the game: network names mapped to adapter classes,
// interstitials paced per location on the game clock, and the shows that go to the adapters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/signal.h"
#include "plover/ads_network.h"

namespace plover {

class PloverAdsManager {
public:
    using AdapterFactory = std::function<std::unique_ptr<Ads::IAdsNetwork>()>;

    // Interstitial pacing when the SDK's metadata says nothing else (game seconds).
    static constexpr float kDefaultInterstitialDelay = 120.0f;
    static constexpr float kDefaultFirstInterstitial = 60.0f;

    // Registers the adapter class of a configuration network name; a name already present
    // logs "<id> is already set!" and keeps the first.
    static void SetIdForAd(const std::string& id, AdapterFactory adapterClass);
    static bool HasId(const std::string& id);
    // Starts the adapters (always), then the manager itself once the SDK has started.
    static void Initialize();
    static bool Initialized();
    // Raised when the manager has finished initialising (the town paces interstitials from then).
    static brindle::Signal<>& OnInitialized();

    static bool ShowInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                 const std::string& location);
    static bool HasInterstitial(const std::string& location);
    static bool ShowRewardedVideo(Ads::AdCallback onCompleted, Ads::AdCallback onFailed);
    static bool HasRewardedVideo();
    static bool ShowBanner();
    static void HideBanner();

    // Pacing of one location: the game time from which its next interstitial may show (-1 never).
    static bool CanShowInterstitial(const std::string& location);
    static void ResetInterstitialTimer(const std::string& location);
    static float CalculateNextInterstitialTimeForLocation(const std::string& location);
    static float GetInterstitialDelay(const std::string& location);
    static bool ShowDefaultInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                        const std::string& location);
    static const std::map<std::string, float>& NextInterstitialsTimesMap();
};

}  // namespace plover
