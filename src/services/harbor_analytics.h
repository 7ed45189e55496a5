// The publisher's analytics hook, the application's one analytics system. It forwards nothing
// yet: the publisher's platform plugs in here without touching the senders.
#pragma once

#include "services/analytics_controller.h"

namespace Code::Analytics {

class HarborAnalytics : public VAdiva::Modules::Analytics::IAnalyticsSystem {
public:
    void LogEvent(const std::string& eventName,
                  const VAdiva::Modules::Analytics::AnalyticsParameters* parameters) override {}
};

}  // namespace Code::Analytics
