/*
 * Shows interstitials and rewarded videos through the vendor's ads service, with one private Show
 * behind both public calls. The game id is a per-engine setting that each adapter copies when it
 * is constructed. Initialize hands that copy to the SDK and records the SDK system's generation;
 * before that, or once the generation has changed, Current() is false and the adapter reports no
 * adverts and refuses to show any.
 */
#include "plover/ads_network_vendor_ads.h"

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_system.h"
#include "platform/sdk/vendor_ads_sdk.h"
#include "plover/logger.h"

namespace plover::Ads {

namespace {
struct VendorSettings {
    std::string gameId;
};
std::string& StoredGameId() {
    return brindle::Engine::Current().Owned<VendorSettings>().gameId;
}
}  // namespace

void AdsNetworkVendorAds::SetGameId(const std::string& id) {
    StoredGameId() = id;
}
const std::string& AdsNetworkVendorAds::GameId() {
    return StoredGameId();
}

// Takes a copy, so a later SetGameId does not change adapters that already exist.
AdsNetworkVendorAds::AdsNetworkVendorAds() : gameId(GameId()) {}

bool AdsNetworkVendorAds::Current() const {
    brindle::SdkSystem* s = brindle::SdkSystem::Find();
    return s && sdkGeneration_ != 0 && s->generation() == sdkGeneration_;
}

void AdsNetworkVendorAds::Initialize() {
    brindle::SdkSystem& s = brindle::SdkSystem::Current();
    sdkGeneration_ = s.generation();
    s.vendorAds().Initialize(gameId, false);
}

bool AdsNetworkVendorAds::HasInterstitial() {
    return Current() && brindle::SdkSystem::Current().vendorAds().IsReady(kInterstitialPlacement);
}

bool AdsNetworkVendorAds::HasRewardedVideo() {
    return Current() && brindle::SdkSystem::Current().vendorAds().IsReady(kRewardedPlacement);
}

bool AdsNetworkVendorAds::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    Logger::Info("AdsNetworkVendorAds: ShowInterstitial");
    return Show(kInterstitialPlacement, std::move(onCompleted), std::move(onFailed), false);
}

bool AdsNetworkVendorAds::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    return Show(kRewardedPlacement, std::move(onCompleted), std::move(onFailed), true);
}

bool AdsNetworkVendorAds::Show(const char* placement, AdCallback onCompleted, AdCallback onFailed,
                               bool rewarded) {
    if (!Current()) return false;
    brindle::IVendorAdsSdk& sdk = brindle::SdkSystem::Current().vendorAds();
    // One advert at a time: a request made while another is showing is refused, and its callbacks
    // are never called.
    if (!sdk.IsReady(placement) || sdk.IsShowing()) return false;
    // The callbacks are captured by value and the adapter is not captured at all, so the result
    // can arrive after the adapter has been destroyed. Skipped, for example, completes an
    // interstitial but fails a rewarded video.
    sdk.Show(placement, [onCompleted, onFailed, rewarded](brindle::VendorAdResult result) {
        // A rewarded video pays only when watched to the end. A failure after the show
        // started still ends the advert, or the game would wait for it for ever.
        bool completed = result == brindle::VendorAdResult::Finished ||
                         (!rewarded && result == brindle::VendorAdResult::Skipped);
        if (completed && onCompleted)
            onCompleted();
        else if (onFailed)
            onFailed();
    });
    return true;
}

}  // namespace plover::Ads
