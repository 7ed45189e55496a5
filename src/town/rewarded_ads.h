// The town's entry to adverts: rewarded videos for its features and the interstitial shown
// after a minigame. While an advert is on screen the game stands still (time scale 0, sounds
// paused) and the town's `adIsPlaying` is set; both are undone whichever way the advert ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "plover/ads_network.h"

namespace brindle {
class AudioPlayer;
}
class GameControler;

class RewardedAds : public brindle::Component {
public:
    using AdCallback = plover::Ads::AdCallback;
    static constexpr const char* kAfterGame = "AfterGame";

    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;

    // The town's features: `callback(true)` once the advert was watched to the end and earns
    // its reward, `callback(false)` when there is none (no advert, no connection, closed early).
    // Exactly one call either way. With the debug flag that turns adverts off, the reward is given at once.
    void ShowRewardedVideo(std::function<void(bool rewarded)> callback);
    // Wraps the callbacks so the game resumes before either runs; true when an advert shows.
    bool ShowRewardedVideo(AdCallback completed, AdCallback failed);
    // After a minigame: only past the fourth minigame, online and with adverts on.
    void ShowInterstitialAd(const std::string& location);
    bool ShowInterstitial(AdCallback completed, AdCallback failed, const std::string& location);

    // The game stops while the advert shows.
    void OnAdDisplayed();
    // The game resumes, then `finish` runs.
    void OnAdFinished(AdCallback finish);

    bool adShowing() const { return showing_; }
    void OnDestroy() override;

private:
    using ShowFn = std::function<bool(AdCallback, AdCallback)>;
    bool Show(const ShowFn& show, AdCallback completed, AdCallback failed);
    void PauseAudio();
    void ResumeAudio();
    static void SetAdIsPlaying(GameControler* gc, bool playing);

    std::vector<brindle::Ref<brindle::AudioPlayer>> paused_;
    bool showing_ = false;
};
