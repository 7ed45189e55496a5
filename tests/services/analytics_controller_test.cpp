/*
 * Checks how a logged event travels from the controller to the analytics systems made from
 * registered classes. Probe systems copy what they are handed into one shared inbox, and the tests
 * read it back in order of arrival. That inbox outlives a test, so SetUp empties it together with
 * the captured log, while the engine is a member and therefore new for each test. Classes are
 * registered first and become systems only at Initialize, so the order of those calls decides
 * whether an event arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "services/analytics_controller.h"
#include "services/harbor_analytics.h"

using namespace VAdiva::Modules::Analytics;

namespace {

struct Received {
    std::string system;
    std::string event;
    std::vector<std::string> params;  // "key=value"
    bool hadParameters;
};
// A function-level static, so probes created inside the controller and the test bodies reach the
// same list without passing a pointer around.
std::vector<Received>& Inbox() {
    static std::vector<Received> inbox;
    return inbox;
}

// The number makes each probe a type of its own, which lets GetAnalyticsSystem tell Probe<1> from
// Probe<2> and gives the inbox entries different system names.
template <int N>
class Probe : public IAnalyticsSystem {
public:
    void LogEvent(const std::string& name, const AnalyticsParameters* p) override {
        Received r{"probe" + std::to_string(N), name, {}, p != nullptr};
        // A null pointer means the event had no parameters; hadParameters keeps that apart from an
        // empty set, which would also leave params empty.
        if (p)
            for (auto& [k, v] : *p) r.params.push_back(k + "=" + brindle::SdkValueText(v));
        Inbox().push_back(r);
    }
};

class AnalyticsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Inbox().clear();
        brindle::Log::ClearCapture();
    }
    brindle::Engine engine;  // whose run holds the systems
};

TEST_F(AnalyticsControllerTest, BeforeInitialiseAnEventReportsTheMissingSystemAndGoesNowhere) {
    AnalyticsController::RegisterSystemClass("Probe", [] { return std::make_unique<Probe<1>>(); });
    AnalyticsController::LogEvent("city_level_up");
    EXPECT_TRUE(Inbox().empty());
    EXPECT_EQ(brindle::Log::Count("You are trying to log an event but there is no analytics system."), 1);
}

TEST_F(AnalyticsControllerTest, InitialiseMakesOneOfEachClassOnceAndEventsFanOutInOrder) {
    AnalyticsController::RegisterSystemClass("Probe1", [] { return std::make_unique<Probe<1>>(); });
    AnalyticsController::RegisterSystemClass("Probe2", [] { return std::make_unique<Probe<2>>(); });
    AnalyticsController::Initialize();
    AnalyticsController::Initialize();  // a second call must not double every event
    // Two probes plus HarborAnalytics, which the test does not register itself. The second
    // Initialize adds nothing.
    ASSERT_EQ(AnalyticsController::AnalyticsSystems().size(), 3u);
    EXPECT_TRUE(brindle::Log::Contains("Analytics, found: HarborAnalytics"));
    EXPECT_TRUE(brindle::Log::Contains("Analytics, found: Probe2"));
    EXPECT_NE(AnalyticsController::GetAnalyticsSystem<Code::Analytics::HarborAnalytics>(), nullptr);
    EXPECT_EQ(AnalyticsController::GetAnalyticsSystem<Probe<2>>(),
              AnalyticsController::AnalyticsSystems()[2].get());

    AnalyticsController::LogEvent(
        "house_built", AnalyticsParameters{{"kind", std::string("garden")}, {"level", int64_t{2}}});
    AnalyticsController::LogEvent("menu_opened");
    // Two events times two probes: entries 0 and 1 are "house_built", entries 2 and 3 are
    // "menu_opened".
    ASSERT_EQ(Inbox().size(), 4u);
    EXPECT_EQ(Inbox()[0].system, "probe1");
    EXPECT_EQ(Inbox()[1].system, "probe2");
    EXPECT_EQ(Inbox()[0].params, (std::vector<std::string>{"kind=garden", "level=2"}));
    EXPECT_FALSE(Inbox()[2].hadParameters) << "an event without parameters passes none";
}

TEST_F(AnalyticsControllerTest, DebugLogsWriteTheEventAndEachParameterOnItsOwnLine) {
    AnalyticsController::Initialize();
    AnalyticsController::DebugLogs() = true;
    AnalyticsController::LogEvent("city_level_up", AnalyticsParameters{{"level", int64_t{3}}});
    AnalyticsController::LogEvent("menu_opened");
    EXPECT_TRUE(brindle::Log::Contains("Logging an event: city_level_up\nlevel: 3\n"));
    EXPECT_TRUE(brindle::Log::Contains("Logging an event: menu_opened"));
    // The newline after the name appears only when parameter lines follow it.
    EXPECT_FALSE(brindle::Log::Contains("Logging an event: menu_opened\n"));
    AnalyticsController::DebugLogs() = false;
    // The earlier lines must go first, or the check below would find them and fail although
    // "quiet" wrote nothing.
    brindle::Log::ClearCapture();
    AnalyticsController::LogEvent("quiet");
    EXPECT_FALSE(brindle::Log::Contains("Logging an event"));
}

}  // namespace
