#include "services/analytics_controller.h"

#include <typeinfo>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "services/harbor_analytics.h"

namespace VAdiva::Modules::Analytics {

namespace {
struct SystemClass {
    std::string name;
    AnalyticsController::Factory make;
};
std::vector<SystemClass> ApplicationClasses() {
    return {{"HarborAnalytics", [] { return std::make_unique<Code::Analytics::HarborAnalytics>(); }}};
}
std::vector<SystemClass>& Classes() {
    static std::vector<SystemClass> classes = ApplicationClasses();
    return classes;
}
bool g_initialized = false;
}  // namespace

void AnalyticsController::RegisterSystemClass(std::string className, Factory make) {
    if (make) Classes().push_back({std::move(className), std::move(make)});
}

void AnalyticsController::Initialize() {
    if (g_initialized) return;
    g_initialized = true;
    for (auto& c : Classes()) {
        AnalyticsSystems.push_back(c.make());
        brindle::Log::Info("Analytics, found: " + c.name);
    }
}

void AnalyticsController::LogEvent(const std::string& eventName,
                                   const std::optional<AnalyticsParameters>& parameters) {
    if (AnalyticsSystems.empty()) {
        brindle::Log::Error("You are trying to log an event but there is no analytics system.");
        return;
    }
    if (DebugLogs) {
        std::string text = "Logging an event: " + eventName;
        if (parameters) {
            text += "\n";
            for (auto& [key, value] : *parameters)
                text += brindle::Format("{0}: {1}", key, brindle::SdkValueText(value)) + "\n";
        }
        brindle::Log::Info(text);
    }
    const AnalyticsParameters* p = parameters ? &*parameters : nullptr;
    for (auto& s : AnalyticsSystems)
        if (s) s->LogEvent(eventName, p);
}

void AnalyticsController::Reset() {
    AnalyticsSystems.clear();
    DebugLogs = false;
    g_initialized = false;
    Classes() = ApplicationClasses();
}

}  // namespace VAdiva::Modules::Analytics
