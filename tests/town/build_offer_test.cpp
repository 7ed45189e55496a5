/*
 * Drives a town through taps and panel buttons and checks which offer opens, what is paid and what
 * ends up in the saved record. A test starts a town from a prepared record, brings a plot into the
 * wanted state through gc, then taps it and compares the visible panels with the expected ones.
 * gc->processInput is the shared signal: false is expected while an offer is open, true once the
 * town is free again. Tests that loop over cases rebuild the fixture in each round, so no state of
 * one case reaches the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "build_cycle_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "support/build_puzzle_player.h"
#include "town/panels/town_panel.h"
#include "town/popup_manager.h"
#include "town/top_panel.h"
#include "town/truck.h"

using namespace town_test;
using brindle::DateTime;
using State = Tutorial::TutorialState;

namespace {

class BuildOfferTest : public BuildCycleTest {
protected:
    // The table is indexed by the level itself with no shift, so Citizens(1) reads entry 1. The
    // level must not be negative, because the cast would turn it into a huge index.
    int32_t Citizens(int lvl) const { return assets->economy.citizenAtHouseLvl[static_cast<size_t>(lvl)]; }
    // Matches the whole panel name. A misspelt name would make every EXPECT_FALSE(Shows(...)) pass
    // without testing anything, so a name used that way should also appear in a positive check.
    bool Shows(const std::string& panel) {
        auto v = TownPanel::VisiblePanels();
        return std::find(v.begin(), v.end(), panel) != v.end();
    }
    // Used in failure messages only, to tell which panels were open instead of the expected one.
    std::string Popups() {
        std::string out;
        for (auto& p : TownPanel::VisiblePanels()) out += p + " ";
        return out;
    }
    // Taps the plot as a player does and lets its offer grow in.
    void TapPlot(int g) {
        gc->ProcessHouseClick(*Plot(g));
        // The offer needs a moment before it is checked or its buttons are pressed. Later timings
        // in these tests count this 0.4 s as part of the tap.
        Wait(0.4f);
    }
};

TEST_F(BuildOfferTest, ATapOpensTheOfferTheTutorialAndThePlotAllow) {
    struct Case {
        State tutorial;
        int plot;
        int32_t level;
        bool garden, building, deliveryOnItsWay;
        const char* opens;  // empty: nothing opens and the town keeps its input
    };
    const Case cases[] = {
        // Free play, by level.
        {State::Done, 0, 0, false, false, false, "BuildPanel"},
        {State::Done, 0, 0, false, true, false, "SpeedUpPanel"},
        {State::Done, 0, 1, false, false, false, "UpgradePanelNew"},
        {State::Done, 0, 2, true, false, false, "UpgradePanelNew"},
        {State::Done, 0, 1, true, true, false, "SpeedUpPanel"},
        {State::Done, 0, 3, false, false, false, "MaxLevelPanel"},
        {State::Done, 0, 3, true, false, false, "MaxLevelPanel"},
        {State::Done, 9, 0, false, false, false, ""},  // the second biome is not open
        {State::Done, 0, 1, true, false, true, ""},    // its garden is on the truck
        {State::Done, 0, 0, true, false, true, ""},
        // The tutorial lets one plot through at a time.
        {State::Start, 0, 0, false, false, false, ""},
        {State::StartBuildHouse, 0, 0, false, false, false, "BuildPanel"},
        {State::StartBuildHouse, 1, 0, false, false, false, ""},
        {State::SelectHouse, 0, 0, false, false, false, ""},
        {State::SpeedUp, 0, 0, false, true, false, "SpeedUpPanel"},
        {State::SpeedUp, 0, 0, false, false, false, ""},
        {State::SpeedUp, 1, 0, false, true, false, ""},
        {State::OpenTasks, 0, 1, false, false, false, ""},
        {State::AfterTask, 0, 1, false, false, false, "UpgradePanelNew"},
        {State::AfterTask, 1, 1, false, false, false, ""},
        {State::UpgradeHouse, 0, 1, false, true, false, "SpeedUpPanel"},
        {State::UpgradeHouse, 0, 2, false, false, false, ""},
        {State::StartBuildGarden, 1, 0, false, false, false, "BuildPanel"},
        {State::StartBuildGarden, 0, 2, false, false, false, ""},
        {State::SelectGarden, 1, 0, true, true, false, "SpeedUpPanel"},
        {State::SelectGarden, 0, 2, false, true, false, ""},
        {State::UnlockBiome, 1, 1, true, false, false, ""},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp and TearDown once around the whole test, so the loop ends the
        // current fixture and makes a new one for each case. The first round discards the fixture
        // made before the loop, and the last one is left for the framework to end.
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.houseLevels = {0, 0};
        d.houseImgIndexes = {0, 0};
        // Plot 9 lies outside the two-entry vector. Its level 0 is written to entry 0 here, and
        // the next line lengthens the vector to ten entries, so that index 9 exists and holds 0.
        d.houseLevels[static_cast<size_t>(c.plot == 9 ? 0 : c.plot)] = c.level;
        if (c.plot == 9) d.houseLevels.resize(10, 0);
        // A plot is a garden when its index is in this list, whatever its level. That lets a case
        // have a garden at level 0, as in the SelectGarden row for plot 1.
        if (c.garden) d.areasGeneralIndexes = {c.plot};
        StartTown(d);
        HouseSlot* h = Plot(c.plot);
        if (c.building) {
            if (c.garden) {
                // A garden comes by truck and its timer starts on arrival, hence the wait of 1.1
                // s. CompleteHouseBuild in the other branch starts the timer within the call and
                // needs no wait.
                gc->BuildArea(*h, 0);
                Wait(1.1f);
            } else {
                gc->CompleteHouseBuild(*h, 0);
            }
            // Guards the setup: without a running timer a SpeedUpPanel row would test the wrong
            // situation. A failed ASSERT leaves the whole test, so the remaining cases are not
            // run.
            ASSERT_TRUE(h->duringWork);
        }
        // No wait follows, so the tap below comes while the truck is still on its way and the
        // plot's timer has not started.
        if (c.deliveryOnItsWay) gc->BuildArea(*h, 0);
        // Set after the town has started and the builds are under way, so those steps run in free
        // play and only the tap meets the tutorial state of the case.
        tutorial()->tutorialState = c.tutorial;
        const std::string what = std::string(TutorialStateName(c.tutorial)) + ", plot " +
                                 std::to_string(c.plot) + ", level " + std::to_string(c.level) +
                                 (c.garden ? " garden" : " house") + (c.building ? ", building" : "") +
                                 (c.deliveryOnItsWay ? ", on the truck" : "");
        TapPlot(c.plot);
        // An empty string ends at its first character, so this is false for the rows in which
        // nothing may open.
        if (*c.opens) {
            EXPECT_TRUE(Shows(c.opens)) << what << " shows: " << Popups();
            EXPECT_FALSE(gc->processInput) << what;
        } else {
            // Asks for no popup at all, which is stricter than the absence of one named panel.
            EXPECT_FALSE(TownPanel::AnyPopupOpen()) << what << " shows: " << Popups();
            EXPECT_TRUE(gc->processInput) << what;
        }
    }
}

TEST_F(BuildOfferTest, EveryTapOnAnEmptyPlotCountsWhileTheEncyclopediaHoldsThreeHouses) {
    for (int32_t houses : {3, 2}) {
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.houseLevels = {0, 1};
        d.houseImgIndexes = {0, 0};
        StartTown(d);
        // Three is the count at which taps are reported; two is the neighbouring value that must
        // report nothing.
        encyclopedia()->numOfHouses = houses;
        for (int tap = 0; tap < 2; ++tap) {
            TapPlot(0);
            ASSERT_TRUE(Shows("BuildPanel"));
            // The offer has to be closed first, since an open offer takes the input away from the
            // town and the second tap would not count.
            ASSERT_TRUE(Press("build.close"));
            Wait(0.4f);
        }
        TapPlot(1);  // a built plot is not counted
        ASSERT_TRUE(Shows("UpgradePanelNew"));
        auto events = rec->analytics->eventNames();
        // With three houses, two taps on empty plot 0 and one on built plot 1 must give 2 events.
        // With two houses the same taps give 0, which also shows that no events carry over from
        // the first round.
        EXPECT_EQ(std::count(events.begin(), events.end(), "Tutorial_17"), houses == 3 ? 2 : 0) << houses;
    }
}

TEST_F(BuildOfferTest, TheFirstBuildingAfterTheTutorialIntroducesTheEncyclopediaThenTheTownGoesOn) {
    StartFinishedTown();
    // The introduction is shown once, so the test is meaningful only if the record says it has not
    // been opened yet.
    ASSERT_FALSE(gc->VadezizuzuTutorialOpened());
    gc->BuildArea(*Plot(0), 0);
    Wait(1.1f);
    Plot(0)->Ad();
    EXPECT_EQ(tutorial()->tutorialState, State::Vadezizuzu);
    TapPlot(1);
    EXPECT_FALSE(TownPanel::AnyPopupOpen()) << "the guide points at the encyclopedia first";
    ASSERT_TRUE(Press("bottom.encyclopedia"));
    EXPECT_EQ(tutorial()->tutorialState, State::AfterVadezizuzu);
    // A tap anywhere ends the introduction for good.
    brindle::InputEvent down;
    down.type = brindle::InputEvent::Type::PointerDown;
    down.position = {540, 960};
    input->Push(down);
    // Press and release go into separate frames, so the game sees a pointer held down before it is
    // lifted. The release is copied from the press and therefore has the same position.
    Frame();
    brindle::InputEvent up = down;
    up.type = brindle::InputEvent::Type::PointerUp;
    input->Push(up);
    Wait(0.5f);
    EXPECT_EQ(tutorial()->tutorialState, State::Done);
    EXPECT_TRUE(SavedRecord().vadezizuzuTutorialOpened);
    EXPECT_TRUE(Shows("Vadezizuzu")) << "the album the guide opened stays until it is closed";
    ASSERT_TRUE(Press("album.close"));
    Wait(0.2f);
    TapPlot(1);
    EXPECT_TRUE(Shows("BuildPanel")) << Popups();
}

TEST_F(BuildOfferTest, ATypeTooDearOpensTheGiftAndStartsNothing) {
    StartFinishedTown();
    // One coin below the price is the largest purse that must still be refused. The index 3 here
    // has to match the button build.house.3 pressed below.
    gc->gameData.gold = static_cast<float>(assets->tables.housesPrices[3] - 1);
    TapPlot(0);
    ASSERT_TRUE(Shows("BuildPanel"));
    ASSERT_TRUE(Press("build.house.3"));
    Wait(0.4f);
    EXPECT_TRUE(Shows("GiftPanel")) << Popups();
    EXPECT_FALSE(gc->truck->driving());
    EXPECT_FLOAT_EQ(gc->gameData.gold, static_cast<float>(assets->tables.housesPrices[3] - 1));
    EXPECT_FALSE(gc->minigameRunning());
    // Checked at once and again after two seconds, because a puzzle that starts with a delay would
    // slip past the first check.
    Wait(2.0f);
    EXPECT_FALSE(gc->minigameRunning()) << "no puzzle follows";
    EXPECT_EQ(StoredLevel(0), 0);
}

TEST_F(BuildOfferTest, AGardenChosenOnItsOfferIsPaidDeliveredBuiltAndRecorded) {
    GameData d = Finished(DateTime::Now());
    const float cap = static_cast<float>(assets->economy.GetBankMoneyCaps(1));
    // gold is the total and includes the bonus, so 100 is added to both. A price of 30, for
    // instance, would leave a bonus of 70 and gold at cap + 70, with the capped part still full.
    d.gold = cap + 100;  // a full purse and 100 above it
    d.bonusGold = 100;
    // Otherwise the first building finished after the tutorial would bring up the introduction.
    d.vadezizuzuTutorialOpened = true;
    StartTown(d);
    const int32_t type = 1;
    const int32_t price = assets->tables.areaPrices[type];
    TapPlot(2);
    ASSERT_TRUE(Press("build.gardens"));
    ASSERT_TRUE(Press("build.area.1"));
    // The price goes as soon as the type is chosen, while the truck is only setting off. The timer
    // does not start until the delivery arrives.
    EXPECT_EQ(gc->gameData.bonusGold, 100 - price) << "paid from the bonus first";
    EXPECT_TRUE(Plot(2)->clicked);
    EXPECT_TRUE(gc->truck->driving());
    Wait(1.2f);
    HouseSlot* h = Plot(2);
    ASSERT_TRUE(h->duringWork);
    EXPECT_FLOAT_EQ(gc->gameData.gold, cap + 100 - price) << "the purse under the cap is untouched";
    EXPECT_TRUE(gc->processInput) << "the town is usable while a garden is built";
    EXPECT_EQ(SavedRecord().bonusGold, 100 - price) << "saved with the timer";
    EXPECT_TRUE(h->speedUpCanvas->activeSelf());
    // The limit is the timer's own length plus three seconds of slack. Long frames keep the number
    // of simulated frames small.
    ASSERT_TRUE(WaitUntil([&] { return !h->duringWork; }, static_cast<float>(h->time) + 3.0f, kLongFrame));
    EXPECT_EQ(h->level, 1);
    EXPECT_FALSE(h->isHouse);
    EXPECT_EQ(h->houseSpriteRenderer->sprite, assets->areas.GetSprite(type, 1));
    EXPECT_EQ(WalkersOf(h), 1) << "its citizen moves in";
    // The town has no other building, so its whole population is that of this one level 1 garden.
    EXPECT_EQ(gc->Population(), Citizens(1));
    EXPECT_EQ(gc->topPanel->shownPopulation, Citizens(1));
    GameData saved = SavedRecord();
    EXPECT_EQ(At(saved.houseLevels, 2), 1);
    EXPECT_EQ(At(saved.houseImgIndexes, 2), type);
    EXPECT_EQ(saved.areasGeneralIndexes, std::vector<int32_t>{2});
    // The running mark must be cleared in the saved record too, or the next start would take the
    // finished garden for one still being built.
    EXPECT_FALSE(saved.wasBuildingDuringBreak.at(2));
}

TEST_F(BuildOfferTest, AnAdvertFinishesATimerOnlyWhenWatched) {
    for (bool watched : {true, false}) {
        TearDown();
        SetUp();
        StartFinishedTown();
        // An advert must have loaded before the video button can show it, so the simulated loading
        // time passes first.
        Wait(sdk->adSimulation().loadSeconds + 0.2f);
        HouseSlot* h = Plot(0);
        gc->CompleteHouseBuild(*h, 0);
        // Read after the timer has started and before the offer opens, so any change found later
        // comes from the advert.
        const int32_t diamonds = gc->gameData.diamonds;
        TapPlot(0);
        ASSERT_TRUE(Shows("SpeedUpPanel"));
        EXPECT_FALSE(h->speedUpAlertCanvas->activeSelf()) << "the badge hides under its offer";
        ASSERT_TRUE(Press("speedup.video"));
        ASSERT_TRUE(AnyAdShowing());
        EndAd(watched);
        Wait(0.4f);
        EXPECT_FALSE(TownPanel::AnyPopupOpen()) << "the offer closes either way";
        EXPECT_EQ(gc->gameData.diamonds, diamonds) << "an advert costs no diamonds";
        if (watched) {
            EXPECT_FALSE(h->duringWork);
            EXPECT_EQ(h->level, 1);
            EXPECT_EQ(StoredLevel(0), 1);
        } else {
            EXPECT_TRUE(h->duringWork) << "skipped: no reward";
            EXPECT_EQ(h->level, 0);
            EXPECT_FALSE(h->speedUpAlertCanvas->activeSelf()) << "the badge waits for the next tap";
            EXPECT_TRUE(gc->processInput);
        }
    }
}

TEST_F(BuildOfferTest, DiamondsFinishATimerThroughItsOfferOrOpenTheGift) {
    for (int32_t short_ : {0, 1}) {
        TearDown();
        SetUp();
        StartFinishedTown();
        HouseSlot* h = Plot(0);
        gc->CompleteHouseBuild(*h, 0);
        // The cost is set when the timer starts, so the purse can only be filled after
        // CompleteHouseBuild. The rounds hold exactly the cost and one diamond less.
        gc->gameData.diamonds = h->cost - short_;
        TapPlot(0);
        ASSERT_TRUE(Press("speedup.diamonds"));
        Wait(0.4f);
        if (short_ == 0) {
            EXPECT_EQ(h->level, 1);
            EXPECT_EQ(gc->gameData.diamonds, 0) << "exactly the cost leaves none";
        } else {
            EXPECT_TRUE(h->duringWork);
            // The purse still holds what it was given, so a refused payment takes nothing, not
            // even a part.
            EXPECT_EQ(gc->gameData.diamonds, h->cost - 1);
            EXPECT_TRUE(Shows("GiftPanel")) << Popups();
        }
    }
}

TEST_F(BuildOfferTest, TheLevelUpOpensASecondLaterWaitsForOtherPanelsAndPaysOnce) {
    for (bool otherPanel : {false, true}) {
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.vadezizuzuTutorialOpened = true;  // the encyclopedia's introduction would take the next tap
        d.houseLevels = {2, 1};             // short of city level 2 by one house
        d.houseImgIndexes = {0, 0};
        StartTown(d);
        ASSERT_EQ(gc->gameData.cityLvl, 1);
        ASSERT_EQ(gc->Level(), 1);
        const int32_t reward = assets->economy.GetlevelupRewards(2);
        const int32_t diamonds = gc->gameData.diamonds;
        const char* what = otherPanel ? "behind another panel" : "alone";

        HouseSlot* h = Plot(2);
        gc->CompleteHouseBuild(*h, 0);
        h->Ad();
        ASSERT_EQ(gc->Level(), 2);
        // Together with the half-second limit below, this pins the panel's opening to between 0.9
        // and 1.4 s after the build ended.
        Wait(0.9f);
        EXPECT_FALSE(Shows("LevelUpPanel")) << what << ": not before a second";
        if (otherPanel) {
            // Another offer opens meanwhile: the level-up waits behind it.
            TapPlot(3);
            // The tap falls 0.9 s after the build, just before the level-up is due, so BuildPanel
            // is already open when its second is over.
            ASSERT_TRUE(Shows("BuildPanel"));
            Wait(1.5f);
            EXPECT_FALSE(Shows("LevelUpPanel")) << Popups();
            ASSERT_TRUE(Press("build.close"));
            ASSERT_TRUE(WaitUntil([&] { return Shows("LevelUpPanel"); }, 2.0f)) << Popups();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return Shows("LevelUpPanel"); }, 0.5f)) << Popups();
        }
        EXPECT_FALSE(gc->processInput) << what;

        ASSERT_TRUE(Press("levelup.claim"));
        Wait(0.5f);
        EXPECT_FALSE(Shows("LevelUpPanel")) << what;
        EXPECT_EQ(gc->gameData.diamonds, diamonds + reward) << what;
        // Press fails when its button cannot be found, so the reward cannot be collected a second
        // time.
        EXPECT_FALSE(Press("levelup.claim")) << what << ": the claim is gone with its panel";
        // A later build in the same level announces nothing more.
        HouseSlot* other = Plot(4);
        gc->CompleteHouseBuild(*other, 0);
        other->Ad();
        ASSERT_EQ(gc->Level(), 2);
        // Well beyond the one-second delay, so a second announcement would have had time to open.
        Wait(2.5f);
        EXPECT_FALSE(Shows("LevelUpPanel")) << what;
        EXPECT_EQ(gc->gameData.diamonds, diamonds + reward) << what << ": paid once";
        EXPECT_EQ(SavedRecord().diamonds, diamonds + reward) << what;
        EXPECT_EQ(gc->gameData.cityLvl, 2) << what;
        EXPECT_TRUE(gc->processInput) << what;
    }
}

TEST_F(BuildOfferTest, TheSpecialPlotOffersItsBiomesLandmarkAndBuildsItThroughThePuzzle) {
    GameData d = Finished(DateTime::Now());
    // 500 coins for the landmark are more than the purse of a first-level town holds.
    d.bonusGold = 600;
    // As gold includes the bonus, the purse is filled to its cap with 600 on top. Paying 500 then
    // leaves a bonus of 100.
    d.gold = static_cast<float>(assets->economy.GetBankMoneyCaps(1) + d.bonusGold);
    d.vadezizuzuTutorialOpened = true;
    StartTown(d);
    SpecialHouseSlot* s = Special(1);
    gc->ProcessSpecialHouseClick(*s);
    Wait(0.4f);
    ASSERT_TRUE(Shows("SpecialHousePanel")) << Popups();
    ASSERT_TRUE(Press("special.build"));
    EXPECT_EQ(gc->gameData.bonusGold, 100) << "the price comes from the bonus first";
    // The solver feeds pointer input and calls the lambda to let the game run a frame between its
    // moves.
    ASSERT_TRUE(brindle::testing::SolveBuildPuzzle(*input, [this] { Frame(); }));
    ASSERT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 8.0f));
    EXPECT_TRUE(s->build);
    // The landmark is stored under key 1 with the value 1 % 6 + 4 = 1 + 4 = 5.
    EXPECT_EQ(SavedRecord().specialBuildings->at(1), 1 % 6 + 4);
    // The population is read only after the landmark's animation has ended.
    ASSERT_TRUE(WaitUntil([&] { return !s->animating(); }, 4.0f));
    EXPECT_EQ(gc->Population(), 6);
    // Once built, its plot takes no more taps.
    gc->ProcessSpecialHouseClick(*s);
    Wait(0.4f);
    EXPECT_FALSE(TownPanel::AnyPopupOpen()) << Popups();
    EXPECT_TRUE(gc->processInput);
}

}  // namespace
