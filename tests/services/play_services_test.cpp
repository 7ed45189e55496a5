/*
 * Checks how the game services component signs in, reports population scores and unlocks
 * achievements. The fixture gives it the shipped leaderboard and achievement ids but runs no
 * frame, so a test can choose the sign-in answer before the component starts. SignIn then runs the
 * start and the answer and clears the calls, after which a test acts on the component and compares
 * the exact calls the platform received. Signed out, the component still logs what it would unlock
 * but reports nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/play_services.h"
#include "services_test_support.h"

using namespace services_test;

namespace {

class PlayServicesTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        TownSettings s = TownSettings::Load(TownAssets::DefaultFolder() + "/town/settings.json");
        play = Make<PlayServices>("PlayServices");
        play->leaderboardID = s.leaderboardId;
        // Assign must return an empty result here. Stopping on anything else keeps later tests
        // from failing on ids that were missing from the start.
        ASSERT_TRUE(play->achievementIds.Assign(s.achievementIds).empty())
            << "the settings hold all fifteen ids";
        ids = s.achievementIds;
    }
    void SignIn(bool succeeds) {
        // The answer must be set before the frames below, because the component asks to sign in
        // when it starts.
        rec->gameServices->signInAnswer =
            succeeds ? brindle::SignInStatus::Success : brindle::SignInStatus::Canceled;
        Frames(2);  // Start, then the platform's answer
        // Drops the activation and sign-in calls, so each test compares only what it causes
        // itself.
        rec->calls->Clear();
    }
    std::vector<std::string> Calls() { return CallsOf(*rec->calls, "game_services"); }

    PlayServices* play = nullptr;
    std::map<std::string, std::string> ids;
};

TEST_F(PlayServicesTest, StartActivatesWithItsDebugLogAndSignsInLoggingTheAnswer) {
    Frames(2);
    // The whole list is compared, so activation has to come before signing in and neither may
    // happen twice.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Activate(True)", "Authenticate(True)"}));
    EXPECT_TRUE(play->IsSignedIn());
    EXPECT_TRUE(brindle::Log::Contains("Game services sign-in: Success"));
    // Comparing addresses checks that the component sits in the very scene that outlives scene
    // changes.
    EXPECT_EQ(play->node().scene(), &engine->scenes().dontDestroyOnLoadScene())
        << "kept across scene changes";
}

TEST_F(PlayServicesTest, ThePopulationGoesToTheLeaderboardAndOpensAtMostOneAchievementByWindow) {
    SignIn(true);
    struct Case {
        int32_t population;
        const char* achievement;  // null: none
    };
    // Each goal opens in a window of three values starting at the goal, so a population that jumps
    // past the exact number still counts. For 10 these are 10, 11 and 12, while 9 and 13 open
    // nothing. The rows for 52, 202 and 1002 test the last value of their windows.
    const Case cases[] = {
        {9, nullptr},
        {10, "achievement_population_10"},
        {11, "achievement_population_10"},
        {12, "achievement_population_10"},
        {13, nullptr},
        {49, nullptr},
        {52, "achievement_population_50"},
        {53, nullptr},
        {100, "achievement_population_100"},
        {202, "achievement_population_200"},
        {999, nullptr},
        {1002, "achievement_population_1000"},
        {1003, nullptr},
    };
    for (const Case& c : cases) {
        rec->calls->Clear();
        play->ReportPopulation(c.population);
        // The score goes out for every population, with or without an achievement. For 11 the
        // calls are ReportScore with 11, then ReportProgress with the id of
        // achievement_population_10 and 100.
        std::vector<std::string> expected{"ReportScore(" + play->leaderboardID + ", " +
                                          std::to_string(c.population) + ")"};
        if (c.achievement) expected.push_back("ReportProgress(" + ids.at(c.achievement) + ", 100)");
        EXPECT_EQ(Calls(), expected) << c.population;
    }
}

TEST_F(PlayServicesTest, NotSignedInNothingIsReportedAndNothingFails) {
    SignIn(false);
    brindle::Log::ClearCapture();
    // A population of 11 falls in the window for 10, so the label is logged below even though no
    // report goes out.
    play->ReportPopulation(11);
    play->AddScoreToLeaderBoard(13);
    play->AchievementTopMegaCitiesRanking();
    play->ShowLeaderboard();
    play->ShowAchievements();
    EXPECT_TRUE(Calls().empty()) << "only the sign-in check, never a report or a screen";
    EXPECT_TRUE(brindle::Log::Contains("population 10"));
    EXPECT_TRUE(brindle::Log::Contains("mega cities"));
    // Being signed out is a normal state, so it must not put an error in the log.
    for (auto& e : brindle::Log::Captured()) EXPECT_NE(e.level, brindle::LogLevel::Error) << e.text;
}

// Each unlock call is run on its own, with calls and log cleared first, so a label or id taken
// from a neighbouring achievement can't go unnoticed.
TEST_F(PlayServicesTest, EachAchievementLogsItsLabelAndReportsItsOwnId) {
    SignIn(true);
    struct Case {
        // Wraps the member call so that one loop can run all the achievements. The label is the
        // exact log text, and the id is a key into the settings, not the platform's own id.
        std::function<void(PlayServices&)> unlock;
        const char* label;
        const char* id;
    };
    const Case cases[] = {
        {[](PlayServices& p) { p.AchievementVadezizuzuFilled(); }, "vadezizuzu",
         "achievement_vadezizuzu_filled"},
        {[](PlayServices& p) { p.AchievementFirstHouseBuild(); }, "first house",
         "achievement_first_house_build"},
        {[](PlayServices& p) { p.AchievementFirstGardenBuild(); }, "first garden",
         "achievement_first_garden_build"},
        {[](PlayServices& p) { p.AchievementHouseUpgradedToLevel3(); }, "house level 3",
         "achievement_house_upgraded_to_level_3"},
        {[](PlayServices& p) { p.AchievementGardenUpgradedToLevel3(); }, "garden level 3",
         "achievement_garden_upgraded_to_level_3"},
        {[](PlayServices& p) { p.AchievementSummerBiomeUnlocked(); }, "summer biome",
         "achievement_summer_biome_unlocked"},
        {[](PlayServices& p) { p.AchievementWinterBiomeUnlocked(); }, "winter biome",
         "achievement_winter_biome_unlocked"},
        {[](PlayServices& p) { p.AchievementDesertBiomeUnlocked(); }, "desert biome",
         "achievement_desert_biome_unlocked"},
        {[](PlayServices& p) { p.AchievementFloatingBiomeUnlocked(); }, "floating biome",
         "achievement_floating_biome_unlocked"},
        {[](PlayServices& p) { p.AchievementPopulation10(); }, "population 10", "achievement_population_10"},
        {[](PlayServices& p) { p.AchievementPopulation50(); }, "population 50", "achievement_population_50"},
        {[](PlayServices& p) { p.AchievementPopulation100(); }, "population 100",
         "achievement_population_100"},
        {[](PlayServices& p) { p.AchievementPopulation200(); }, "population 200",
         "achievement_population_200"},
        {[](PlayServices& p) { p.AchievementPopulation1000(); }, "population 1000",
         "achievement_population_1000"},
        {[](PlayServices& p) { p.AchievementTopMegaCitiesRanking(); }, "mega cities",
         "achievement_top_mega_cities_ranking_reached"},
    };
    std::set<std::string> seen;
    for (const Case& c : cases) {
        rec->calls->Clear();
        brindle::Log::ClearCapture();
        c.unlock(*play);
        // Must stop the test on failure, since the next line reads the first entry. It also shows
        // that an unlock logs one line and no more.
        ASSERT_EQ(brindle::Log::Captured().size(), 1u) << c.label;
        EXPECT_EQ(brindle::Log::Captured()[0].text, c.label);
        EXPECT_EQ(Calls(), std::vector<std::string>{"ReportProgress(" + ids.at(c.id) + ", 100)"}) << c.label;
        seen.insert(ids.at(c.id));
    }
    // Duplicate ids would collapse in the set, so fifteen entries from fifteen cases mean that no
    // two achievements share an id in the settings.
    EXPECT_EQ(seen.size(), 15u) << "fifteen different ids";
}

TEST_F(PlayServicesTest, AMissingIdIsSaidAndSkipped) {
    SignIn(true);
    // One id is cleared on the component after sign-in, so the missing id is the only thing that
    // can stop the report.
    play->achievementIds.achievement_population_50.clear();
    play->AchievementPopulation50();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(brindle::Log::Contains("no id is set for achievement_population_50"));
}

TEST_F(PlayServicesTest, ScreensOpenOnlyWhenSignedIn) {
    SignIn(true);
    play->ShowLeaderboard();
    play->ShowAchievements();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowLeaderboardUI()", "ShowAchievementsUI()"}));
}

TEST_F(PlayServicesTest, AuthenticationAndLoadedAchievements) {
    SignIn(true);
    brindle::Log::ClearCapture();
    // The handler is called directly, which lets both outcomes be tried in one run whatever the
    // sign-in answered.
    play->ProcessAuthentication(false);
    EXPECT_TRUE(brindle::Log::Contains("Failed to authenticate"));
    play->ProcessAuthentication(true);
    // The list of achievements comes back after the call, so a frame has to pass before its log
    // lines can be checked.
    Frame();
    EXPECT_TRUE(brindle::Log::Contains("Authenticated, checking achievements"));
    EXPECT_TRUE(brindle::Log::Contains("Error: no achievements found")) << "none reported yet";
    // An empty list logs the error and still goes on to log the count of zero.
    EXPECT_TRUE(brindle::Log::Contains("Got 0 achievements"));
    // These two give the next load something to return, so the count should go from 0 to 2.
    play->AchievementFirstHouseBuild();
    play->AchievementPopulation10();
    Frame();
    play->ProcessAuthentication(true);
    Frame();
    EXPECT_EQ(play->achievements1.size(), 2u);
    EXPECT_TRUE(brindle::Log::Contains("Got 2 achievements"));
}

}  // namespace
