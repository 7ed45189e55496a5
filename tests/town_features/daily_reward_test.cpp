// The daily reward through the real town: due only after a whole day, today's tile always on
// the row, claimed or doubled by an advert outside the tutorial and credited at once during
// it, recorded in the save, and its testers' controls shown only when asked for.
#include <gtest/gtest.h>

#include "side_features_fixture.h"
#include "town_features/daily_reward_ad_double.h"

using namespace features_test;

namespace {

// Plays the daily reward in a running town through its buttons and compares the panel, the tiles,
// the balances and the saved record. A test starts from a record whose last reward lies a chosen
// number of hours back, presses the buttons as a player would, and waits after a press where a
// window has to open or close. Where one test runs several cases, it calls TearDown and SetUp
// itself, so that a case starts from a fresh town and not from the balance the last one left. The
// time text at the end is checked without a town.
class DailyRewardTest : public SideFeaturesTest {
protected:
    bool CanCollect() { return Usable("daily.collect"); }
    // Today's tile collected and claimed as it is.
    void CollectAndClaim() {
        // An ASSERT that fails here leaves this helper but not the test that called it, which goes
        // on to its own checks.
        ASSERT_TRUE(Press("daily.collect"));
        // Collecting opens the window that offers the plain claim or the advert. It needs this
        // time to appear before its button can be pressed.
        Wait(0.6f);
        ASSERT_TRUE(Shows("DailyRewardAdDouble"));
        ASSERT_TRUE(Press("daily.claim"));
        Wait(0.4f);
    }
};

TEST_F(DailyRewardTest, NothingIsDueUntilAWholeDayHasPassed) {
    struct Case {
        double hoursAgo;
        bool due;
    };
    // 23 hours 59 minutes is one minute short, and exactly 24 hours already counts as a day. The
    // two cases pin the limit from both sides.
    for (Case c : {Case{23 + 59.0 / 60, false}, Case{24, true}}) {
        SCOPED_TRACE(c.hoursAgo);
        // The framework has already run SetUp for the first case, so even that one is torn down
        // before its own town is built.
        TearDown();
        SetUp();
        StartWith(Player(c.hoursAgo, 2));
        EXPECT_EQ(daily()->active, c.due) << "offered at start";
        EXPECT_EQ(Shows("DailyReward"), c.due);
        EXPECT_EQ(CanCollect(), c.due);
        if (c.due) {
            ASSERT_NE(daily()->activePanel.get(), nullptr);
            // Two rewards collected so far make today day 3.
            EXPECT_EQ(daily()->activePanel->myDay, 3);
            EXPECT_EQ(daily()->activePanel->look(), Look::Active);
            EXPECT_TRUE(daily()->activePanel->rosette->activeSelf());
            EXPECT_TRUE(gc->blockBottomPanel);
            EXPECT_FALSE(gc->processInput);
        }
    }
}

TEST_F(DailyRewardTest, ThePanelsClockRunsWhileItIsOpenAndMakesTheRewardDue) {
    StartWith(Player(23 + 59.0 / 60, 2));
    ASSERT_FALSE(daily()->active);
    // With nothing due the town does not offer the panel at start, so the test opens it.
    daily()->Show();
    Wait(0.6f);
    ASSERT_TRUE(Shows("DailyReward"));
    EXPECT_FALSE(CanCollect());
    // Tiles count from 0 and days from 1, so in the first row Tile(2) is day 3 and Tile(1) is day
    // 2, the last one collected.
    EXPECT_EQ(Tile(2)->myDay, 3);
    EXPECT_EQ(Tile(2)->look(), Look::NotYetCollected);
    EXPECT_EQ(Tile(1)->look(), Look::Collected);
    // This refers to the label's own text and is no copy, so the check after the wait reads what
    // the label shows by then.
    const std::string& since = daily()->timeSinceLastReward->text;
    // The text runs days:hours:minutes:seconds. Searching backwards from position 0 matches only
    // the beginning, which leaves the seconds out because the waits have moved them.
    EXPECT_EQ(since.rfind("0:23:59:", 0), 0u) << since;
    // A minute later the day is whole.
    Wait(60.0f);
    EXPECT_EQ(since.rfind("1:0:0:", 0), 0u) << since;
    EXPECT_TRUE(CanCollect());
    EXPECT_EQ(Tile(2)->look(), Look::Active);
}

TEST_F(DailyRewardTest, ThreeDaysAwayCollectsTheNextDayNotThreeMore) {
    // 72 hours are three whole days, yet four rewards become five and not seven.
    StartWith(Player(3 * 24, 4));
    ASSERT_TRUE(CanCollect());
    EXPECT_EQ(daily()->days, 5);
    EXPECT_EQ(daily()->activePanel->myDay, 5);
    EXPECT_EQ(daily()->dailyRewardCount->text, "DAY 5");
    // These are days 1 to 4. Day 5 is today's tile, checked above, and Tile(5) is day 6.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(Tile(k)->look(), Look::Collected) << k;
    EXPECT_EQ(Tile(5)->look(), Look::NotYetCollected);
    // The helper waits 0.6 seconds before it claims, which the tolerance of one second below
    // allows for.
    const DateTime claimedAt = DateTime::Now();
    CollectAndClaim();
    EXPECT_EQ(gc->DailyRewardCount(), 5);
    EXPECT_NEAR(gc->LastDailyReward().SecondsSince(claimedAt), 0, 1.0);
    EXPECT_EQ(Events("Claim_daily_reward"), 1);
    EXPECT_FALSE(Shows("DailyReward"));
    EXPECT_FALSE(gc->blockBottomPanel);
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_TRUE(gc->processInput);
}

TEST_F(DailyRewardTest, ClaimingPaysTheRewardAndAWatchedAdvertPaysTwice) {
    struct Case {
        const char* id;
        bool watched;
        float paid;
    };
    for (Case c : {Case{"daily.claim", false, 20}, Case{"daily.double", true, 40}}) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        StartWith(Player(25));
        // A first day of 20 coins, as a town button would open it.
        ASSERT_TRUE(Press("daily.close"));
        Wait(0.4f);
        // A known amount makes the two payments 20 and 2 x 20 = 40, whatever the week's table
        // holds. It is set while the panel is closed, before Show opens it again.
        Tile(0)->reward = 20;
        daily()->Show();
        Wait(0.6f);
        ASSERT_TRUE(CanCollect());
        const float before = gc->CurrentGold();
        const int32_t diamonds = gc->CurrentDiamonds();
        ASSERT_TRUE(Press("daily.collect"));
        Wait(0.6f);
        ASSERT_TRUE(Shows("DailyRewardAdDouble"));
        EXPECT_EQ(gc->CurrentGold(), before) << "nothing is paid before the choice";
        EXPECT_EQ(gc->DailyRewardCount(), 0);
        EXPECT_FALSE(CanCollect()) << "today's tile is not offered again under the window";
        EXPECT_EQ(Tile(0)->look(), Look::Collected);
        ASSERT_TRUE(Press(c.id));
        // The plain claim starts no advert, so this step matters for the doubled case.
        if (AnyAdShowing()) EndAd(c.watched);
        Wait(0.4f);
        EXPECT_EQ(gc->CurrentGold(), before + c.paid);
        EXPECT_EQ(gc->CurrentDiamonds(), diamonds);
        EXPECT_EQ(gc->DailyRewardCount(), 1);
        EXPECT_EQ(SavedRecord().dailyRewardCount, 1);
        EXPECT_FALSE(Shows("DailyRewardAdDouble"));
        EXPECT_FALSE(Shows("DailyReward"));
        // A second press of the hidden window's buttons pays nothing more.
        daily()->doublePanel->Claim();
        // The handlers are called directly because the window is already hidden. Neither may add
        // to the balance or pay a second time.
        daily()->doublePanel->Ad();
        EXPECT_EQ(gc->CurrentGold(), before + c.paid);
    }
}

TEST_F(DailyRewardTest, ASkippedAdvertLeavesThePlainClaim) {
    StartWith(Player(25));
    ASSERT_TRUE(Press("daily.collect"));
    Wait(0.6f);
    const float before = gc->CurrentGold();
    ASSERT_TRUE(Press("daily.double"));
    ASSERT_TRUE(AnyAdShowing());
    // An advert that was not watched to its end pays nothing and counts no day. The window stays
    // open, so the reward can still be claimed.
    EndAd(false);
    EXPECT_EQ(gc->CurrentGold(), before);
    EXPECT_EQ(gc->DailyRewardCount(), 0);
    EXPECT_TRUE(Shows("DailyRewardAdDouble"));
    ASSERT_TRUE(Press("daily.claim"));
    // There is no wait between the press and this check: the claim pays at the press itself.
    EXPECT_EQ(gc->CurrentGold(), before + DailyReward::kWeek[0].amount);
    EXPECT_EQ(gc->DailyRewardCount(), 1);
}

TEST_F(DailyRewardTest, ADiamondDayPaysDiamonds) {
    StartWith(Player(25, 2));
    // Two rewards collected make today day 3, which is index 2 of the week. If the table stopped
    // paying diamonds there, the checks below would no longer test what they are meant to.
    ASSERT_TRUE(DailyReward::kWeek[2].diamonds);
    const int32_t before = gc->CurrentDiamonds();
    const float gold = gc->CurrentGold();
    CollectAndClaim();
    EXPECT_EQ(gc->CurrentDiamonds(), before + DailyReward::kWeek[2].amount);
    EXPECT_EQ(gc->CurrentGold(), gold);
}

TEST_F(DailyRewardTest, DuringTheTutorialTheRewardIsCreditedAtOnceAndEndsTheTutorial) {
    GameData d = Player(25);
    d.tutorialFinished = false;
    d.tutorialStage = 8;
    StartWith(d);
    ASSERT_FALSE(daily()->active) << "not offered at start during the tutorial";
    tutorial()->Ending();
    // The tutorial's last step offers it.
    gc->DailyReward(DateTime::Now());
    tutorial()->BeforeDailyReward();
    Wait(0.6f);
    ASSERT_TRUE(CanCollect());
    const float before = gc->CurrentGold();
    ASSERT_TRUE(Press("daily.collect"));
    // The choice window is skipped here, and the gold is checked with no wait after the press
    // because it is credited within it.
    EXPECT_FALSE(Shows("DailyRewardAdDouble"));
    EXPECT_FALSE(daily()->doublePanel->isOpen());
    EXPECT_EQ(gc->CurrentGold(), before + DailyReward::kWeek[0].amount);
    EXPECT_EQ(gc->DailyRewardCount(), 1);
    EXPECT_EQ(tutorial()->tutorialState, State::Done);
    Wait(0.4f);
    EXPECT_FALSE(Shows("DailyReward"));
    EXPECT_FALSE(gc->blockBottomPanel);
    EXPECT_TRUE(gc->processInput);
}

TEST_F(DailyRewardTest, TodaysTileIsAlwaysOnTheRow) {
    // Days collected so far, across the ends of the rows of seven.
    for (int32_t collected : {0, 5, 6, 7, 8, 13, 14, 15, 20, 21, 27, 28, 99}) {
        SCOPED_TRACE(collected);
        TearDown();
        SetUp();
        StartWith(Player(24, collected));
        // With 6 collected, today is day 7, the last of a row. With 7 collected it is day 8, which
        // has to start a new one.
        const int32_t today = collected + 1;
        ASSERT_NE(daily()->activePanel.get(), nullptr);
        EXPECT_EQ(daily()->activePanel->myDay, today);
        EXPECT_EQ(daily()->activePanel->look(), Look::Active);
        EXPECT_TRUE(CanCollect());
        // Consecutive days, starting a row of seven: every tile before today is collected.
        const int32_t first = Tile(0)->myDay;
        // A row can therefore begin at day 1, 8, 15 and so on, and not in the middle of a week.
        EXPECT_EQ((first - 1) % 7, 0);
        for (size_t k = 0; k < DailyReward::kTiles; ++k) {
            EXPECT_EQ(Tile(k)->myDay, first + static_cast<int32_t>(k));
            const Look want = Tile(k)->myDay < today    ? Look::Collected
                              : Tile(k)->myDay == today ? Look::Active
                                                        : Look::NotYetCollected;
            EXPECT_EQ(Tile(k)->look(), want) << "tile " << k;
        }
        // The tile pays the amount of its place in the week.
        EXPECT_EQ(daily()->reward, DailyReward::kWeek[static_cast<size_t>((today - 1) % 7)].amount);
    }
}

TEST_F(DailyRewardTest, TheCountAndTheTimeSurviveARestart) {
    StartWith(Player(24, 1));
    const DateTime claimedAt = DateTime::Now();
    CollectAndClaim();
    ASSERT_EQ(gc->DailyRewardCount(), 2);
    // The second collection on schedules the reminders.
    EXPECT_EQ(rec->calls->Count("notifications", "Schedule"), 2);
    Restart(3600);
    EXPECT_EQ(gc->DailyRewardCount(), 2);
    EXPECT_NEAR(gc->LastDailyReward().SecondsSince(claimedAt), 0, 1.0);
    EXPECT_FALSE(daily()->active) << "an hour later nothing is due";
    // The time away is in seconds and adds to the earlier hour: 1 + 23 makes the 24 hours that the
    // next reward needs.
    Restart(23 * 3600);
    Wait(0.6f);
    EXPECT_TRUE(daily()->active);
    EXPECT_EQ(daily()->activePanel->myDay, 3);
}

TEST_F(DailyRewardTest, ClosingWithoutCollectingKeepsTheRewardForLater) {
    StartWith(Player(30, 3));
    ASSERT_TRUE(Press("daily.close"));
    Wait(0.4f);
    EXPECT_FALSE(Shows("DailyReward"));
    EXPECT_FALSE(gc->panelIsActive);
    EXPECT_FALSE(gc->blockBottomPanel);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->isBlackPanelActive);
    // Closing leaves the stored count at 3, so day 4 is still the one on offer after the restart.
    EXPECT_EQ(SavedRecord().dailyRewardCount, 3);
    Restart(60);
    Wait(0.6f);
    EXPECT_TRUE(CanCollect());
    EXPECT_EQ(daily()->activePanel->myDay, 4);
}

TEST_F(DailyRewardTest, TheTestersControlsShowOnlyWithDebugToolsAndMoveThePanelsClock) {
    StartWith(Player(1, 2));
    daily()->Show();
    Wait(0.6f);
    EXPECT_FALSE(Visible("daily.add1h"));
    EXPECT_FALSE(Visible("daily.add24h"));
    EXPECT_FALSE(Press("daily.add24h"));

    // The debug setting is handed over when the scenes are registered, so turning it on takes a
    // new town.
    TearDown();
    SetUp();
    StartWith(Player(1, 2), true);
    daily()->Show();
    Wait(0.6f);
    const DateTime last = gc->LastDailyReward();
    ASSERT_TRUE(Visible("daily.add1h"));
    ASSERT_TRUE(Press("daily.add1h"));
    // One hour since the last reward plus the added hour reads as two hours.
    EXPECT_EQ(daily()->timeSinceLastReward->text.rfind("0:2:0:", 0), 0u)
        << daily()->timeSinceLastReward->text;
    EXPECT_FALSE(CanCollect());
    // Another 24 hours bring the panel to about 26, past the whole day.
    ASSERT_TRUE(Press("daily.add24h"));
    Frame();
    EXPECT_TRUE(CanCollect());
    EXPECT_EQ(gc->LastDailyReward(), last) << "only the panel's clock moves";
    EXPECT_EQ(SavedRecord().lastDailyReward, last);
}

TEST(DailyRewardTimeTest, TheTimeSinceIsWrittenWithoutLeadingZeros) {
    EXPECT_EQ(DailyReward::TimeSinceText(0), "0:0:0:0");
    // That is 1 day, 2 hours, 3 minutes and 4.9 seconds. The fraction is cut off and not rounded
    // up to 5.
    EXPECT_EQ(DailyReward::TimeSinceText(86400 + 2 * 3600 + 3 * 60 + 4.9), "1:2:3:4");
    EXPECT_EQ(DailyReward::TimeSinceText(-50), "0:0:0:0") << "a clock set back shows no time";
}

}  // namespace
