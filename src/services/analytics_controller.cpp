/*
 * Holds, per engine, a list of class factories and the systems made from them, and passes each
 * event to those systems in list order. Classes must be registered before Initialize, which turns
 * the list into instances one time only. An event logged while there are no systems ends as an
 * error in the log and is not kept for later.
 */
#include "services/analytics_controller.h"

#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "services/harbor_analytics.h"

namespace VAdiva::Modules::Analytics {

namespace {
struct SystemClass {
    std::string name;
    AnalyticsController::Factory make;
};
struct ControllerState {
    std::vector<SystemClass> classes{
        {"HarborAnalytics", [] { return std::make_unique<Code::Analytics::HarborAnalytics>(); }}};
    std::vector<std::unique_ptr<IAnalyticsSystem>> systems;
    bool debugLogs = false;
    bool initialized = false;
};
ControllerState& State() {
    return brindle::Engine::Current().Owned<ControllerState>();
}
}  // namespace

std::vector<std::unique_ptr<IAnalyticsSystem>>& AnalyticsController::AnalyticsSystems() {
    return State().systems;
}
bool& AnalyticsController::DebugLogs() {
    return State().debugLogs;
}

void AnalyticsController::RegisterSystemClass(std::string className, Factory make) {
    // An empty factory is ignored, since Initialize calls each one without checking and calling an
    // empty std::function throws.
    if (make) State().classes.push_back({std::move(className), std::move(make)});
}

void AnalyticsController::Initialize() {
    ControllerState& s = State();
    if (s.initialized) return;
    // Set before the factories run, so a nested call to Initialize returns at once instead of
    // making the systems twice.
    s.initialized = true;
    for (auto& c : s.classes) {
        s.systems.push_back(c.make());
        brindle::Log::Info("Analytics, found: " + c.name);
    }
}

void AnalyticsController::LogEvent(const std::string& eventName,
                                   const std::optional<AnalyticsParameters>& parameters) {
    if (AnalyticsSystems().empty()) {
        brindle::Log::Error("You are trying to log an event but there is no analytics system.");
        return;
    }
    if (DebugLogs()) {
        std::string text = "Logging an event: " + eventName;
        if (parameters) {
            text += "\n";
            for (auto& [key, value] : *parameters)
                text += brindle::Format("{0}: {1}", key, brindle::SdkValueText(value)) + "\n";
        }
        brindle::Log::Info(text);
    }
    // Points into the caller's optional, so a system that needs the values after its LogEvent
    // returns has to copy them.
    const AnalyticsParameters* p = parameters ? &*parameters : nullptr;
    for (auto& s : AnalyticsSystems())
        if (s) s->LogEvent(eventName, p);
}

}  // namespace VAdiva::Modules::Analytics
