// Desktop stand-ins of the two advert SDKs: an advert is a full-screen overlay drawn by the
// game that lasts a few seconds (or is skipped, as --ads skip makes the player do), and a
// banner is a strip along the bottom of the screen.
#pragma once

#include <map>
#include <string>

#include "platform/engine/object.h"
#include "platform/sdk/advert_overlay.h"
#include "platform/sdk/simulated_ads.h"

namespace brindle {

class Node;

class DesktopAdMediationSdk : public SimulatedAdMediationSdk {
public:
    using SimulatedAdMediationSdk::SimulatedAdMediationSdk;
    ~DesktopAdMediationSdk() override;
    // Once a frame: an overlay removed from outside (the engine tearing the scenes down)
    // counts as an advert closed early.
    void Tick();
    AdvertOverlay* overlay() const { return overlay_.get(); }

protected:
    void Present(const std::string& unit, bool rewarded) override;
    void Dismiss() override;
    void BannerChanged(const std::string& unit) override;

private:
    Ref<AdvertOverlay> overlay_;
    std::map<std::string, Ref<Node>> bannerNodes_;
};

class DesktopVendorAdsSdk : public SimulatedVendorAdsSdk {
public:
    using SimulatedVendorAdsSdk::SimulatedVendorAdsSdk;
    ~DesktopVendorAdsSdk() override;
    void Tick();
    AdvertOverlay* overlay() const { return overlay_.get(); }

protected:
    void Present(const std::string& placement, bool rewarded) override;
    void Dismiss() override;

private:
    Ref<AdvertOverlay> overlay_;
};

}  // namespace brindle
