/*
 * Passes advert requests to the mediation SDK and turns its events back into the callbacks of the
 * show in progress. The unit ids and the key are static settings kept per engine: the key is read
 * once, in Initialize, the ids afresh at each use. Initialize only starts the SDK; the first loads
 * and the remaining event connections wait for OnSdkInitialized. Each full-screen kind has one
 * pair of callback slots, filled by its Show method and emptied by the event handlers. After
 * Initialize the adapter reaches the SDK through Sdk(), which gives null once that run is over.
 */
#include "plover/ads_network_mediation.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/sdk_system.h"

using brindle::Log;

namespace plover::Ads {

namespace {
struct MediationState {
    std::string interstitial = "_interstitial_unit_";
    std::string rewarded = "_rewarded_unit_";
    std::string banner = "_banner_unit_";
    std::string sdkKey;
    std::unique_ptr<brindle::Signal<bool>> initialized = brindle::Signal<bool>::WithEmptyHandler();
};
// The unit ids, the key and the listeners of the current engine's run.
MediationState& State() {
    return brindle::Engine::Current().Owned<MediationState>();
}
}  // namespace

brindle::Signal<bool>& AdsNetworkMediation::OnFinishedSdkInitialization() {
    return *State().initialized;
}

void AdsNetworkMediation::SetIdForAdUnit(AdsUnits unit, const std::string& id) {
    switch (unit) {
        case AdsUnits::Interstitial:
            State().interstitial = id;
            break;
        case AdsUnits::Rewarded:
            State().rewarded = id;
            break;
        case AdsUnits::Banner:
            State().banner = id;
            break;
        default:
            break;
    }
}

// Initialize reads the key when it starts the SDK, so a key set later has no effect until
// Initialize is called again.
void AdsNetworkMediation::OverrideSdkKey(const std::string& key) {
    State().sdkKey = key;
}

const std::string& AdsNetworkMediation::AdUnitId(AdsUnits unit) {
    switch (unit) {
        case AdsUnits::Interstitial:
            return State().interstitial;
        case AdsUnits::Rewarded:
            return State().rewarded;
        case AdsUnits::Banner:
            return State().banner;
    }
    // A value outside the enum ends up here and gets the banner unit's id, because the method has
    // to return a reference to something.
    return State().banner;
}

const std::string& AdsNetworkMediation::SdkKey() {
    return State().sdkKey;
}

// Goes to the current SDK system rather than through Sdk(), so consent can be set or read without
// any adapter having been started.
void AdsNetworkMediation::SetHasUserConsent(bool consent) {
    brindle::SdkSystem::Current().adMediation().SetHasUserConsent(consent);
}

bool AdsNetworkMediation::HasUserConsent() {
    return brindle::SdkSystem::Current().adMediation().HasUserConsent();
}

AdsNetworkMediation::~AdsNetworkMediation() = default;

brindle::IAdMediationSdk* AdsNetworkMediation::Sdk() const {
    brindle::SdkSystem* s = brindle::SdkSystem::Find();
    // An adapter started in generation 3 gets null once the system is at generation 4, so it never
    // drives an SDK it did not start. Generation 0 marks an adapter on which Initialize was never
    // called.
    return s && sdkGeneration_ != 0 && s->generation() == sdkGeneration_ ? &s->adMediation() : nullptr;
}

void AdsNetworkMediation::Initialize() {
    brindle::SdkSystem& system = brindle::SdkSystem::Current();
    sdkGeneration_ = system.generation();
    // Drops the connections of an earlier Initialize, or each event would reach this adapter
    // twice.
    connections_.clear();
    brindle::IAdMediationSdk& sdk = system.adMediation();
    // Connected before the SDK is started, so that a start event raised from within sdk.Initialize
    // is not missed.
    connections_.emplace_back(
        sdk.events().initialized.Connect([this](bool applies) { OnSdkInitialized(applies); }));
    sdk.Initialize(State().sdkKey);
}

// Ends a show: fn is the outcome that happened and is called if set, other is the opposite outcome
// and is dropped uncalled.
void AdsNetworkMediation::Call(AdCallback& fn, AdCallback& other) {
    // Both are cleared before the call: the callback may show the next advert at once.
    AdCallback f = std::move(fn);
    // Moving from a std::function leaves it in an unspecified state, so it is emptied explicitly;
    // the rewardedHidden handler tests these slots to see whether a show is still open.
    fn = nullptr;
    other = nullptr;
    if (f) f();
}

void AdsNetworkMediation::OnSdkInitialized(bool consentApplies) {
    Log::Info("Mediation SDK initialised");
    OnFinishedSdkInitialization().Emit(consentApplies);
    // Fetched after the listeners have run, and null if the SDK run has ended by then, in which
    // case nothing is loaded or connected.
    brindle::IAdMediationSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->LoadInterstitial(State().interstitial);
    sdk->LoadRewardedAd(State().rewarded);

    auto& e = sdk->events();
    // Events carry the id of the unit they concern. The comparison reads the setting when the
    // event arrives, so an id changed later is respected without connecting again.
    auto mine = [](const std::string& unit, AdsUnits u) { return unit == AdUnitId(u); };
    // A failed load concerns the next advert, not one on screen, so the callback slots are left
    // alone.
    connections_.emplace_back(e.rewardedLoadFailed.Connect([this, mine](std::string unit, int code) {
        if (!mine(unit, AdsUnits::Rewarded)) return;
        Log::Error("Couldn't load rewarded ad. Error Code: " + std::to_string(code));
        PreloadRewardedVideos();
    }));
    connections_.emplace_back(e.rewardedDisplayFailed.Connect([this, mine](std::string unit, int code) {
        if (!mine(unit, AdsUnits::Rewarded)) return;
        PreloadRewardedVideos();
        Log::Error("Couldn't display a rewarded ad. Error Code: " + std::to_string(code));
        Call(rewardedFailed_, rewardedCompleted_);
    }));
    // After rewardReceived both slots are already empty, so hiding the advert then calls nothing;
    // with both still filled, the show ends as failed.
    connections_.emplace_back(e.rewardedHidden.Connect([this, mine](std::string unit) {
        if (!mine(unit, AdsUnits::Rewarded)) return;
        PreloadRewardedVideos();
        // Still holding the completion means no reward was granted: the player closed it early.
        if (rewardedCompleted_ && rewardedFailed_) Call(rewardedFailed_, rewardedCompleted_);
        rewardedCompleted_ = nullptr;
        rewardedFailed_ = nullptr;
    }));
    connections_.emplace_back(e.rewardReceived.Connect([this, mine](std::string unit, std::string, int) {
        if (!mine(unit, AdsUnits::Rewarded)) return;
        Call(rewardedCompleted_, rewardedFailed_);
    }));
    connections_.emplace_back(e.interstitialLoadFailed.Connect([this, mine](std::string unit, int code) {
        if (!mine(unit, AdsUnits::Interstitial)) return;
        PreloadInterstitial();
        Log::Error("Couldn't load interstitial ad. Error Code: " + std::to_string(code));
    }));
    connections_.emplace_back(e.interstitialDisplayFailed.Connect([this, mine](std::string unit, int code) {
        if (!mine(unit, AdsUnits::Interstitial)) return;
        PreloadInterstitial();
        Log::Error("Couldn't display an interstitial ad. Error Code: " + std::to_string(code));
        Call(interstitialFailed_, interstitialCompleted_);
    }));
    // An interstitial has no reward to earn, so being closed counts as completed, however early it
    // happens.
    connections_.emplace_back(e.interstitialHidden.Connect([this, mine](std::string unit) {
        if (!mine(unit, AdsUnits::Interstitial)) return;
        PreloadInterstitial();
        Call(interstitialCompleted_, interstitialFailed_);
    }));
}

// False means that no advert was started and neither callback will be called; if the SDK is
// running, a load is requested so that a later attempt can succeed.
bool AdsNetworkMediation::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    brindle::IAdMediationSdk* sdk = Sdk();
    if (!sdk) return false;
    if (!sdk->IsInterstitialReady(State().interstitial)) {
        sdk->LoadInterstitial(State().interstitial);
        return false;
    }
    // Stored before the SDK is asked to show, since an event raised during that call must already
    // find them.
    interstitialCompleted_ = std::move(onCompleted);
    interstitialFailed_ = std::move(onFailed);
    sdk->ShowInterstitial(State().interstitial);
    return true;
}

void AdsNetworkMediation::PreloadInterstitial() {
    if (brindle::IAdMediationSdk* sdk = Sdk()) sdk->LoadInterstitial(State().interstitial);
}

bool AdsNetworkMediation::HasInterstitial() {
    brindle::IAdMediationSdk* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady(State().interstitial);
}

bool AdsNetworkMediation::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    Log::Info("Mediation: showing a rewarded ad");
    brindle::IAdMediationSdk* sdk = Sdk();
    if (!sdk) return false;
    if (!sdk->IsRewardedAdReady(State().rewarded)) {
        sdk->LoadRewardedAd(State().rewarded);
        return false;
    }
    rewardedCompleted_ = std::move(onCompleted);
    rewardedFailed_ = std::move(onFailed);
    sdk->ShowRewardedAd(State().rewarded);
    return true;
}

void AdsNetworkMediation::PreloadRewardedVideos() {
    if (brindle::IAdMediationSdk* sdk = Sdk()) sdk->LoadRewardedAd(State().rewarded);
}

bool AdsNetworkMediation::HasRewardedVideo() {
    brindle::IAdMediationSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedAdReady(State().rewarded);
}

void AdsNetworkMediation::ShowBanner() {
    brindle::IAdMediationSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->CreateBanner(State().banner, brindle::BannerPosition::BottomCenter, brindle::Color::Black());
    sdk->ShowBanner(State().banner);
    bannerShown_ = true;
}

void AdsNetworkMediation::HideBanner() {
    brindle::IAdMediationSdk* sdk = Sdk();
    if (!sdk || !bannerShown_) return;
    sdk->HideBanner(State().banner);
    // Destroyed as well as hidden, because ShowBanner creates the banner anew each time.
    sdk->DestroyBanner(State().banner);
    bannerShown_ = false;
}

}  // namespace plover::Ads
