// Adapter of the ad-mediation SDK (interstitial, rewarded video and banner units). The town
// gives it its unit identifiers and SDK key before the SDK starts; the adapter then starts the
// SDK, keeps one interstitial and one rewarded advert loaded, and turns the SDK's events into
// the callbacks of the advert on screen: exactly one of them, once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "plover/ads_network.h"
#include "plover/ads_network_vendor_ads.h"

namespace brindle {
class IAdMediationSdk;
}

namespace plover::Ads {

enum class AdsUnits { Interstitial = 0, Rewarded = 1, Banner = 2 };

class AdsNetworkMediation : public IAdsNetwork,
                            public IHasInterstitial,
                            public IHasRewardedVideo,
                            public IHasBanner {
public:
    // Raised when the mediation SDK has started; the argument says whether consent rules apply
    // to this player.
    static brindle::Signal<bool>& OnFinishedSdkInitialization();
    // An unlisted unit value is ignored.
    static void SetIdForAdUnit(AdsUnits unit, const std::string& id);
    static void OverrideSdkKey(const std::string& key);
    static const std::string& AdUnitId(AdsUnits unit);
    static const std::string& SdkKey();
    // The player's consent to personalised advertising, held by the mediation SDK.
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();

    AdsNetworkMediation() = default;
    ~AdsNetworkMediation() override;

    void Initialize() override;
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override;
    bool HasInterstitial() override;
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override;
    bool HasRewardedVideo() override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    // The SDK this adapter was started on, or null when that run is over (or it never started).
    brindle::IAdMediationSdk* Sdk() const;
    void OnSdkInitialized(bool consentApplies);
    static void Call(AdCallback& fn, AdCallback& other);

    AdCallback interstitialCompleted_, interstitialFailed_;
    AdCallback rewardedCompleted_, rewardedFailed_;
    std::vector<brindle::ScopedConnection> connections_;
    uint64_t sdkGeneration_ = 0;
    bool bannerShown_ = false;
};

}  // namespace plover::Ads
