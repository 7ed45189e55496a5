/*
 * Assembles one full set of SDK implementations, either the desktop ones or the recording ones,
 * and drives them from the engine's frame. Both factories hand the same queue and advert settings
 * to the advert SDKs, so a settings change reaches both of them. In each Update phase the queue's
 * due callbacks run first and the tickers after them. Current() installs a recording set when the
 * engine has no system, while Find() only looks.
 */
#include "platform/sdk/sdk_system.h"

#include <atomic>

#include "platform/engine/log.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/sdk/desktop_analytics.h"
#include "platform/sdk/desktop_notifications.h"
#include "platform/sdk/desktop_screens.h"
#include "platform/sdk/jsonl_file.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_queue.h"

namespace brindle {

namespace {
// Incremented before use, so the first system gets generation 1; being atomic, it stays unique
// even if systems are made on different threads.
std::atomic<uint64_t> g_generation{0};
}

SdkSystem::SdkSystem()
    : queue_(std::make_unique<SdkQueue>()),
      adSimulation_(std::make_shared<AdSimulation>()),
      generation_(++g_generation) {}

// The stand-ins go before the queue that may still hold their deferred work.
SdkSystem::~SdkSystem() {
    // The tickers capture raw pointers to the two advert SDKs, so they are dropped before those
    // objects are destroyed.
    tickers_.clear();
    mediation_.reset();
    vendorAds_.reset();
    analytics_.reset();
    progression_.reset();
    attribution_.reset();
    appEvents_.reset();
    gameServices_.reset();
    notifications_.reset();
    consent_.reset();
    dialog_.reset();
    haptics_.reset();
    rating_.reset();
    // queue_ is still alive here because members are destroyed only after this body, so an SDK's
    // destructor can still reach the queue.
    queue_->Clear();
}

std::unique_ptr<SdkSystem> SdkSystem::Desktop(const DesktopSdkOptions& options) {
    std::unique_ptr<SdkSystem> s(new SdkSystem());
    s->desktop_ = true;
    *s->adSimulation_ = options.ads;
    s->links_ = std::make_unique<LinkOpener>(options.headless ? LinkOpener::Mode::Record
                                                              : LinkOpener::Mode::OpenInBrowser);
    // The four analytics implementations share this one file object, so their records go through
    // the same writer; notifications have their own.
    auto analyticsFile = std::make_shared<JsonLinesFile>("analytics.jsonl", options.dataFolder);
    auto notificationFile = std::make_shared<JsonLinesFile>("notifications.jsonl", options.dataFolder);

    // The advert SDKs are first held by their concrete types, because consentApplies and Tick()
    // are used on those before ownership passes to the interface pointers.
    auto mediation = std::make_unique<DesktopAdMediationSdk>(*s->queue_, s->adSimulation_);
    mediation->consentApplies = options.consentApplies;
    auto vendor = std::make_unique<DesktopVendorAdsSdk>(*s->queue_, s->adSimulation_);
    // The raw pointer stays valid after the move below, since moving a unique_ptr changes the
    // owner and not the object's address.
    s->tickers_.push_back([m = mediation.get()] { m->Tick(); });
    s->tickers_.push_back([v = vendor.get()] { v->Tick(); });
    s->mediation_ = std::move(mediation);
    s->vendorAds_ = std::move(vendor);
    s->analytics_ = std::make_unique<DesktopProductAnalytics>(*s->queue_, analyticsFile);
    s->progression_ = std::make_unique<DesktopProgressionAnalytics>(analyticsFile);
    s->attribution_ = std::make_unique<DesktopAttribution>(analyticsFile);
    s->appEvents_ = std::make_unique<DesktopAppEvents>(*s->queue_, analyticsFile);
    s->gameServices_ = std::make_unique<DesktopGameServices>(*s->queue_);
    s->notifications_ = std::make_unique<DesktopLocalNotifications>(notificationFile);
    s->consent_ = std::make_unique<DesktopConsentDialog>(*s->links_);
    s->dialog_ = std::make_unique<DesktopNativeDialog>();
    s->haptics_ = std::make_unique<DesktopHaptics>();
    s->rating_ = std::make_unique<DesktopRatingPrompt>();
    return s;
}

std::unique_ptr<SdkSystem> SdkSystem::Recording() {
    std::unique_ptr<SdkSystem> s(new SdkSystem());
    s->links_ = std::make_unique<LinkOpener>(LinkOpener::Mode::Record);
    s->callLog_ = std::make_shared<SdkCallLog>();
    auto& log = s->callLog_;
    auto& q = *s->queue_;
    auto r = std::make_unique<RecordingSdks>();
    // RecordingSdks holds plain pointers and owns nothing it points to; the log belongs to
    // callLog_ and the SDKs to this system, so the pointers must not be used after the system is
    // gone.
    r->calls = log.get();

    auto mediation = std::make_unique<RecordingAdMediationSdk>(q, s->adSimulation_, log);
    auto vendor = std::make_unique<RecordingVendorAdsSdk>(q, s->adSimulation_, log);
    auto analytics = std::make_unique<RecordingProductAnalytics>(q, log);
    auto progression = std::make_unique<RecordingProgressionAnalytics>(log);
    auto attribution = std::make_unique<RecordingAttribution>(log);
    auto appEvents = std::make_unique<RecordingAppEvents>(q, log);
    auto services = std::make_unique<RecordingGameServices>(q, log);
    auto notifications = std::make_unique<RecordingLocalNotifications>(log);
    auto consent = std::make_unique<RecordingConsentDialog>(log);
    auto dialog = std::make_unique<RecordingNativeDialog>(log);
    // These typed pointers are taken before the moves below, which leave the local unique_ptrs
    // null.
    r->mediation = mediation.get();
    r->vendorAds = vendor.get();
    r->analytics = analytics.get();
    r->progression = progression.get();
    r->attribution = attribution.get();
    r->appEvents = appEvents.get();
    r->gameServices = services.get();
    r->notifications = notifications.get();
    r->consent = consent.get();
    r->dialog = dialog.get();
    s->mediation_ = std::move(mediation);
    s->vendorAds_ = std::move(vendor);
    s->analytics_ = std::move(analytics);
    s->progression_ = std::move(progression);
    s->attribution_ = std::move(attribution);
    s->appEvents_ = std::move(appEvents);
    s->gameServices_ = std::move(services);
    s->notifications_ = std::move(notifications);
    s->consent_ = std::move(consent);
    s->dialog_ = std::move(dialog);
    // Haptics and rating have no entry in RecordingSdks, so they go straight to their interface
    // pointers; they still receive the shared log.
    s->haptics_ = std::make_unique<RecordingHaptics>(log);
    s->rating_ = std::make_unique<RecordingRatingPrompt>(log);
    s->recording_ = std::move(r);
    return s;
}

SdkSystem* SdkSystem::Find() {
    // Gives null both when there is no current engine and when the engine has no SDK system;
    // nothing is created.
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<SdkSystem>() : nullptr;
}

SdkSystem& SdkSystem::Current() {
    Engine& e = Engine::Current();
    if (SdkSystem* s = e.GetSystem<SdkSystem>()) return *s;
    // Said once per engine: from now on the engine has this system.
    Log::Info("No SDK system was set up; the recording SDK stand-ins answer");
    // The engine takes ownership of the new system, and later calls find it above.
    return e.AddSystem(Recording());
}

void SdkSystem::SetAdAvailability(AdAvailability availability) {
    // The settings object is shared with the advert SDKs, so the new value is seen without telling
    // them.
    adSimulation_->availability = availability;
    Log::Info(std::string("Adverts are now ") + AdAvailabilityName(availability));
}

void SdkSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    // Callbacks run before the tickers, so a ticker sees the state that this frame's answers left
    // behind.
    queue_->Run();
    for (auto& t : tickers_) t();
}

void SdkSystem::OnShutdown() {
    // Nothing answers once the app closes.
    queue_->Clear();
}

// ---- ad availability names -------------------------------------------------------------

std::optional<AdAvailability> ParseAdAvailability(std::string_view text) {
    // Matching is exact and case-sensitive; any other text, the empty string included, gives
    // nullopt, so the caller decides on a default.
    if (text == "available") return AdAvailability::Available;
    if (text == "unavailable") return AdAvailability::Unavailable;
    if (text == "fail") return AdAvailability::Fail;
    if (text == "skip") return AdAvailability::Skip;
    return std::nullopt;
}

const char* AdAvailabilityName(AdAvailability availability) {
    switch (availability) {
        case AdAvailability::Available:
            return "available";
        case AdAvailability::Unavailable:
            return "unavailable";
        case AdAvailability::Fail:
            return "fail";
        case AdAvailability::Skip:
            return "skip";
    }
    // Reached only by a value outside the four enumerators.
    return "available";
}

}  // namespace brindle
