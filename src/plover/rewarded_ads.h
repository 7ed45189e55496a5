// The town's entry to adverts: rewarded videos for its features and the interstitial shown
// after a minigame.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"

class RewardedAds : public brindle::Component {
public:
    // `callback(true)` when the advert was watched to the end and earns its reward.
    void ShowRewardedVideo(std::function<void(bool)> callback);
    void ShowInterstitialAd(const std::string& location);
};
