// Entry point of the SDK's advertising for the game: network names mapped to adapter classes,
// interstitials paced per location on the game clock from the configuration's metadata, the
// network for each show chosen by the selection system, and each attempt reported back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/signal.h"
#include "plover/ads_network.h"

namespace plover {

class PloverAdsManager {
public:
    // Interstitial pacing when the metadata says nothing else (game seconds).
    static constexpr float kDefaultInterstitialDelay = 120.0f;
    static constexpr int32_t kDefaultFirstInterstitial = 60;
    // How many networks one show may try before it gives up.
    static constexpr int kMaxAttempts = 10;

    // Registers the adapter class of a configuration network name; a name already present
    // logs "<id> is already set!" and keeps the first.
    static void SetIdForAd(const std::string& id, std::type_index adapterClass);
    template <class Adapter>
    static void SetIdForAd(const std::string& id) {
        SetIdForAd(id, std::type_index(typeid(Adapter)));
    }
    static bool HasId(const std::string& id);
    // Starts the adapters (always), then the manager itself once the SDK has a configuration.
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
    static Ads::IHasInterstitial* GetInterstitialNetworkByName(const std::string& name);
    static Ads::IHasRewardedVideo* GetRewardedNetworkByName(const std::string& name);
    static const std::map<std::string, float>& NextInterstitialsTimesMap();
};

}  // namespace plover
