/*
 * Checks what the game's analytics calls send to the SDKs and write to the engine log, using
 * recording SDKs in place of real ones. The fixture sets consent, clears the call record and then
 * makes the component, so the record a test starts with holds only what the component did while
 * starting. A table drives the Log methods and compares events and log lines exactly, so silence
 * is checked as strictly as output. The remaining tests cover refused events, direct sends,
 * progression events, app activation and the start of collection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/analytics_startup.h"
#include "services_test_support.h"

using namespace services_test;
using brindle::LogLevel;

namespace {

// One row of the table below. An empty list is a demand too: the call must send no event, or write
// no line.
struct LogCase {
    const char* name;
    std::function<void(Analytics&)> call;
    std::vector<std::string> events;                      // product-analytics events, in order
    std::vector<std::pair<LogLevel, std::string>> lines;  // what reaches the engine log
};

// Tests begin with a component that has already been through its start-up frames, with consent
// given.
class AnalyticsTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        AnalyticsConsent::SetAnswer(true);  // a player who agreed to tracking
        // Drops the calls made by the base set-up and the consent answer. It has to stand before
        // Make, because the activation test expects "Init()" as the first app_events call and
        // would lose it if the record were cleared later.
        rec->calls->Clear();
        analytics = Make<Analytics>("Analytics");
        Frames(2);  // the app-events start settles
    }
    Analytics* analytics = nullptr;
};

// Runs each call by itself and compares three things: the new product events, the captured log
// lines with their levels, and the total number of SDK calls.
TEST_F(AnalyticsTest, EveryLogOperationSendsAndWritesExactlyWhatItShould) {
    // Texts must match to the character, including the leading space in " Upgrade to 2". Some
    // arguments decide the outcome: LogUpgrade writes a line for 2 and 3 but none for 1 and 4, and
    // LogBuild picks "Build_house" or "Build_garden" by its flag. Others end up in the text, as 4
    // does in "Biome_4".
    const std::vector<LogCase> cases = {
        {"LogCompleteTutorialEvent", [](Analytics& a) { a.LogCompleteTutorialEvent(); }, {}, {}},
        {"LogBuild house",
         [](Analytics& a) { a.LogBuild(7, true); },
         {"Build_house"},
         {{LogLevel::Info, "Build Bez Video"}}},
        {"LogBuild garden",
         [](Analytics& a) { a.LogBuild(7, false); },
         {"Build_garden"},
         {{LogLevel::Info, "Build Bez Video"}}},
        {"LogBuildVideo",
         [](Analytics& a) { a.LogBuildVideo(true); },
         {},
         {{LogLevel::Info, "Video Build True"}}},
        {"LogBuildVideo garden",
         [](Analytics& a) { a.LogBuildVideo(false); },
         {},
         {{LogLevel::Info, "Video Build False"}}},
        {"LogUpgrade 1", [](Analytics& a) { a.LogUpgrade(1); }, {}, {}},
        {"LogUpgrade 2", [](Analytics& a) { a.LogUpgrade(2); }, {}, {{LogLevel::Info, " Upgrade to 2"}}},
        {"LogUpgrade 3", [](Analytics& a) { a.LogUpgrade(3); }, {}, {{LogLevel::Info, " Upgrade to 3"}}},
        {"LogUpgrade 4", [](Analytics& a) { a.LogUpgrade(4); }, {}, {}},
        {"LogTutorialStep",
         [](Analytics& a) { a.LogTutorialStep("SpeedUp"); },
         {},
         {{LogLevel::Warning, "TUTORIAL STEP   SpeedUp"}}},
        {"LogNameCity", [](Analytics& a) { a.LogNameCity("Brindleton"); }, {}, {}},
        {"LogQuestFinished", [](Analytics& a) { a.LogQuestFinished("Build"); }, {}, {}},
        {"LogInterstitialAd", [](Analytics& a) { a.LogInterstitialAd(); }, {"Ad_interstitial_watch"}, {}},
        {"LogSkipBuildMinigame", [](Analytics& a) { a.LogSkipBuildMinigame(); }, {}, {}},
        {"LogSkipUpgradeMinigame", [](Analytics& a) { a.LogSkipUpgradeMinigame(); }, {}, {}},
        {"LogSpeedUpDiamonds",
         [](Analytics& a) { a.LogSpeedUpDiamonds(12); },
         {},
         {{LogLevel::Info, "SPEED UP DIAMONDS 12"}}},
        {"LogSpeedUpVideo", [](Analytics& a) { a.LogSpeedUpVideo(); }, {}, {}},
        {"LogLeaderboardRankAdvanced", [](Analytics& a) { a.LogLeaderboardRankAdvanced(4); }, {}, {}},
        {"LogLeaderBoardManuallyOpened",
         [](Analytics& a) { a.LogLeaderBoardManuallyOpened(); },
         {"Click_town_ranking"},
         {}},
        {"LogShopOpened", [](Analytics& a) { a.LogShopOpened(); }, {"Click_shop"}, {}},
        {"LogVadezizuzuOpened", [](Analytics& a) { a.LogVadezizuzuOpened(); }, {"Click_vadezizuzu"}, {}},
        {"LogQuestsOpened", [](Analytics& a) { a.LogQuestsOpened(); }, {"Click_quests"}, {}},
        {"LogVadezizuzuRewardsCollected",
         [](Analytics& a) { a.LogVadezizuzuRewardsCollected(2); },
         {"Vadezizuzu_claim_taken"},
         {}},
        {"LogBuildingDestroyed", [](Analytics& a) { a.LogBuildingDestroyed(); }, {}, {}},
        {"LogVaultOpened", [](Analytics& a) { a.LogVaultOpened(); }, {"Click_vault"}, {}},
        {"LogBiomeUnlocked", [](Analytics& a) { a.LogBiomeUnlocked(4); }, {"Biome_4"}, {}},
        {"LogAnyMinigameFinished",
         [](Analytics& a) { a.LogAnyMinigameFinished(5); },
         {},
         {{LogLevel::Info, "MINI GAME FISNISHED 5"}}},
        {"LogAnyMinigameStarted",
         [](Analytics& a) { a.LogAnyMinigameStarted(5); },
         {},
         {{LogLevel::Info, "MiniGame started"}}},
        {"LogDailyRewardCompleted", [](Analytics& a) { a.LogDailyRewardCompleted(3); }, {}, {}},
        {"LogDiamondsSpentEvent",
         [](Analytics& a) { a.LogDiamondsSpentEvent(30); },
         {"Spend_premium_currency"},
         {}},
        {"LogRewardedAdEvent", [](Analytics& a) { a.LogRewardedAdEvent("speedup"); }, {"Ad_click"}, {}},
        {"LogGiftFromCreators",
         [](Analytics& a) { a.LogGiftFromCreators(); },
         {"Use_free_gift_from_creators"},
         {}},
        {"LogFreeBonus", [](Analytics& a) { a.LogFreeBonus(); }, {"Click_popular_for_free_rewarded"}, {}},
        {"LogMowingGameOpen", [](Analytics& a) { a.LogMowingGameOpen(1); }, {}, {}},
        {"LogMowingGameOpenAd", [](Analytics& a) { a.LogMowingGameOpenAd(); }, {}, {}},
        {"LogMowingGameFinished", [](Analytics& a) { a.LogMowingGameFinished(1); }, {}, {}},
        {"LogMowingGameSkipped", [](Analytics& a) { a.LogMowingGameSkipped(1); }, {}, {}},
        {"LogSpecialHouse", [](Analytics& a) { a.LogSpecialHouse(2); }, {}, {}},
        {"LogSpecialHouseCompleted", [](Analytics& a) { a.LogSpecialHouseCompleted(2); }, {}, {}},
        {"LogSpecialHouseSkipped", [](Analytics& a) { a.LogSpecialHouseSkipped(2); }, {}, {}},
    };
    for (const LogCase& c : cases) {
        rec->calls->Clear();
        // The list of events keeps growing from row to row, so the row's own events are those from
        // this index on. If three were recorded before and the call sends one, only index 3 is
        // read.
        const size_t before = rec->analytics->events().size();
        brindle::Log::ClearCapture();
        c.call(*analytics);
        std::vector<std::string> events;
        for (size_t i = before; i < rec->analytics->events().size(); ++i) {
            EXPECT_TRUE(rec->analytics->events()[i].params.empty())
                << c.name << ": these events carry no parameters";
            events.push_back(rec->analytics->events()[i].name);
        }
        EXPECT_EQ(events, c.events) << c.name;
        std::vector<std::pair<LogLevel, std::string>> lines;
        // Level and text are compared as a pair, so a right message at the wrong level fails as
        // well.
        for (auto& e : brindle::Log::Captured()) lines.emplace_back(e.level, e.text);
        EXPECT_EQ(lines, c.lines) << c.name;
        // The record spans all the SDKs, and one sent event counts as one call. "LogBuild house"
        // must therefore leave exactly 1 call and "LogUpgrade 2" exactly 0; an extra call to
        // another SDK would raise the number.
        EXPECT_EQ(rec->calls->calls().size(), c.events.size()) << c.name << ": no other SDK is called";
    }
}

// With the SDK refusing events, the shop button stays silent while the quests button writes a
// warning that names the lost event.
TEST_F(AnalyticsTest, OnlyTheQuestsButtonReportsAnSdkThatCannotTakeEvents) {
    rec->analytics->refuseEvents = true;
    brindle::Log::ClearCapture();
    analytics->LogShopOpened();
    EXPECT_TRUE(brindle::Log::Captured().empty());
    analytics->LogQuestsOpened();
    // The log is not cleared between the two calls, so a size of one also confirms that the shop
    // call added nothing.
    ASSERT_EQ(brindle::Log::Captured().size(), 1u);
    EXPECT_EQ(brindle::Log::Captured()[0].level, LogLevel::Warning);
    EXPECT_EQ(brindle::Log::Captured()[0].text,
              "The analytics SDK is not initialised yet; Click_quests was not sent");
}

// SendEvent is static and needs no component. Its result tells the caller that the event was
// taken.
TEST_F(AnalyticsTest, DirectEventsGoStraightToTheSdk) {
    EXPECT_TRUE(Analytics::SendEvent("Claim_daily_reward"));
    EXPECT_EQ(rec->analytics->eventNames().back(), "Claim_daily_reward");
}

// Initialize comes before the two events and is recorded as a call itself, so the exact list also
// fixes the order.
TEST_F(AnalyticsTest, ProgressionEventsCarryNameAndScore) {
    ProgressionAnalytics::Initialize();
    EXPECT_TRUE(ProgressionAnalytics::Initialized());
    ProgressionAnalytics::Start("Biome_Forest", 3);
    ProgressionAnalytics::Complete("Biome_Forest", 3);
    EXPECT_EQ(CallsOf(*rec->calls, "progression"),
              (std::vector<std::string>{"Initialize()", "AddProgressionEvent(Start, Biome_Forest, 3)",
                                        "AddProgressionEvent(Complete, Biome_Forest, 3)"}));
}

// The first check reads what the fixture's start-up frames left in the record, so nothing may
// clear it before then.
TEST_F(AnalyticsTest, TheAppIsActivatedOnWakeAndOnEveryReturnFromTheBackground) {
    EXPECT_EQ(CallsOf(*rec->calls, "app_events"), (std::vector<std::string>{"Init()", "ActivateApp(True)"}))
        << "initialised first, activated when that completes";
    rec->calls->Clear();
    // Going to the background activates nothing; the return does, and without a second "Init()".
    engine->SendPause(true);
    EXPECT_TRUE(CallsOf(*rec->calls, "app_events").empty());
    engine->SendPause(false);
    EXPECT_EQ(CallsOf(*rec->calls, "app_events"), std::vector<std::string>{"ActivateApp(True)"})
        << "already initialised: straight to the activation";
}

// Runs the start-up once with a good answer and once with a failed one, and expects the same calls
// and the same end state from both.
TEST_F(AnalyticsTest, CollectionStartsWhenTheDependencyCheckAnswersWhateverItSays) {
    for (auto answer : {brindle::DependencyStatus::Available, brindle::DependencyStatus::UnavailableOther}) {
        rec->calls->Clear();
        rec->analytics->dependencyAnswer = answer;
        // Switches collection off first, so that finding it on later can only be the start-up's
        // doing; the first pass would otherwise leave it on for the second. The Clear that follows
        // keeps this step out of the exact list compared at the end.
        rec->analytics->SetCollectionEnabled(false);
        rec->calls->Clear();
        auto* startup = Make<AnalyticsStartup>("Startup");
        // Two separate frames show that the answer is not handled in the frame that asks:
        // collection is still off after the first and on after the second.
        Frame();  // Start asks
        EXPECT_FALSE(rec->analytics->collectionEnabled());
        Frame();  // the answer
        EXPECT_TRUE(rec->analytics->collectionEnabled());
        EXPECT_TRUE(startup->dependenciesChecked());
        EXPECT_EQ(
            CallsOf(*rec->calls, "analytics"),
            (std::vector<std::string>{"CheckAndFixDependencies()", "SetAnalyticsCollectionEnabled(True)"}));
    }
}

}  // namespace
