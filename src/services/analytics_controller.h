// The toolkit's analytics path: AnalyticsController fans each event out to every analytics
// system of the application (IAnalyticsSystem), which the service shell's sender feeds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/sdk_values.h"

namespace VAdiva::Modules::Analytics {

using AnalyticsValue = brindle::SdkValue;
// Kept in the order given, which is the order the debug log lists them in.
using AnalyticsParameters = brindle::SdkParams;

class IAnalyticsSystem {
public:
    virtual ~IAnalyticsSystem() = default;
    // `parameters` is null when the event has none.
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters* parameters) = 0;
};

class AnalyticsController {
public:
    using Factory = std::function<std::unique_ptr<IAnalyticsSystem>()>;

    // The systems and the debug switch of the current engine's run.
    static std::vector<std::unique_ptr<IAnalyticsSystem>>& AnalyticsSystems();
    static bool& DebugLogs();

    // One instance of every analytics system class of the application, each logged as
    // "Analytics, found: <class>". Once: a second call would send every event twice.
    static void Initialize();
    static void LogEvent(const std::string& eventName,
                         const std::optional<AnalyticsParameters>& parameters = std::nullopt);

    // The first system whose class is exactly T, or null.
    template <class T>
    static T* GetAnalyticsSystem() {
        for (auto& s : AnalyticsSystems())
            if (s && typeid(*s) == typeid(T)) return static_cast<T*>(s.get());
        return nullptr;
    }

    // Adds a class to the application's list (before Initialize); each engine's list starts
    // with the publisher's HarborAnalytics.
    static void RegisterSystemClass(std::string className, Factory make);
};

}  // namespace VAdiva::Modules::Analytics
