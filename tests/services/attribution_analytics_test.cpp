/*
 * Checks the attribution component inside a loaded town: the conversion value it keeps in the
 * save, and the connection and events it passes to a recording SDK. Each test starts from a save
 * whose player has not agreed to tracking, and those that need consent switch it with
 * ToggleTracking.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "services/attribution_analytics.h"
#include "services_test_support.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

class AttributionTest : public TownServicesTest {
protected:
    void SetUp() override {
        TownServicesTest::SetUp();
        GameData d = Finished(brindle::DateTime::Now());
        d.tracking = false;  // this player never consented
        // The save has to be written before LoadTown, so that the town starts with tracking off
        // and makes its first connection opted out.
        WriteSave(d);
        LoadTown();
        attribution = gc->attributionAnalytics.get();
        ASSERT_NE(attribution, nullptr);
    }
    // Loads the save again instead of asking the component, so it shows what was really stored.
    int32_t SavedValue() { return gc->saveSystem->Load().conversionValue; }
    AttributionAnalytics* attribution = nullptr;
};

TEST_F(AttributionTest, TheConversionValueNeverLeavesZeroToSixtyThree) {
    struct Case {
        int32_t stored;
        int32_t add;
        int32_t expected;
        bool logged;
    };
    // The stored value is brought into range before the amount is added: -5 counts as 0, and 0 + 1
    // gives 1, whereas -5 + 1 = -4 would have ended at 0.
    const Case cases[] = {
        {0, 3, 3, true},     {62, 1, 63, true},
        {63, 1, 63, true},                            // at the top it stays, and still says so
        {10, -1, 10, false},                          // a negative amount changes nothing
        {10, 0, 10, true},   {0, INT_MAX, 63, true},  // no wrap-round on a huge amount
        {70, 0, 63, true},                            // a damaged or edited save is brought back into range
        {-5, 1, 1, true},
    };
    for (const Case& c : cases) {
        gc->SetConversionValue(c.stored);
        brindle::Log::ClearCapture();
        attribution->IncreaseConversionValue(c.add);
        const std::string at = std::to_string(c.stored) + " + " + std::to_string(c.add);
        EXPECT_EQ(attribution->GetConversionValue(), c.expected) << at;
        EXPECT_GE(attribution->GetConversionValue(), 0) << at;
        EXPECT_LE(attribution->GetConversionValue(), 63) << at;
        // Only the negative amount is expected to write no line; adding 0 still reports the value.
        EXPECT_EQ(brindle::Log::Contains("conversion_value: " + std::to_string(c.expected)), c.logged) << at;
        if (c.logged) {
            EXPECT_EQ(SavedValue(), c.expected) << at << ": stored in the town's save";
        }
    }
}

TEST_F(AttributionTest, FinishingTheTutorialAddsThree) {
    // Starts from 5 rather than 0 to show that the three are added to the old value: 5 + 3 = 8.
    gc->SetConversionValue(5);
    gc->FinishTutorial();
    EXPECT_EQ(SavedValue(), 8);
}

TEST_F(AttributionTest, ConnectsWithTheKeyOptedInOnlyWithConsent) {
    EXPECT_EQ(rec->attribution->apiKey(), settings.attributionApiKey);
    EXPECT_EQ(rec->attribution->optedIn(), false) << "this player never consented";
    EXPECT_TRUE(brindle::Log::Contains("Attribution: opted out"));
    gc->ToggleTracking();
    // Clears the earlier calls so that the exact list below holds just the one connection made on
    // return.
    rec->calls->Clear();
    engine->SendPause(true);
    engine->SendPause(false);
    EXPECT_EQ(
        CallsOf(*rec->calls, "attribution"),
        std::vector<std::string>{"Connect(" + brindle::MaskSecret(settings.attributionApiKey) + ", True)"})
        << "connects again on return, now opted in";
}

TEST_F(AttributionTest, NamedEventsCarryTheirValueAsText) {
    gc->ToggleTracking();  // the player agrees in the options
    attribution->SendEvents("tutorial_done");
    attribution->SendEvents("level", 4);
    auto calls = CallsOf(*rec->calls, "attribution");
    // Toggling may record calls of its own, so the two events are looked up from the end of the
    // list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "SendEvent(tutorial_done)");
    EXPECT_EQ(calls.back(), "SendEvent(level, 4)");
}

}  // namespace
