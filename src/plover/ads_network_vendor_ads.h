// Adapter of the engine vendor's ads service: placement "video" for interstitials and
// "rewardedVideo" for rewarded videos. Its game id is a setting the town passes in before the
// adapters are made.
#pragma once

#include <cstdint>
#include <string>

#include "plover/ads_network.h"

namespace plover::Ads {

class AdsNetworkVendorAds : public IAdsNetwork, public IHasInterstitial, public IHasRewardedVideo {
public:
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // The vendor's 7-digit game id, read by every adapter made afterwards in this engine.
    static void SetGameId(const std::string& id);
    static const std::string& GameId();

    AdsNetworkVendorAds();
    std::string gameId;

    void Initialize() override;
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override {}
    bool HasInterstitial() override;
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override {}
    bool HasRewardedVideo() override;

private:
    bool Show(const char* placement, AdCallback onCompleted, AdCallback onFailed, bool rewarded);
    bool Current() const;
    uint64_t sdkGeneration_ = 0;
};

}  // namespace plover::Ads
