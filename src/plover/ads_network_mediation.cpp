#include "plover/ads_network_mediation.h"

namespace plover::Ads {

namespace {
struct MediationState {
    std::string interstitial = "_interstitial_unit_";
    std::string rewarded = "_rewarded_unit_";
    std::string banner = "_banner_unit_";
    std::string sdkKey;
    bool consent = false;
    std::unique_ptr<brindle::Signal<bool>> initialized = brindle::Signal<bool>::WithEmptyHandler();
};
MediationState& State() {
    static MediationState s;
    return s;
}
}  // namespace

brindle::Signal<bool>& AdsNetworkMediation::OnFinishedSdkInitialization() { return *State().initialized; }

void AdsNetworkMediation::SetIdForAdUnit(AdsUnits unit, const std::string& id) {
    switch (unit) {
        case AdsUnits::Interstitial: State().interstitial = id; break;
        case AdsUnits::Rewarded: State().rewarded = id; break;
        case AdsUnits::Banner: State().banner = id; break;
    }
}

void AdsNetworkMediation::OverrideSdkKey(const std::string& key) { State().sdkKey = key; }

const std::string& AdsNetworkMediation::AdUnitId(AdsUnits unit) {
    switch (unit) {
        case AdsUnits::Interstitial: return State().interstitial;
        case AdsUnits::Rewarded: return State().rewarded;
        case AdsUnits::Banner: return State().banner;
    }
    return State().banner;
}

const std::string& AdsNetworkMediation::SdkKey() { return State().sdkKey; }
void AdsNetworkMediation::SetHasUserConsent(bool consent) { State().consent = consent; }
bool AdsNetworkMediation::HasUserConsent() { return State().consent; }
void AdsNetworkMediation::ResetForTesting() { State() = MediationState{}; }

void AdsNetworkMediation::Initialize() {}
bool AdsNetworkMediation::ShowInterstitial(AdCallback, AdCallback onFailed) {
    if (onFailed) onFailed();
    return false;
}
bool AdsNetworkMediation::ShowRewardedVideo(AdCallback, AdCallback onFailed) {
    if (onFailed) onFailed();
    return false;
}

AdsNetworkVendorAds::AdsNetworkVendorAds() : gameId("3948521") {}
void AdsNetworkVendorAds::Initialize() {}
bool AdsNetworkVendorAds::ShowInterstitial(AdCallback, AdCallback onFailed) {
    if (onFailed) onFailed();
    return false;
}
bool AdsNetworkVendorAds::ShowRewardedVideo(AdCallback, AdCallback onFailed) {
    if (onFailed) onFailed();
    return false;
}

}  // namespace plover::Ads
