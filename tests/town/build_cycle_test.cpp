/*
 * Takes the town's building cycle from payment to finished plot and compares the running town with
 * its saved record at each stage. A garden order sends the truck, whose arrival starts the plot's
 * timer. A house order also waits for the truck, then plays a minigame scene, and the timer starts
 * when that scene hands back. When the timer ends, or an advert skips it, the level, population,
 * saved record and ranking follow. Tests change gc->gameData directly for the live state and read
 * SavedRecord() for what was written, so a town must be started before either is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "build_cycle_fixture.h"
#include "minigames/puzzle_controler.h"
#include "packing/gameplay_state.h"
#include "platform/engine/random.h"
#include "platform/render/sprite_renderer.h"
#include "support/build_puzzle_player.h"
#include "support/packing_play.h"
#include "town/rank_panel.h"
#include "town/top_panel.h"
#include "town/truck.h"

using namespace town_test;
using brindle::DateTime;

namespace {

// The helpers act on whatever the town has loaded, so the order matters: start a town, order a
// build, Deliver, and only then SolveMinigame, because the minigame scene is up only once the
// truck has arrived.
class BuildFlowTest : public BuildCycleTest {
protected:
    // The level indexes the table directly, so level 0 has an entry too. The result equals
    // Population() only while a single plot is built.
    int32_t Citizens(int lvl) const { return assets->economy.citizenAtHouseLvl[static_cast<size_t>(lvl)]; }
    // Lets the delivery truck arrive (it takes a second).
    void Deliver() { Wait(1.1f); }
    // Plays the minigame scene the town has loaded to its end and waits for the town to return:
    // the build puzzle piece by piece, the packing puzzle by its solution.
    void SolveMinigame(int scene) {
        // A failed ASSERT in here leaves only this helper, not the calling test, so callers check
        // duringWork themselves afterwards. The lambda lets the puzzle player advance the town's
        // frames between its moves.
        if (scene == 2) {
            ASSERT_TRUE(brindle::testing::SolveBuildPuzzle(*input, [this] { Frame(); }));
            ASSERT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 8.0f));
            return;
        }
        ASSERT_EQ(scene, 3) << "no player for scene " << scene;
        // The packing level appears some time after its scene is requested, and the solver needs a
        // started level to work on.
        ASSERT_TRUE(WaitUntil([] { return packing_test::StartedPackingLevel() != nullptr; }, 3.0f));
        ASSERT_TRUE(packing_test::SolveRunningPackingLevel());
        ASSERT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, packing_test::kPackingHandBack));
    }
    // A league whose first city has exactly `citizens`: the next citizen passes it.
    static std::vector<GameData::Row> LeagueTopping(int32_t citizens) {
        // Row i holds the city number and citizens - i, floored at 0: for 3 citizens the counts
        // run 3, 2, 1, 0, 0 and so on. The first city only ties with the town, so one more citizen
        // is enough to pass it.
        std::vector<GameData::Row> rows;
        for (int32_t i = 0; i < 10; ++i)
            rows.emplace_back(std::vector<int32_t>{i, std::max(0, citizens - i)});
        return rows;
    }
};

TEST_F(BuildFlowTest, PayingInCoinsSpendsTheBonusAboveTheCapFirst) {
    struct Case {
        const char* what;
        float gold;
        int32_t bonus, cost;
        bool premium;
        float goldAfter;
        int32_t bonusAfter, diamondsAfter;
    };
    // Gold already includes the bonus, so a price above the bonus comes off gold in full: 500 - 50
    // = 450 with the bonus cleared, not 480. A price within the bonus lowers just the bonus at
    // first, 30 - 20 = 10, and gold stays at 500. A diamond price touches neither.
    const Case cases[] = {
        {"the bonus covers it", 500, 30, 20, false, 500, 10, 10},
        {"the bonus is too small", 500, 30, 50, false, 450, 0, 10},
        {"exactly the bonus", 500, 30, 30, false, 500, 0, 10},
        {"no bonus", 500, 0, 50, false, 450, 0, 10},
        {"diamonds", 500, 30, 4, true, 500, 30, 6},
    };
    StartFinishedTown();
    for (const Case& c : cases) {
        gc->gameData.gold = c.gold;
        gc->gameData.bonusGold = c.bonus;
        gc->gameData.diamonds = 10;
        // Read anew for each case, because the check is that paying alone leaves the record as it
        // was. The caller saves later, together with the build it paid for.
        const float savedGold = SavedRecord().gold;
        gc->PayForBuild(c.cost, c.premium);
        EXPECT_FLOAT_EQ(gc->gameData.gold, c.goldAfter) << c.what;
        EXPECT_EQ(gc->gameData.bonusGold, c.bonusAfter) << c.what;
        EXPECT_EQ(gc->gameData.diamonds, c.diamondsAfter) << c.what;
        EXPECT_FLOAT_EQ(SavedRecord().gold, savedGold) << c.what << ": the flow that follows saves";
    }
}

TEST_F(BuildFlowTest, CoinsPastTheCapAreKeptAsBonusAndIncomeStopsAtTheCap) {
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {1, 1};  // some income
    StartTown(d);
    // The cap is asked of the loaded town rather than written as a number, so the cases hold
    // whatever the cap is for these two houses.
    const int32_t cap = gc->MaxGold();
    struct Case {
        const char* what;
        float gold;
        int32_t bonus, add;
        float goldAfter;
        int32_t bonusAfter;
    };
    // Coins are never cut off at the cap: from cap - 10, adding 30 gives cap + 20, and the 20
    // above the cap is also noted as bonus. Adding 10 more raises both, to cap + 30 and 30.
    const Case cases[] = {
        {"room enough", 20, 0, 30, 50, 0},
        {"over the cap", static_cast<float>(cap - 10), 0, 30, static_cast<float>(cap + 20), 20},
        {"already over it", static_cast<float>(cap + 20), 20, 10, static_cast<float>(cap + 30), 30},
    };
    for (const Case& c : cases) {
        gc->gameData.gold = c.gold;
        gc->gameData.bonusGold = c.bonus;
        gc->AddCoins(c.add);
        EXPECT_FLOAT_EQ(gc->gameData.gold, c.goldAfter) << c.what;
        EXPECT_EQ(gc->gameData.bonusGold, c.bonusAfter) << c.what;
        EXPECT_FLOAT_EQ(SavedRecord().gold, c.goldAfter) << c.what << ": saved";
        EXPECT_FLOAT_EQ(gc->topPanel->shownGold, c.goldAfter) << c.what << ": shown at once";
    }
    // Income no longer raises a purse above the cap; spending the bonus brings it down.
    Wait(1.1f);
    EXPECT_FLOAT_EQ(gc->gameData.gold, static_cast<float>(cap + 30));
    // The price of 25 fits within the bonus of 30, so it is the bonus that pays and 5 remains. The
    // wait that follows gives the running town time to bring gold down to match, at cap + 5.
    gc->PayForBuild(25, false);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(gc->gameData.gold, static_cast<float>(cap + 5));

    const int32_t diamonds = gc->gameData.diamonds;
    gc->AddDiamonds(7);
    EXPECT_EQ(SavedRecord().diamonds, diamonds + 7);
    EXPECT_EQ(gc->topPanel->shownDiamonds, diamonds + 7);
}

TEST_F(BuildFlowTest, AGardenIsDeliveredThenBuiltAndCompletesIntoTheRecord) {
    StartFinishedTown();
    HouseSlot* h = Plot(2);
    const int32_t type = 1;
    gc->BuildArea(*h, type);
    EXPECT_TRUE(h->clicked) << "the truck is on its way";
    EXPECT_TRUE(gc->processInput) << "gardens need no puzzle: the town stays usable";
    EXPECT_FALSE(h->duringWork);
    Truck* truck = gc->truck.get();
    EXPECT_TRUE(truck->driving());
    // The truck drives along a line half a unit below the plot's own position, which is how the
    // tests tell which plot it is heading for.
    EXPECT_FLOAT_EQ(truck->transform().position().y, h->transform().position().y - 0.5f);
    Deliver();
    EXPECT_FALSE(h->clicked);
    ASSERT_TRUE(h->duringWork);
    EXPECT_FALSE(h->isHouse);
    EXPECT_EQ(h->time, assets->tables.areaTimes[type]);
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, std::vector<int32_t>{2});
    EXPECT_EQ(At(gc->gameData.houseImgIndexes, 2), type);
    EXPECT_TRUE(SavedRecord().wasBuildingDuringBreak.at(2)) << "the timer is saved as it starts";

    // The time limit is worked out once, before the countdown begins, so it is the full build time
    // plus three seconds of slack.
    ASSERT_TRUE(WaitUntil([&] { return !h->duringWork; }, static_cast<float>(h->time) + 3.0f, kLongFrame));
    EXPECT_EQ(h->level, 1);
    EXPECT_EQ(h->houseSpriteRenderer->sprite, assets->areas.GetSprite(type, 1));
    GameData saved = SavedRecord();
    EXPECT_EQ(At(saved.houseLevels, 2), 1);
    EXPECT_EQ(saved.areasGeneralIndexes, std::vector<int32_t>{2});
    EXPECT_FALSE(saved.wasBuildingDuringBreak.at(2));
    // The town started empty, so this one garden accounts for the whole population.
    EXPECT_EQ(gc->Population(), Citizens(1));
    EXPECT_EQ(gc->topPanel->shownPopulation, Citizens(1));
    EXPECT_EQ(WalkersOf(h), 1) << "a level-1 plot keeps one walker";
    const auto& counted = tasks()->countedTypes();
    EXPECT_NE(std::find(counted.begin(), counted.end(), TaskType::buildArea), counted.end());
}

TEST_F(BuildFlowTest, ADeliveryAlreadyPaidForHappensWhenANewerOneRestartsTheTruck) {
    StartFinishedTown();
    HouseSlot* first = Plot(2);
    HouseSlot* second = Plot(5);
    gc->BuildArea(*first, 0);
    // Half a second is less than the truck's one-second trip, so the first garden is still
    // undelivered when the second is ordered.
    Wait(0.5f);
    ASSERT_TRUE(first->clicked);
    // The one truck serves all plots. Restarting it must first carry out the pending delivery, or
    // the first garden would be paid for and never built.
    gc->BuildArea(*second, 2);
    EXPECT_FALSE(first->clicked) << "the first garden is delivered at once";
    EXPECT_TRUE(first->duringWork);
    EXPECT_TRUE(second->clicked);
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, std::vector<int32_t>{2});
    Truck* truck = gc->truck.get();
    EXPECT_FLOAT_EQ(truck->transform().position().y, second->transform().position().y - 0.5f)
        << "the truck starts over toward the newer plot";
    Deliver();
    EXPECT_TRUE(second->duringWork);
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(At(gc->gameData.houseImgIndexes, 5), 2);
    // After delivering, the truck drives on and needs this extra time to leave the screen. It
    // stops at the mirror image of its starting x.
    Wait(1.6f);
    EXPECT_FALSE(truck->driving());
    EXPECT_FLOAT_EQ(truck->transform().localPosition().x, -truck->startingX) << "off the other side";
}

TEST_F(BuildFlowTest, AHouseIsBuiltThroughItsPuzzleAndUpgradedThroughThePackingOne) {
    StartFinishedTown();
    HouseSlot* h = Plot(0);
    const int32_t type = 1;
    gc->BuildHouse(*h, type);
    EXPECT_FALSE(gc->processInput) << "nothing else is tapped while the house is on its way";
    // A tap on another plot must not get through while processInput is off. The tutorial's clicked
    // flag is where an accepted tap would show.
    gc->ProcessHouseClick(*Plot(1));
    EXPECT_FALSE(tutorial()->clicked) << "the tap was refused";
    Deliver();
    ASSERT_TRUE(gc->minigameRunning());
    EXPECT_EQ(gc->minigameScene(), 2);
    ASSERT_TRUE(WaitUntil([] { return brindle::FindObjectOfType<PuzzleControler>() != nullptr; }, 3.0f));
    auto* puzzle = brindle::FindObjectOfType<PuzzleControler>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->spriteIndex, type);
    SolveMinigame(2);
    ASSERT_TRUE(h->duringWork) << "the timer starts when the puzzle hands back";
    EXPECT_TRUE(h->isHouse);
    EXPECT_EQ(h->time, assets->tables.housesTimes[type]);
    EXPECT_TRUE(gc->processInput);
    EXPECT_FALSE(gc->panelIsActive);
    // Skips the rest of the timer: the house is at level 1 as soon as the call returns, with no
    // waiting.
    h->Ad();
    ASSERT_EQ(h->level, 1);
    EXPECT_EQ(At(SavedRecord().houseImgIndexes, 0), type);

    // The upgrade plays packing level 0 first and moves the counter on.
    ASSERT_EQ(gc->gameData.upgradeMiniGameLvl, 0);
    gc->UpgradeHouse(*h, type);
    Deliver();
    ASSERT_EQ(gc->minigameScene(), 3);
    ASSERT_TRUE(WaitUntil([] { return packing_test::StartedPackingLevel() != nullptr; }, 3.0f));
    Packing::GameplayState* packing = packing_test::StartedPackingLevel();
    ASSERT_NE(packing, nullptr);
    EXPECT_EQ(packing->spawnedLevel()->Guid(), assets->packingLevels->gameLevels[0]->Guid());
    // The counter has moved on while the puzzle is still being played, so it counts levels
    // started, not levels solved.
    EXPECT_EQ(gc->gameData.upgradeMiniGameLvl, 1);
    SolveMinigame(3);
    ASSERT_TRUE(h->duringWork);
    EXPECT_EQ(h->level, 1) << "the plot keeps its level until the timer ends";
    // An upgrade takes longer than the first build: the build used the type's entry alone, and
    // here the entry at index 2 is added to it.
    EXPECT_EQ(h->time, assets->tables.housesTimes[2] + 1 * assets->tables.housesTimes[type]);
    ASSERT_TRUE(WaitUntil([&] { return !h->duringWork; }, static_cast<float>(h->time) + 3.0f, kLongFrame));
    EXPECT_EQ(h->level, 2);
    GameData saved = SavedRecord();
    EXPECT_EQ(At(saved.houseLevels, 0), 2);
    EXPECT_EQ(saved.upgradeMiniGameLvl, 1);
    // Both scenes count, the build puzzle and the packing one.
    EXPECT_EQ(saved.miniGamesPlayed, 2);
    EXPECT_EQ(gc->Population(), Citizens(2));
}

TEST_F(BuildFlowTest, AStoredPackingLevelOutsideTheListIsWrappedIntoTheLevelsTheCounterDrawsFrom) {
    struct Case {
        int32_t stored, played;
    };
    // Within the list a stored value plays itself, 12 included. Outside it, the value wraps into
    // the 14 levels from 5 to 18, and a result of 12 becomes 13. So 20 gives (20 - 5) mod 14 + 5 =
    // 6, and 26 gives 12, hence 13. Negatives need a remainder that is not negative: -1 - 5 = -6,
    // which counts as 8 and gives 13.
    for (const Case& c :
         {Case{0, 0}, Case{11, 11}, Case{12, 12}, Case{19, 19}, Case{20, 6}, Case{5 + 14 * 3, 5},
          Case{18 + 14, 18}, Case{12 + 14, 13}, Case{-1, 13}, Case{-9, 5}, Case{2147483647, 15}})
        EXPECT_EQ(GameControler::PackingLevelIndex(c.stored, 20), c.played) << c.stored;
    // A longer list plays its own entries, and wraps what lies past it the same way.
    EXPECT_EQ(GameControler::PackingLevelIndex(22, 25), 22);
    // Past a list of 25 the range is still 5 to 18: (30 - 5) mod 14 = 11, plus 5 is 16.
    EXPECT_EQ(GameControler::PackingLevelIndex(30, 25), 16);
}

TEST_F(BuildFlowTest, AnUpgradeWithACounterFromElsewherePlaysALevelAndMovesOn) {
    GameData d = Finished(DateTime::Now());
    d.houseLevels = {1};
    d.houseImgIndexes = {0};
    d.upgradeMiniGameLvl = 500;
    d.gold = 300;
    StartTown(d);
    HouseSlot* h = Plot(0);
    gc->UpgradeHouse(*h, 0);
    Deliver();
    ASSERT_TRUE(WaitUntil([] { return packing_test::StartedPackingLevel() != nullptr; }, 3.0f));
    const auto& levels = assets->packingLevels->gameLevels;
    EXPECT_EQ(packing_test::StartedPackingLevel()->spawnedLevel()->Guid(),
              levels[static_cast<size_t>(GameControler::PackingLevelIndex(500, levels.size()))]->Guid());
    // Only the lookup wraps the value; the stored counter does not. In a list too short for 500,
    // level (500 - 5) mod 14 + 5 = 10 is played, yet the counter goes to 501.
    EXPECT_EQ(gc->gameData.upgradeMiniGameLvl, 501) << "the counter moves on as the rule says";
    SolveMinigame(3);
    EXPECT_TRUE(h->duringWork);
}

TEST_F(BuildFlowTest, PackingLevelsRunThroughElevenThenThirteenToNineteenThenRandomlyWithoutTwelve) {
    StartFinishedTown();
    std::vector<int32_t> played;
    // Nineteen steps cover 0 to 11 and 13 to 19, which is 12 + 7 levels. The last step leaves 19
    // and switches to random choice, which aboveFive records.
    for (int i = 0; i < 19; ++i) {
        played.push_back(gc->gameData.upgradeMiniGameLvl);
        gc->UpgradeMiniGameLevel();
    }
    std::vector<int32_t> expected;
    for (int32_t l = 0; l <= 19; ++l)
        if (l != 12) expected.push_back(l);
    EXPECT_EQ(played, std::vector<int32_t>(expected.begin(), expected.begin() + 19));
    EXPECT_TRUE(gc->gameData.aboveFive);
    // The fixed seed makes the draws the same on every run. With 600 draws over 13 levels, an even
    // spread gives about 46 each, so a level that never turns up points to the rule and not to
    // chance.
    brindle::Random::Seed(3);
    std::set<int32_t> later;
    for (int i = 0; i < 600; ++i) {
        gc->UpgradeMiniGameLevel();
        later.insert(gc->gameData.upgradeMiniGameLvl);
    }
    EXPECT_EQ(*later.begin(), 5);
    EXPECT_EQ(*later.rbegin(), 18);
    EXPECT_EQ(later.count(12), 0u);
    EXPECT_EQ(later.size(), 13u) << "every level from 5 to 18 but 12";
}

TEST_F(BuildFlowTest, DemolishingAGardenUpgradedTwiceLeavesItsIndexNowhere) {
    GameData d = Finished(DateTime::Now());
    d.areasGeneralIndexes = {9};
    // Plot 9 is a bystander: a level-1 garden whose list entry and citizens must outlast the
    // demolition of plot 4.
    d.houseLevels = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    d.houseImgIndexes = std::vector<int32_t>(10, 0);
    d.biomesUnlocked = 2;
    StartTown(d);
    HouseSlot* h = Plot(4);
    for (int lvl = 1; lvl <= 3; ++lvl) {
        // The same call builds and upgrades a garden. The first round adds plot 4 to the list, and
        // the next two must not add it again.
        gc->BuildArea(*h, 2);
        Deliver();
        ASSERT_TRUE(h->duringWork);
        h->Ad();
        ASSERT_EQ(h->level, lvl);
    }
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, (std::vector<int32_t>{9, 4}))
        << "listed once however often built";
    const int32_t cityLevel = gc->gameData.cityLvl;
    // A damaged record may list it twice: every occurrence goes.
    gc->gameData.areasGeneralIndexes.push_back(4);
    gc->DestroyBuilding(*h);
    EXPECT_EQ(h->level, 3) << "the truck brings the demolition";
    Deliver();
    EXPECT_EQ(h->level, 0);
    EXPECT_EQ(gc->gameData.areasGeneralIndexes, std::vector<int32_t>{9});
    EXPECT_EQ(StoredLevel(4), 0);
    EXPECT_EQ(At(gc->gameData.houseImgIndexes, 4), 0);
    EXPECT_EQ(WalkersOf(h), 0);
    EXPECT_EQ(h->houseSpriteRenderer->sprite, assets->areas.GetSprite(0, 0)) << "the parcel again";
    GameData saved = SavedRecord();
    EXPECT_EQ(saved.areasGeneralIndexes, std::vector<int32_t>{9});
    EXPECT_EQ(At(saved.houseLevels, 4), 0);
    EXPECT_EQ(gc->Population(), Citizens(1));
    EXPECT_EQ(gc->gameData.cityLvl, cityLevel) << "the city level never falls";
}

TEST_F(BuildFlowTest, ASpecialBuildingIsRecordedAtOnceAndCompletesAfterItsAnimation) {
    StartFinishedTown();
    SpecialHouseSlot* s = Special(1);
    // The remainder keeps the image index between 4 and 9, whichever biome the plot belongs to.
    const int32_t index = s->biomeIndex % 6 + 4;
    const int32_t population = gc->Population();
    gc->CompleteSpecialHouseBuild(*s, index);
    EXPECT_TRUE(s->build);
    EXPECT_TRUE(s->animating());
    EXPECT_EQ(SavedRecord().specialBuildings->at(1), index) << "paid for, so saved before the animation ends";
    EXPECT_TRUE(s->buildAnimations[0]->activeSelf());
    // The two waits bracket the animation's length: still running at 2.9 seconds, over by 3.4. The
    // population is compared only after that.
    Wait(2.9f);
    EXPECT_TRUE(s->animating());
    Wait(0.5f);
    EXPECT_FALSE(s->animating());
    EXPECT_EQ(gc->Population(), population + 6);
    EXPECT_EQ(gc->topPanel->shownPopulation, population + 6);
    EXPECT_GE(gc->gameData.lastBuildingYPosition, s->transform().position().y);
    EXPECT_FALSE(s->buildAnimations[0]->activeSelf());
    // A built special plot takes no more taps and leaves the input on.
    gc->ProcessSpecialHouseClick(*s);
    EXPECT_TRUE(gc->processInput);
    // After a restart it stands built.
    Restart();
    EXPECT_TRUE(Special(1)->build);
    EXPECT_EQ(Special(1)->specialHouseSprite->sprite, assets->houses.GetSprite(*Special(1)->biome, index, 1));
}

TEST_F(BuildFlowTest, ATimerRestartedByASetUpEndsWithTheSameStepsAsTheFlowThatStartedIt) {
    // An upgrade always ends this way: the town is set up again when the packing puzzle hands
    // back, just after the upgrade's timer started. Builds do when the app closes meanwhile.
    enum class Start { PackingUpgrade, HouseBuildThenRestart, GardenUpgradeThenRestart };
    struct Case {
        const char* what;
        Start start;
        bool garden;
        int32_t levelBefore;
        const char* event;
    };
    const Case cases[] = {
        {"a house upgraded through the packing puzzle", Start::PackingUpgrade, false, 1, "Upgrade_building"},
        {"a house build resumed after a restart", Start::HouseBuildThenRestart, false, 0, "Build_house"},
        {"a garden upgrade resumed after a restart", Start::GardenUpgradeThenRestart, true, 1,
         "Upgrade_garden"},
    };
    for (const Case& c : cases) {
        // Each case needs its own town and an empty event log, since events are counted below.
        // Ending on SetUp keeps the pair balanced, because the framework calls TearDown once more
        // after the test.
        TearDown();
        SetUp();
        GameData d = Finished(DateTime::Now());
        d.vadezizuzuTutorialOpened = true;
        d.houseLevels = {c.levelBefore};
        d.houseImgIndexes = {0};
        if (c.garden) d.areasGeneralIndexes = {0};
        // The first city gets exactly the citizens the town has before the build, so the extra
        // level is what passes it.
        d.rankRows = LeagueTopping(Citizens(c.levelBefore));
        d.playerPos = 2;
        StartTown(d);
        Wait(1.0f);  // the start-up's ranking check finds the town level with the first city
        ASSERT_EQ(gc->rankPanel->leagueState(), RankPanel::League::Playing) << c.what;

        switch (c.start) {
            case Start::PackingUpgrade:
                gc->UpgradeHouse(*Plot(0), 0);
                Deliver();
                SolveMinigame(3);
                break;
            case Start::HouseBuildThenRestart:
                // Goes straight to the step that starts the timer, without truck or puzzle, so the
                // restart finds a house under construction.
                gc->CompleteHouseBuild(*Plot(0), 0);
                Restart(5);
                break;
            case Start::GardenUpgradeThenRestart:
                gc->BuildArea(*Plot(0), 0);
                Deliver();
                Restart(5);
                break;
        }
        // Looked up after the switch so that the plot comes from the town now running, as two of
        // the starts restart it.
        HouseSlot* h = Plot(0);
        ASSERT_TRUE(h->duringWork) << c.what;
        ASSERT_TRUE(WaitUntil([&] { return !h->duringWork; }, static_cast<float>(h->time) + 3.0f, kLongFrame))
            << c.what;
        EXPECT_EQ(h->level, c.levelBefore + 1) << c.what;
        EXPECT_EQ(At(SavedRecord().houseLevels, 0), c.levelBefore + 1) << c.what;
        const auto events = rec->analytics->eventNames();
        // Exactly one event: a resumed timer must neither lose the report nor send it twice.
        EXPECT_EQ(std::count(events.begin(), events.end(), c.event), 1) << c.what;
        EXPECT_EQ(gc->rankPanel->leagueState(), RankPanel::League::RewardOffered)
            << c.what << ": the new citizens passed the first city";
    }
}

}  // namespace
