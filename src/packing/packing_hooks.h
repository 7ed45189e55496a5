// What the packing puzzle needs from the game around it, which it must not know: its sounds,
// rewarded and interstitial adverts, and two analytics reports. The town fills them while its
// upgrade scene is loaded (the shell will fill them from its own services); with nothing
// installed sounds are silent, a rewarded advert pays nothing and reports go nowhere. They
// belong to the running engine, so a new engine starts clean.
#pragma once

#include <functional>
#include <string>

namespace Packing {

enum class PackingSound { ItemMove, ItemPop, ItemPlace, Success };

struct PackingHooks {
    std::function<void(PackingSound)> playSound;
    // Plays a rewarded advert; `done(true)` once it was watched to the end, `done(false)` when
    // there was none or it was cut short. Exactly one call either way.
    std::function<void(std::function<void(bool rewarded)> done)> showRewardedVideo;
    std::function<void(const std::string& location)> showInterstitialAd;
    std::function<void()> logSkipUpgradeMinigame;
    std::function<void(const std::string& source)> logRewardedAdEvent;

    // The hooks of the current engine (made on first use).
    static PackingHooks& Current();
    // Each calls its hook when one is installed; ShowRewardedVideo answers false at once when
    // none is.
    static void PlaySound(PackingSound sound);
    static void ShowRewardedVideo(std::function<void(bool rewarded)> done);
    static void ShowInterstitialAd(const std::string& location);
    static void LogSkipUpgradeMinigame();
    static void LogRewardedAdEvent(const std::string& source);
};

}  // namespace Packing
