// What the town promises around a pause, its start-up and its income tick, each checked where
// a plausible change to the code would break it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text.h"
#include "town/house_slot.h"
#include "town_scene_fixture.h"

using namespace town_test;
using brindle::DateTime;

namespace {

class GuardsTest : public TownSceneTest {
protected:
    // Plots 0..2 of the first biome: cheapest houses at level 2, 1 and 1. Plot 0 has upgraded
    // for `elapsed0` seconds (100 in all), plot 1 for `elapsed1` (55 in all).
    GameData Upgrading(double elapsed0, double elapsed1) {
        GameData d = Finished(DateTime::Now());
        d.houseLevels = {2, 1, 1};
        d.houseImgIndexes = {0, 0, 0};
        d.buildingTimes[0] = DateTime::Now().AddSeconds(-elapsed0);
        d.wasBuildingDuringBreak[0] = true;
        d.buildingTimes[1] = DateTime::Now().AddSeconds(-elapsed1);
        d.wasBuildingDuringBreak[1] = true;
        return d;
    }
    static bool Badge(HouseSlot* h) { return h->alertCanvas->activeSelf(); }
    static std::string Timer(HouseSlot* h) { return h->timerTxt->text; }
};

TEST_F(GuardsTest, FocusAfterAPauseSetsTheTimersByTheWallClock) {
    ASSERT_EQ(assets->tables.housesTimes[3] + 2 * assets->tables.housesTimes[0], 100);
    ASSERT_EQ(assets->tables.housesTimes[2] + assets->tables.housesTimes[0], 55);
    WriteSave(Upgrading(10, 20));
    LoadTown();
    HouseSlot *p0 = Plot(0), *p1 = Plot(1);
    ASSERT_TRUE(p0->duringWork);
    ASSERT_TRUE(p1->duringWork);
    EXPECT_EQ(Timer(p0), HouseSlot::FormatTime(90));

    // A minute in the background: no frame runs, only the wall clock moves.
    engine->SendPause(true);
    clock->Advance(60);
    engine->SendFocus(true);

    // Plot 0 counts down from what is left by the clock, at once.
    EXPECT_TRUE(p0->duringWork);
    EXPECT_EQ(p0->counter, 30);
    EXPECT_EQ(Timer(p0), HouseSlot::FormatTime(30));
    EXPECT_EQ(p0->time, 100) << "the bar keeps the whole length";
    EXPECT_FALSE(Badge(p0)) << "no upgrade badge while it builds";
    // Plot 1 ran out while away: it has risen, shows its upgrade badge and is saved so.
    EXPECT_FALSE(p1->duringWork);
    EXPECT_EQ(p1->level, 2);
    EXPECT_FALSE(p1->speedUpCanvas->activeSelf());
    EXPECT_TRUE(Badge(p1));
    EXPECT_EQ(gc->gameData.houseLevels[1], 2);
    EXPECT_EQ(SavedRecord().houseLevels[1], 2);
    EXPECT_FALSE(SavedRecord().wasBuildingDuringBreak.at(1));
    EXPECT_FALSE(gc->isPause);

    // From there on the countdown goes on by the second.
    for (int i = 0; i < 3; ++i) Frame(1.0f);
    EXPECT_EQ(p0->counter, 27);
}

TEST_F(GuardsTest, FocusAfterAPauseShowsTheUpgradeBadgesAtOnce) {
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {1, 2, 3};
    d.houseImgIndexes = {0, 0, 0};
    WriteSave(d);
    LoadTown();
    // Paused before the first tick of the town has set its badges.
    engine->SendPause(true);
    clock->Advance(60);
    engine->SendFocus(true);
    EXPECT_TRUE(Badge(Plot(0)));
    EXPECT_TRUE(Badge(Plot(1)));
    EXPECT_FALSE(Badge(Plot(2))) << "nothing above the last level";
}

TEST_F(GuardsTest, FocusWhileAnAdvertPlaysLeavesTheTimersAsTheyRun) {
    WriteSave(Upgrading(10, 20));
    LoadTown();
    HouseSlot* p1 = Plot(1);
    engine->SendPause(true);
    clock->Advance(60);
    gc->adIsPlaying = true;  // the advert's own pause: the town stays as it was
    engine->SendFocus(true);
    EXPECT_TRUE(p1->duringWork);
    EXPECT_EQ(p1->level, 1);
    EXPECT_TRUE(gc->isPause);
}

TEST_F(GuardsTest, StartUpSwitchesDebugAdvertsOffWhateverTheRecordSays) {
    for (bool finished : {true, false}) {
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        if (!finished) {
            d.tutorialFinished = false;
            d.tutorialStage = 4;  // a returning player in the middle of the tutorial
        }
        d.debug = true;
        WriteSave(d);
        LoadTown();
        EXPECT_FALSE(gc->gameData.debug) << (finished ? "free play" : "tutorial");
        EXPECT_FALSE(gc->DebugAdsOff());
        EXPECT_FALSE(SavedRecord().debug) << "and saved so";
    }
}

TEST_F(GuardsTest, TheIncomeTickFillsThePartUnderTheCapAndKeepsTheBonusOnce) {
    struct Case {
        const char* what;
        float underCap;  // `gold` holds this plus the bonus
        int32_t bonus;
        // Whether the naive "clamp(gold + income, 0, cap) + bonus" gives the same result.
        bool naiveAgrees;
    };
    // The cap of the record below (city level 1, no bank) is far above a tick's income.
    const Case cases[] = {
        {"half full, with a bonus", 100, 30, false},
        {"almost full, a bonus larger than the room", -1, 500, false},
        {"full, with a bonus", -2, 30, true},
        {"no bonus", 100, 0, true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.houseLevels = {1, 1, 2};
        WriteSave(d);
        LoadTown();
        const float cap = static_cast<float>(gc->MaxGold());
        const float income =
            static_cast<float>(gc->Population()) / 60.0f * assets->economy.moneyPerMinutePerCitizen;
        ASSERT_GT(income, 0.5f);
        ASSERT_GT(cap, 10 * income);
        const float under = c.underCap == -1 ? cap - 2 * income : c.underCap == -2 ? cap : c.underCap;
        gc->gameData.gold = under + static_cast<float>(c.bonus);
        gc->gameData.bonusGold = c.bonus;

        Frame(1.0f);  // one tick

        const float expected = std::min(cap, under + income) + static_cast<float>(c.bonus);
        const float naive = std::clamp(under + c.bonus + income, 0.0f, cap) + static_cast<float>(c.bonus);
        EXPECT_NEAR(gc->gameData.gold, expected, 0.01f) << c.what;
        EXPECT_EQ(std::abs(naive - expected) < 0.01f, c.naiveAgrees)
            << c.what << ": the case tells them apart";
        EXPECT_EQ(gc->gameData.bonusGold, c.bonus) << c.what;
        EXPECT_NEAR(gc->CurrentGold(), expected, 0.01f) << c.what << ": as the top panel shows it";
    }
}

TEST_F(GuardsTest, OfflineIncomeKeepsTheBonusOnceToo) {
    GameData d = Finished(DateTime::Now().AddSeconds(-60));
    d.houseLevels = {1, 1, 2};
    d.gold = 130;  // 100 under the cap and a bonus of 30
    d.bonusGold = 30;
    WriteSave(d);
    LoadTown();
    const float minute = static_cast<float>(gc->Population()) * assets->economy.moneyPerMinutePerCitizen;
    ASSERT_LT(100 + minute, static_cast<float>(gc->MaxGold()));
    EXPECT_NEAR(gc->gameData.gold, 130 + minute, 0.1f) << "the naive sum gives 30 more";
}

}  // namespace
