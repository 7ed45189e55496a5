// Adapter of the ad-mediation SDK (interstitial, rewarded video and banner units). The town
// gives it its unit identifiers and SDK key before the SDK starts.
#pragma once

#include <string>

#include "platform/engine/signal.h"
#include "plover/ads_network.h"

namespace plover::Ads {

enum class AdsUnits { Interstitial = 0, Rewarded = 1, Banner = 2 };

class AdsNetworkMediation : public IAdsNetwork, public IHasInterstitial, public IHasRewardedVideo, public IHasBanner {
public:
    // Raised when the mediation SDK has started; the argument says whether consent rules apply
    // to this player.
    static brindle::Signal<bool>& OnFinishedSdkInitialization();
    static void SetIdForAdUnit(AdsUnits unit, const std::string& id);
    static void OverrideSdkKey(const std::string& key);
    static const std::string& AdUnitId(AdsUnits unit);
    static const std::string& SdkKey();
    // The user's consent to personalised advertising, as the town passes it on.
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void ResetForTesting();

    void Initialize() override;
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override {}
    bool HasInterstitial() override { return false; }
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override {}
    bool HasRewardedVideo() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
};

// Adapter of the engine vendor's ads service (placements "video" and "rewardedVideo").
class AdsNetworkVendorAds : public IAdsNetwork, public IHasInterstitial, public IHasRewardedVideo {
public:
    AdsNetworkVendorAds();
    std::string gameId;

    void Initialize() override;
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override {}
    bool HasInterstitial() override { return false; }
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override {}
    bool HasRewardedVideo() override { return false; }
};

}  // namespace plover::Ads
