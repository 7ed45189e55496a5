#include "platform/sdk/recording_sdks.h"

#include "platform/engine/log.h"
#include "platform/sdk/sdk_queue.h"

namespace brindle {

namespace {
// Wraps fn so it runs only while the owner exists. The weak pointer does not prolong the flag's
// life, so lock fails once the owner has released it; the value test covers a flag that was set to
// false but is still held elsewhere.
template <class Fn>
std::function<void()> IfAlive(const std::shared_ptr<bool>& alive, Fn fn) {
    return [a = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (auto p = a.lock(); p && *p) fn();
    };
}
// Tests that compare log text must expect this spelling, with the capital.
const char* Flag(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// ---- product analytics -----------------------------------------------------------------

RecordingProductAnalytics::RecordingProductAnalytics(SdkQueue& queue, std::shared_ptr<SdkCallLog> log)
    : queue_(queue), log_(std::move(log)) {}

RecordingProductAnalytics::~RecordingProductAnalytics() {
    *alive_ = false;
}

void RecordingProductAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    log_->Add("analytics", "CheckAndFixDependencies");
    queue_.Post(IfAlive(alive_, [this, done = std::move(done)] {
        // dependencyAnswer is read when the queue runs this, so a test can still change it after
        // the call was made.
        if (done) done(dependencyAnswer);
    }));
}

void RecordingProductAnalytics::SetCollectionEnabled(bool enabled) {
    log_->Add("analytics", "SetAnalyticsCollectionEnabled", {Flag(enabled)});
    enabled_ = enabled;
}

bool RecordingProductAnalytics::LogEvent(const std::string& name, const SdkParams& params) {
    std::vector<std::string> args{name};
    // Each parameter becomes one "key=value" argument after the event name.
    for (auto& [k, v] : params) args.push_back(k + "=" + SdkValueText(v));
    log_->Add("analytics", "LogEvent", std::move(args));
    // The call is already in the log by now, so a refused event shows up there but not in
    // events().
    if (refuseEvents) return false;
    events_.push_back({name, params});
    return true;
}

std::vector<std::string> RecordingProductAnalytics::eventNames() const {
    std::vector<std::string> out;
    for (auto& e : events_) out.push_back(e.name);
    return out;
}

// ---- progression, attribution, app events ------------------------------------------------

void RecordingProgressionAnalytics::Initialize() {
    log_->Add("progression", "Initialize");
    initialized_ = true;
}

void RecordingProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& name,
                                                        int score) {
    log_->Add("progression", "AddProgressionEvent",
              {ProgressionStatusName(status), name, std::to_string(score)});
}

void RecordingAttribution::Connect(const std::string& apiKey, bool optIn) {
    // Only the masked key goes into the log, while apiKey() returns it in full.
    log_->Add("attribution", "Connect", {MaskSecret(apiKey), Flag(optIn)});
    apiKey_ = apiKey;
    optIn_ = optIn;
    connected_ = !apiKey.empty();
}

void RecordingAttribution::SendEvent(const std::string& name, const std::optional<std::string>& value) {
    std::vector<std::string> args{name};
    // A missing value adds no argument, which keeps it distinct from an empty one in the log.
    if (value) args.push_back(*value);
    log_->Add("attribution", "SendEvent", std::move(args));
}

RecordingAppEvents::RecordingAppEvents(SdkQueue& queue, std::shared_ptr<SdkCallLog> log)
    : queue_(queue), log_(std::move(log)) {}

RecordingAppEvents::~RecordingAppEvents() {
    *alive_ = false;
}

void RecordingAppEvents::Init(std::function<void()> done) {
    log_->Add("app_events", "Init");
    queue_.Post(IfAlive(alive_, [this, done = std::move(done)] {
        // Set before done runs, so the callback already sees IsInitialized() as true.
        initialized_ = true;
        if (done) done();
    }));
}

void RecordingAppEvents::ActivateApp() {
    // Logs whether Init's answer had arrived: an ActivateApp right after the first Init, before
    // the queue has run, is logged with "False".
    log_->Add("app_events", "ActivateApp", {Flag(initialized_)});
}

// ---- dialogs and device ------------------------------------------------------------------

void RecordingConsentDialog::Show(const std::string& termsUrl, const std::string& privacyUrl,
                                  std::function<void()> onClosed) {
    log_->Add("consent", "Show", {termsUrl, privacyUrl});
    // The open dialog keeps its own callback and addresses; the new callback is dropped without
    // being run.
    if (showing_) return;
    showing_ = true;
    terms_ = termsUrl;
    privacy_ = privacyUrl;
    onClosed_ = std::move(onClosed);
}

bool RecordingConsentDialog::Close() {
    if (!showing_) return false;
    // State is cleared before the callback runs, so the callback may call Show again without its
    // new dialog being wiped afterwards.
    showing_ = false;
    auto fn = std::move(onClosed_);
    onClosed_ = nullptr;
    if (fn) fn();
    return true;
}

void RecordingNativeDialog::Show(const std::string& title, const std::string& message,
                                 const std::string& yesLabel, const std::string& noLabel,
                                 std::function<void(DialogButton)> onPressed) {
    log_->Add("dialog", "Show", {title, message, yesLabel, noLabel});
    // A missing callback is replaced by one that does nothing, because a non-empty onPressed_ is
    // what marks the dialog as open. A second Show replaces the first callback without running it.
    onPressed_ = onPressed ? std::move(onPressed) : [](DialogButton) {};
}

bool RecordingNativeDialog::Press(DialogButton button) {
    if (!onPressed_) return false;
    // Emptied before the call, so a handler that calls Show leaves its new dialog open.
    auto fn = std::move(onPressed_);
    onPressed_ = nullptr;
    fn(button);
    return true;
}

void RecordingHaptics::Impact(HapticStyle style) {
    log_->Add("haptics", "Impact", {HapticStyleName(style)});
}

void RecordingRatingPrompt::RequestReview() {
    log_->Add("rating", "RequestReview");
}

}  // namespace brindle
