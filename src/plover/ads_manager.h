// Owns one instance of every ad adapter, sorted by what each can show, and offers the default
// path that shows through whichever adapter can: a random one first, then each in turn.
#pragma once

#include <memory>
#include <vector>

#include "plover/ads_network.h"

namespace plover::Ads {

struct AdsManagerCachedComponentsBundle {
    const std::vector<IAdsNetwork*>* AdsNetworks = nullptr;
    const std::vector<IHasInterstitial*>* InterstitialsNetworks = nullptr;
    const std::vector<IHasRewardedVideo*>* RewardedVideos = nullptr;
};

class AdsManager {
public:
    // Once: makes the adapters (the vendor's before the mediation one), sorts them by capability
    // and initialises each in that order. Later calls do nothing.
    static void Initialize();
    static bool Initialized();
    static AdsManagerCachedComponentsBundle GetCachedComponentsBundle();

    static bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed);
    static bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed);
    static bool HasInterstitial();
    static bool HasRewardedVideo();
    static bool ShowBanner();
    static void HideBanner();

    // The adapters of one run (the current engine's), in discovery order.
    static const std::vector<std::unique_ptr<IAdsNetwork>>& adapters();
};

}  // namespace plover::Ads
