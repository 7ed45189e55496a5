// No task needs an advert: every task the shipped table deals, at every stage, is finished by
// what a player does with coins alone, through the town's own offers, while no advert can be
// shown (offline, or none loaded).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "minigames/puzzle_controler.h"
#include "packing/gameplay_state.h"
#include "platform/sdk/ad_simulation.h"
#include "support/build_puzzle_player.h"
#include "support/packing_play.h"
#include "tasks_fixture.h"
#include "town_features/task_collection.h"

using namespace tasks_test;
using brindle::DateTime;

namespace {

class TasksWithoutAdvertsTest : public TasksTest {
protected:
    // Plots of the town: a house at level 1 and one at level 2, a garden at level 1 and one at
    // level 2, then empty plots. 18 citizens.
    static constexpr int kHouse1 = 0, kHouse2 = 1, kGarden1 = 2, kGarden2 = 3, kEmptyHouse = 4,
                         kEmptyGarden = 5;
    static constexpr int32_t kPopulationGoal = 20;

    // The row under test waits for one more of its kind; the other two are done and collected.
    GameData TownWaitingFor(T type) const {
        const int32_t goal = type == T::population ? kPopulationGoal : 1;
        GameData d =
            WithTasks({StoredTask{type, goal, 0, 0}, {T::buildHouse, 1, 1, 1}, {T::buildArea, 1, 1, 1}});
        d.vadezizuzuTutorialOpened = true;
        d.houseLevels = {1, 2, 1, 2, 0, 0};
        d.houseImgIndexes = {0, 0, 0, 0, 0, 0};
        d.areasGeneralIndexes = {kGarden1, kGarden2};
        d.cityLvl = d.rewardedCityLvl = assets->economy.GetLevel(18);
        // Coins enough for anything, held above the cap; diamonds for the speed-ups.
        d.bonusGold = 5000;
        d.gold = static_cast<float>(assets->economy.GetBankMoneyCaps(d.cityLvl) + d.bonusGold);
        d.diamonds = 200;
        return d;
    }

    void TapPlot(int g) {
        gc->ProcessHouseClick(*Plot(g));
        Wait(0.4f);
    }
    // The build puzzle piece by piece, the packing puzzle by its solution.
    void Solve(int scene) {
        if (scene == 2) {
            ASSERT_TRUE(brindle::testing::SolveBuildPuzzle(*input, [this] { Frame(); }));
            ASSERT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, 8.0f));
            return;
        }
        ASSERT_EQ(scene, 3) << "no player for scene " << scene;
        ASSERT_TRUE(WaitUntil([] { return packing_test::StartedPackingLevel() != nullptr; }, 4.0f));
        ASSERT_TRUE(packing_test::SolveRunningPackingLevel());
        ASSERT_TRUE(WaitUntil([&] { return !gc->minigameRunning(); }, packing_test::kPackingHandBack));
    }
    // The plot's running build is finished at once with diamonds, through its speed-up panel.
    void FinishWithDiamonds(int g) {
        ASSERT_TRUE(Plot(g)->duringWork);
        TapPlot(g);
        ASSERT_TRUE(Press("speedup.diamonds"));
        Wait(0.5f);
        ASSERT_FALSE(Plot(g)->duringWork);
    }

    // What a player does, with coins, to move a row of that type on.
    void BuildHouse() {
        TapPlot(kEmptyHouse);
        ASSERT_TRUE(Press("build.house.0"));
        Wait(1.2f);  // the truck
        Solve(2);
        FinishWithDiamonds(kEmptyHouse);
    }
    void BuildGarden() {
        TapPlot(kEmptyGarden);
        ASSERT_TRUE(Press("build.gardens"));
        ASSERT_TRUE(Press("build.area.0"));
        Wait(1.2f);
        FinishWithDiamonds(kEmptyGarden);
    }
    void UpgradeHouse(int g) {
        TapPlot(g);
        ASSERT_TRUE(Press("upgrade.buy"));
        Wait(1.2f);
        Solve(3);
        FinishWithDiamonds(g);
    }
    void UpgradeGarden(int g) {
        TapPlot(g);
        ASSERT_TRUE(Press("upgrade.buy"));
        Wait(1.2f);
        FinishWithDiamonds(g);
    }
    void PlayWithCoins(T type) {
        switch (type) {
            case T::buildHouse:
            case T::buildPremiumHouse:
                return BuildHouse();
            case T::buildArea:
            case T::buildPremiumArea:
            case T::population:
                return BuildGarden();
            case T::upgradeHouse2:
            case T::upgradeAnything2:
                return UpgradeHouse(kHouse1);
            case T::upgradeHouse3:
            case T::upgradeAnything3:
                return UpgradeHouse(kHouse2);
            case T::upgradeArea2:
                return UpgradeGarden(kGarden1);
            case T::upgradeArea3:
                return UpgradeGarden(kGarden2);
        }
        FAIL() << "no way without adverts is known for " << TaskTypeName(type);
    }
};

TEST_F(TasksWithoutAdvertsTest, EveryShippedTaskIsFinishedWithCoinsWhileNoAdvertCanBeShown) {
    std::string error;
    auto shipped = TaskCollection::Load(TaskCollection::DefaultPath(), error);
    ASSERT_TRUE(shipped) << error;
    // Each type once, with the stages that deal it (level 5 stands for every later stage).
    std::map<T, std::set<int32_t>> stages;
    for (int32_t level = 1; level <= 5; ++level)
        for (const Task& t : shipped->LevelList(level)) stages[t.type].insert(level);
    ASSERT_TRUE(stages.count(T::buildPremiumArea)) << "the third stage's garden is checked here";

    for (const auto& [type, levels] : stages) {
        std::string where = std::string(TaskTypeName(type)) + " (stage";
        for (int32_t l : levels) where += " " + std::to_string(l);
        where += ")";
        SCOPED_TRACE(where);
        TearDown();
        SetUp();
        sdk->SetAdAvailability(brindle::AdAvailability::Unavailable);
        StartWith(TownWaitingFor(type));
        ASSERT_FALSE(Row(0)->completed);
        PlayWithCoins(type);
        EXPECT_TRUE(Row(0)->completed);
        EXPECT_GE(Stored(0)[1], Stored(0)[0]) << "its progress is stored at its goal";
        EXPECT_EQ(rec->calls->Count("mediation", "ShowRewardedAd") + rec->calls->Count("vendor_ads", "Show"),
                  0)
            << "no advert was shown";
    }
}

}  // namespace
