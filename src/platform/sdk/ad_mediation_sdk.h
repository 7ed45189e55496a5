// The ad-mediation SDK the game's mediation adapter drives: interstitial, rewarded and banner
// units that are loaded, checked and shown, the player's consent flag, and the events the SDK
// raises on the main thread (initialised, loaded, failed, hidden, reward granted).
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/signal.h"

namespace brindle {

enum class BannerPosition { TopCenter, BottomCenter };

struct AdMediationEvents {
    // The SDK has started; the argument says whether consent rules apply to this player.
    Signal<bool> initialized;
    Signal<std::string> interstitialLoaded;
    Signal<std::string, int> interstitialLoadFailed;  // unit, error code
    Signal<std::string> interstitialDisplayed;
    Signal<std::string, int> interstitialDisplayFailed;  // unit, error code
    Signal<std::string> interstitialHidden;
    Signal<std::string> rewardedLoaded;
    Signal<std::string, int> rewardedLoadFailed;
    Signal<std::string> rewardedDisplayed;
    Signal<std::string, int> rewardedDisplayFailed;
    Signal<std::string> rewardedHidden;
    Signal<std::string, std::string, int> rewardReceived;  // unit, reward label, amount
};

class IAdMediationSdk {
public:
    // Error codes the stand-ins report.
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplayFailed = -23;

    virtual ~IAdMediationSdk() = default;

    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position, Color background) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;

    AdMediationEvents& events() { return events_; }

private:
    AdMediationEvents events_;
};

}  // namespace brindle
