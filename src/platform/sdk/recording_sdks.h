// The recording stand-ins used by tests: every call the game makes is kept in one shared
// SdkCallLog, in order, with its arguments as text. Answers that a platform gives later come
// on a later frame, as a device's would; what only a person would do on a device (watching an
// advert, pressing the consent button) is done by the test through the controls here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/device_feedback.h"
#include "platform/sdk/native_dialog.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/sdk/simulated_ads.h"
#include "platform/sdk/simulated_game_services.h"
#include "platform/sdk/simulated_notifications.h"

namespace brindle {

// Declared only, as the classes below just hold or pass on references to it.
class SdkQueue;

// Adds nothing but logging to SimulatedAdMediationSdk: the base class does the simulating and
// reports through the Note hook.
class RecordingAdMediationSdk : public SimulatedAdMediationSdk {
public:
    // The simulation and the log are shared pointers, so the same two can also be given to
    // RecordingVendorAdsSdk, and both then act on one simulation and write to one log. log_ is set
    // after the base is built; a Note made by the base constructor would not reach the override
    // below.
    RecordingAdMediationSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> sim,
                            std::shared_ptr<SdkCallLog> log)
        : SimulatedAdMediationSdk(queue, std::move(sim)), log_(std::move(log)) {}

protected:
    void Note(const std::string& method, std::vector<std::string> args) override {
        log_->Add("mediation", method, std::move(args));
    }

private:
    std::shared_ptr<SdkCallLog> log_;
};

// The vendor counterpart of the class above. Its "vendor_ads" tag is what tells its calls from
// "mediation" ones when both share a log.
class RecordingVendorAdsSdk : public SimulatedVendorAdsSdk {
public:
    RecordingVendorAdsSdk(SdkQueue& queue, std::shared_ptr<AdSimulation> sim, std::shared_ptr<SdkCallLog> log)
        : SimulatedVendorAdsSdk(queue, std::move(sim)), log_(std::move(log)) {}

protected:
    void Note(const std::string& method, std::vector<std::string> args) override {
        log_->Add("vendor_ads", method, std::move(args));
    }

private:
    std::shared_ptr<SdkCallLog> log_;
};

// Keeps the accepted events with their typed parameters, next to the text form in the log, so a
// test can check either.
class RecordingProductAnalytics : public IProductAnalyticsSdk {
public:
    // The queue is held by reference and must exist for as long as CheckAndFixDependencies may be
    // called.
    RecordingProductAnalytics(SdkQueue& queue, std::shared_ptr<SdkCallLog> log);
    ~RecordingProductAnalytics() override;

    // True: LogEvent fails, as the SDK does before it is initialised.
    bool refuseEvents = false;
    // What CheckAndFixDependencies reports; a test sets it directly.
    DependencyStatus dependencyAnswer = DependencyStatus::Available;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    // False until SetCollectionEnabled changes it. LogEvent does not consult it, so events are
    // taken with collection off as well.
    bool collectionEnabled() const override { return enabled_; }
    bool LogEvent(const std::string& name, const SdkParams& params = {}) override;

    struct Event {
        std::string name;
        SdkParams params;
    };
    // The events the SDK took, in order.
    const std::vector<Event>& events() const { return events_; }
    // Builds a new list on each call, with a name repeated for each time its event was taken.
    std::vector<std::string> eventNames() const;

private:
    SdkQueue& queue_;
    std::shared_ptr<SdkCallLog> log_;
    // Queued answers hold this weakly and the destructor sets it to false, so an answer that comes
    // too late does not touch a destroyed object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Event> events_;
    bool enabled_ = false;
};

// Initialize only changes what IsInitialized returns; AddProgressionEvent logs its arguments
// either way.
class RecordingProgressionAnalytics : public IProgressionAnalyticsSdk {
public:
    explicit RecordingProgressionAnalytics(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& name, int score) override;

private:
    std::shared_ptr<SdkCallLog> log_;
    bool initialized_ = false;
};

// Connect stores the last key and consent given. SendEvent only logs, and does not depend on being
// connected.
class RecordingAttribution : public IAttributionSdk {
public:
    explicit RecordingAttribution(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void Connect(const std::string& apiKey, bool optIn) override;
    bool IsConnected() const override { return connected_; }
    void SendEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt) override;
    const std::string& apiKey() const { return apiKey_; }
    // Empty until the first Connect, which tells "not asked yet" from an explicit false.
    std::optional<bool> optedIn() const { return optIn_; }

private:
    std::shared_ptr<SdkCallLog> log_;
    std::string apiKey_;
    std::optional<bool> optIn_;
    bool connected_ = false;
};

// IsInitialized stays false after the first Init until the queue has run the posted step, so a
// test has to let the queue run before expecting true.
class RecordingAppEvents : public IAppEventsSdk {
public:
    RecordingAppEvents(SdkQueue& queue, std::shared_ptr<SdkCallLog> log);
    ~RecordingAppEvents() override;
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

private:
    SdkQueue& queue_;
    std::shared_ptr<SdkCallLog> log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};

// Only the Note hook is overridden, so sign-in, scores and achievements behave as in
// SimulatedGameServices.
class RecordingGameServices : public SimulatedGameServices {
public:
    RecordingGameServices(SdkQueue& queue, std::shared_ptr<SdkCallLog> log)
        : SimulatedGameServices(queue), log_(std::move(log)) {}

protected:
    void Note(const std::string& method, std::vector<std::string> args) override {
        log_->Add("game_services", method, std::move(args));
    }

private:
    std::shared_ptr<SdkCallLog> log_;
};

// Overrides Note alone, where DesktopLocalNotifications also overrides Scheduled, Removed and
// Loaded. This class therefore reads back nothing from earlier runs and writes no file of its own.
class RecordingLocalNotifications : public SimulatedLocalNotifications {
public:
    explicit RecordingLocalNotifications(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}

protected:
    void Note(const std::string& method, std::vector<std::string> args) override {
        log_->Add("notifications", method, std::move(args));
    }

private:
    std::shared_ptr<SdkCallLog> log_;
};

// Open from an accepted Show until Close. Nothing is drawn, and the inherited skin is not used.
class RecordingConsentDialog : public IConsentDialog {
public:
    explicit RecordingConsentDialog(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void Show(const std::string& termsUrl, const std::string& privacyUrl,
              std::function<void()> onClosed) override;
    bool IsShowing() const override { return showing_; }
    // The player's OK: closes the dialog and runs its callback. False when none is open.
    bool Close();
    // Both addresses belong to the last Show that was accepted. They stay readable after Close,
    // and a Show made while the dialog is open does not change them.
    const std::string& termsUrl() const { return terms_; }
    const std::string& privacyUrl() const { return privacy_; }

private:
    std::shared_ptr<SdkCallLog> log_;
    std::function<void()> onClosed_;
    std::string terms_, privacy_;
    // A flag of its own is needed because onClosed_ may be empty while the dialog is open.
    bool showing_ = false;
};

// Has no separate open flag: the dialog is open for as long as a callback is stored, and Press
// takes that callback out.
class RecordingNativeDialog : public INativeDialog {
public:
    explicit RecordingNativeDialog(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void Show(const std::string& title, const std::string& message, const std::string& yesLabel,
              const std::string& noLabel, std::function<void(DialogButton)> onPressed) override;
    bool IsShowing() const override { return onPressed_ != nullptr; }
    // The player's choice. False when no dialog is open.
    bool Press(DialogButton button);

private:
    std::shared_ptr<SdkCallLog> log_;
    std::function<void(DialogButton)> onPressed_;
};

// Keeps the style of each impact by name in the log, where DesktopHaptics keeps only a count.
class RecordingHaptics : public IHaptics {
public:
    explicit RecordingHaptics(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void Impact(HapticStyle style) override;

private:
    std::shared_ptr<SdkCallLog> log_;
};

// Holds no prompt state, so repeated requests are each logged and none is ignored for an open
// prompt.
class RecordingRatingPrompt : public IRatingPrompt {
public:
    explicit RecordingRatingPrompt(std::shared_ptr<SdkCallLog> log) : log_(std::move(log)) {}
    void RequestReview() override;

private:
    std::shared_ptr<SdkCallLog> log_;
};

}  // namespace brindle
