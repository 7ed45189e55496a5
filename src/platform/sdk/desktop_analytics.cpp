/*
 * Records analytics calls as JSON lines, each begun by NewLine and handed to the shared file.
 * Product events pass through LogEvent, which holds them until SetCollectionEnabled releases them
 * to Write. Answers that must come on a later frame are posted to the queue wrapped in IfAlive,
 * because the queue may run them after the SDK object is gone. The progression and attribution
 * classes need no queue, as their state changes within the call.
 */
#include "platform/sdk/desktop_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/sdk/jsonl_file.h"
#include "platform/sdk/sdk_queue.h"

namespace brindle {

namespace {
using Line = nlohmann::ordered_json;

// The JSON type keeps insertion order, so time and sdk lead every line and callers add their
// fields after them.
Line NewLine(const char* sdk) {
    Line l;
    l["time"] = DateTime::Now().ToIso();
    l["sdk"] = sdk;
    return l;
}

Line ParamsJson(const SdkParams& params) {
    Line o = Line::object();
    for (auto& [key, value] : params) {
        // Visiting stores each value under its own type, so a number stays a number in the file.
        // The key is captured by an initialiser because a structured binding cannot be captured
        // plainly before C++20.
        std::visit([&o, &key = key](const auto& v) { o[key] = v; }, value);
    }
    return o;
}

template <class Fn>
std::function<void()> IfAlive(const std::shared_ptr<bool>& alive, Fn fn) {
    // Holds the flag weakly, so a waiting job does not prolong its life. The job is skipped if the
    // flag is gone or already false.
    return [a = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (auto p = a.lock(); p && *p) fn();
    };
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Start";
}

// ---- product analytics -----------------------------------------------------------------

DesktopProductAnalytics::DesktopProductAnalytics(SdkQueue& queue, std::shared_ptr<JsonLinesFile> file)
    : queue_(queue), file_(std::move(file)) {}

// Clearing the flag turns answers still waiting in the queue into no-ops.
DesktopProductAnalytics::~DesktopProductAnalytics() {
    *alive_ = false;
}

void DesktopProductAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Line l = NewLine("analytics");
    l["call"] = "CheckAndFixDependencies";
    file_->Append(l);
    queue_.Post(IfAlive(alive_, [done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    }));
}

void DesktopProductAnalytics::SetCollectionEnabled(bool enabled) {
    Line l = NewLine("analytics");
    l["call"] = "SetAnalyticsCollectionEnabled";
    l["enabled"] = enabled;
    file_->Append(l);
    enabled_ = enabled;
    if (!enabled_) return;
    // Moved to a local first, so held_ is already empty while the events are written in the order
    // they were logged. Each gets the time of this write, not of its LogEvent call. Switching
    // collection off returns earlier and keeps what is held.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [name, params] : held) Write(name, params);
}

bool DesktopProductAnalytics::LogEvent(const std::string& name, const SdkParams& params) {
    if (!enabled_) {
        // Makes room before adding, so the list stays at the limit: after 1001 events, numbers 2
        // to 1001 remain.
        if (held_.size() >= kHeldLimit) held_.erase(held_.begin());
        held_.emplace_back(name, params);
        // A held event counts as taken, so callers cannot tell it from a written one.
        return true;
    }
    Write(name, params);
    return true;
}

void DesktopProductAnalytics::Write(const std::string& name, const SdkParams& params) {
    Line l = NewLine("analytics");
    l["event"] = name;
    if (!params.empty()) l["params"] = ParamsJson(params);
    file_->Append(l);
}

// ---- progression analytics -------------------------------------------------------------

void DesktopProgressionAnalytics::Initialize() {
    Line l = NewLine("progression");
    l["call"] = "Initialize";
    file_->Append(l);
    initialized_ = true;
}

void DesktopProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& name,
                                                      int score) {
    // Only a warning: the event is still written below.
    if (!initialized_)
        Log::Warning("Progression analytics: event '" + name + "' sent before the SDK was initialised");
    Line l = NewLine("progression");
    l["status"] = ProgressionStatusName(status);
    l["name"] = name;
    l["score"] = score;
    file_->Append(l);
}

// ---- attribution -----------------------------------------------------------------------

void DesktopAttribution::Connect(const std::string& apiKey, bool optIn) {
    Line l = NewLine("attribution");
    l["call"] = "Connect";
    l["key"] = MaskSecret(apiKey);
    l["optIn"] = optIn;
    file_->Append(l);
    // An empty key leaves the SDK unconnected, even if an earlier call had connected it. optIn is
    // recorded but does not affect this.
    connected_ = !apiKey.empty();
}

void DesktopAttribution::SendEvent(const std::string& name, const std::optional<std::string>& value) {
    Line l = NewLine("attribution");
    l["event"] = name;
    // No value leaves the field out, whereas a value that is an empty string is still written.
    if (value) l["value"] = *value;
    if (!connected_) l["queued"] = true;  // the SDK sends what it got before connecting once it connects
    file_->Append(l);
}

// ---- app events ------------------------------------------------------------------------

DesktopAppEvents::DesktopAppEvents(SdkQueue& queue, std::shared_ptr<JsonLinesFile> file)
    : queue_(queue), file_(std::move(file)) {}

DesktopAppEvents::~DesktopAppEvents() {
    *alive_ = false;
}

void DesktopAppEvents::Init(std::function<void()> done) {
    Line l = NewLine("app_events");
    l["call"] = "Init";
    file_->Append(l);
    queue_.Post(IfAlive(alive_, [this, done = std::move(done)] {
        // Set before done runs, so the callback can call ActivateApp at once. Until this job runs,
        // ActivateApp is ignored even though Init has been called.
        initialized_ = true;
        if (done) done();
    }));
}

void DesktopAppEvents::ActivateApp() {
    if (!initialized_) {
        Log::Warning("App events: ActivateApp before the SDK was initialised; ignored");
        return;
    }
    Line l = NewLine("app_events");
    l["call"] = "ActivateApp";
    file_->Append(l);
}

}  // namespace brindle
