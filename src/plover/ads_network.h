// Capabilities of an ad adapter: every adapter can be initialised; some can show interstitials,
// rewarded videos or banners.
#pragma once

#include <functional>

namespace plover::Ads {

using AdCallback = std::function<void()>;

class IAdsNetwork {
public:
    virtual ~IAdsNetwork() = default;
    virtual void Initialize() = 0;
    // The fully qualified class name, by which a configuration may name an adapter that the
    // game did not register under a network name.
    virtual const char* ClassName() const { return ""; }
};

class IHasInterstitial {
public:
    virtual ~IHasInterstitial() = default;
    virtual bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadInterstitial() = 0;
    virtual bool HasInterstitial() = 0;
};

class IHasRewardedVideo {
public:
    virtual ~IHasRewardedVideo() = default;
    virtual bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadRewardedVideos() = 0;
    virtual bool HasRewardedVideo() = 0;
};

class IHasBanner {
public:
    virtual ~IHasBanner() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace plover::Ads
