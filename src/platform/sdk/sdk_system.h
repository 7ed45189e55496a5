// The outside SDKs of the running engine, one implementation of each interface: the desktop
// stand-ins (window and headless runs) or the recording ones (tests). The game reaches them
// through SdkSystem::Current(); an engine that was given none gets the recording set, so no
// code path ever needs a real SDK to be present.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/sdk/ad_simulation.h"

namespace brindle {

class IAdMediationSdk;
class IVendorAdsSdk;
class IProductAnalyticsSdk;
class IProgressionAnalyticsSdk;
class IAttributionSdk;
class IAppEventsSdk;
class IGameServicesSdk;
class ILocalNotifications;
class IConsentDialog;
class INativeDialog;
class IHaptics;
class IRatingPrompt;
class LinkOpener;
class SdkCallLog;
class SdkQueue;
class RecordingAdMediationSdk;
class RecordingVendorAdsSdk;
class RecordingProductAnalytics;
class RecordingProgressionAnalytics;
class RecordingAttribution;
class RecordingAppEvents;
class RecordingGameServices;
class RecordingLocalNotifications;
class RecordingConsentDialog;
class RecordingNativeDialog;

struct DesktopSdkOptions {
    // Headless runs record links instead of starting a browser.
    bool headless = false;
    // Where analytics.jsonl and notifications.jsonl go; empty: the persistent data folder.
    std::string dataFolder;
    AdSimulation ads;
    // The mediation SDK's answer to whether consent rules apply to this player.
    bool consentApplies = true;
};

// The recording stand-ins of a recording system, with their controls.
struct RecordingSdks {
    SdkCallLog* calls = nullptr;
    RecordingAdMediationSdk* mediation = nullptr;
    RecordingVendorAdsSdk* vendorAds = nullptr;
    RecordingProductAnalytics* analytics = nullptr;
    RecordingProgressionAnalytics* progression = nullptr;
    RecordingAttribution* attribution = nullptr;
    RecordingAppEvents* appEvents = nullptr;
    RecordingGameServices* gameServices = nullptr;
    RecordingLocalNotifications* notifications = nullptr;
    RecordingConsentDialog* consent = nullptr;
    RecordingNativeDialog* dialog = nullptr;
};

class SdkSystem : public EngineSystem {
public:
    static std::unique_ptr<SdkSystem> Desktop(const DesktopSdkOptions& options = {});
    static std::unique_ptr<SdkSystem> Recording();
    ~SdkSystem() override;

    // The current engine's SDKs; an engine with none gets a recording set (said once in the log).
    static SdkSystem& Current();
    static SdkSystem* Find();

    IAdMediationSdk& adMediation() { return *mediation_; }
    IVendorAdsSdk& vendorAds() { return *vendorAds_; }
    IProductAnalyticsSdk& productAnalytics() { return *analytics_; }
    IProgressionAnalyticsSdk& progressionAnalytics() { return *progression_; }
    IAttributionSdk& attribution() { return *attribution_; }
    IAppEventsSdk& appEvents() { return *appEvents_; }
    IGameServicesSdk& gameServices() { return *gameServices_; }
    ILocalNotifications& notifications() { return *notifications_; }
    IConsentDialog& consentDialog() { return *consent_; }
    INativeDialog& nativeDialog() { return *dialog_; }
    IHaptics& haptics() { return *haptics_; }
    IRatingPrompt& ratingPrompt() { return *rating_; }

    SdkQueue& queue() { return *queue_; }
    LinkOpener& links() { return *links_; }
    // How the advert stand-ins behave; changes take effect at the next load or show.
    AdSimulation& adSimulation() { return *adSimulation_; }
    void SetAdAvailability(AdAvailability availability);
    // Null unless this is a recording system.
    RecordingSdks* recording() { return recording_ ? recording_.get() : nullptr; }
    bool isDesktop() const { return desktop_; }
    // Unique for each system made in this process: a new one is a new run of the SDKs, by which
    // an adapter bound to an older system knows that system is gone (an app restart, a new test).
    uint64_t generation() const { return generation_; }

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    SdkSystem();

    std::unique_ptr<SdkQueue> queue_;
    std::unique_ptr<LinkOpener> links_;
    std::shared_ptr<AdSimulation> adSimulation_;
    std::shared_ptr<SdkCallLog> callLog_;
    std::unique_ptr<IAdMediationSdk> mediation_;
    std::unique_ptr<IVendorAdsSdk> vendorAds_;
    std::unique_ptr<IProductAnalyticsSdk> analytics_;
    std::unique_ptr<IProgressionAnalyticsSdk> progression_;
    std::unique_ptr<IAttributionSdk> attribution_;
    std::unique_ptr<IAppEventsSdk> appEvents_;
    std::unique_ptr<IGameServicesSdk> gameServices_;
    std::unique_ptr<ILocalNotifications> notifications_;
    std::unique_ptr<IConsentDialog> consent_;
    std::unique_ptr<INativeDialog> dialog_;
    std::unique_ptr<IHaptics> haptics_;
    std::unique_ptr<IRatingPrompt> rating_;
    std::unique_ptr<RecordingSdks> recording_;
    std::vector<std::function<void()>> tickers_;
    uint64_t generation_;
    bool desktop_ = false;
};

}  // namespace brindle
