/*
 * Answers a rewarded request with false at once and shows no interstitial.
 */
#include "plover/rewarded_ads.h"

void RewardedAds::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

void RewardedAds::ShowInterstitialAd(const std::string&) {}
