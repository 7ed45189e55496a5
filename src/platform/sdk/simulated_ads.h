// What the desktop and recording advert stand-ins share: loads that take network time, ads
// that are consumed when shown, one advert on screen at a time, and the order of the events a
// mediation SDK raises (displayed; reward granted when watched to the end; hidden). How an
// advert appears is left to the derived class: an on-screen overlay, or a test's call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/ad_simulation.h"
#include "platform/sdk/vendor_ads_sdk.h"

namespace brindle {

class SdkQueue;

class SimulatedAdMediationSdk : public IAdMediationSdk {
public:
    SimulatedAdMediationSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> simulation);
    ~SimulatedAdMediationSdk() override;

    // Whether consent rules apply to this player (the initialised event's answer).
    bool consentApplies = true;
    // False: initialisation waits for CompleteInitialization() (tests that need the moment).
    bool answerInitialization = true;

    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    void SetHasUserConsent(bool consent) override;
    bool HasUserConsent() const override { return consent_; }
    void LoadInterstitial(const std::string& unit) override { Load(unit, false); }
    bool IsInterstitialReady(const std::string& unit) const override { return loaded_[0].count(unit) > 0; }
    void ShowInterstitial(const std::string& unit) override { Show(unit, false); }
    void LoadRewardedAd(const std::string& unit) override { Load(unit, true); }
    bool IsRewardedAdReady(const std::string& unit) const override { return loaded_[1].count(unit) > 0; }
    void ShowRewardedAd(const std::string& unit) override { Show(unit, true); }
    void CreateBanner(const std::string& unit, BannerPosition position, Color background) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;

    void CompleteInitialization();
    const std::string& sdkKey() const { return sdkKey_; }
    bool IsShowing() const { return showing_.has_value(); }
    bool showingRewarded() const { return showing_ && showing_->rewarded; }
    // Ends the advert on screen: watched to the end (a rewarded one grants its reward) or
    // closed early. Nothing happens when no advert shows.
    void EndShowing(bool watchedToEnd);
    bool BannerExists(const std::string& unit) const { return banners_.count(unit) > 0; }
    bool BannerVisible(const std::string& unit) const;
    const AdSimulation& simulation() const { return *sim_; }

protected:
    // Each call the game makes, for a recording of them.
    virtual void Note(const std::string& method, std::vector<std::string> args) {}
    // Puts the advert on screen; the presentation calls EndShowing when it ends.
    virtual void Present(const std::string& unit, bool rewarded) {}
    // Takes the presentation away (EndShowing was called).
    virtual void Dismiss() {}
    virtual void BannerChanged(const std::string& unit) {}
    SdkQueue& queue() { return queue_; }
    // Handed to deferred work so that it does nothing once this SDK is gone.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

private:
    void Load(const std::string& unit, bool rewarded);
    void Show(const std::string& unit, bool rewarded);
    void After(double seconds, std::function<void()> fn);

    struct Showing {
        std::string unit;
        bool rewarded;
    };
    struct Banner {
        BannerPosition position;
        Color background;
        bool visible = false;
    };
    SdkQueue& queue_;
    std::shared_ptr<AdSimulation> sim_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::set<std::string> loading_[2], loaded_[2];  // [0] interstitial units, [1] rewarded units
    std::optional<Showing> showing_;
    std::map<std::string, Banner> banners_;
    std::string sdkKey_;
    bool initialized_ = false, initializing_ = false, consent_ = false;
};

class SimulatedVendorAdsSdk : public IVendorAdsSdk {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    SimulatedVendorAdsSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> simulation);
    ~SimulatedVendorAdsSdk() override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placement) const override;
    bool IsShowing() const override { return onResult_ != nullptr; }
    void Show(const std::string& placement, std::function<void(VendorAdResult)> onResult) override;

    // Ends the advert on screen: finished, or skipped by the player.
    void EndShowing(bool watchedToEnd);
    const std::string& gameId() const { return gameId_; }
    const std::string& showingPlacement() const { return placement_; }
    const AdSimulation& simulation() const { return *sim_; }

protected:
    virtual void Note(const std::string& method, std::vector<std::string> args) {}
    virtual void Present(const std::string& placement, bool rewarded) {}
    virtual void Dismiss() {}
    std::weak_ptr<bool> aliveToken() const { return alive_; }

private:
    void Fail(std::function<void(VendorAdResult)> onResult);
    SdkQueue& queue_;
    std::shared_ptr<AdSimulation> sim_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void(VendorAdResult)> onResult_;
    std::string placement_;
    std::string gameId_;
    bool initialized_ = false;
};

}  // namespace brindle
