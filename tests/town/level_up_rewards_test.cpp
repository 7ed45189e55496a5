// The city level's rewards: each level above the last one rewarded is offered once and paid
// once, whatever raised it and however often the app closes before the claim.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "build_cycle_fixture.h"
#include "platform/storage/atomic_file.h"
#include "town/panels/level_up_panel.h"
#include "town/popup_manager.h"

using namespace town_test;
using brindle::DateTime;

namespace {

class LevelUpRewardsTest : public BuildCycleTest {
protected:
    int32_t Reward(int32_t level) const { return assets->economy.GetlevelupRewards(level); }
    // A town past its tutorial whose plots hold `houses` (levels by general index).
    GameData Town(std::vector<int32_t> houses) {
        GameData d = Finished(DateTime::Now());
        d.vadezizuzuTutorialOpened = true;  // the encyclopedia's introduction would take the next tap
        d.houseImgIndexes.assign(houses.size(), 0);
        d.houseLevels = std::move(houses);
        return d;
    }
    int32_t ShownLevel() {
        LevelUpPanel* p = gc->popupManager->Panel<LevelUpPanel>(gc->popupManager->levelupPanel);
        return p && Shows("LevelUpPanel") ? p->level() : 0;
    }
    // Claims every level-up panel that opens within `seconds`; the levels claimed, in order.
    std::vector<int32_t> ClaimAll(float seconds = 3.0f) {
        std::vector<int32_t> claimed;
        while (WaitUntil([&] { return ShownLevel() != 0; }, seconds)) {
            claimed.push_back(ShownLevel());
            EXPECT_TRUE(Press("levelup.claim"));
            Wait(0.5f);
        }
        return claimed;
    }
};

TEST_F(LevelUpRewardsTest, ARewardLeftUnclaimedWhenTheAppClosesIsOfferedAtTheNextStartAndPaidOnce) {
    StartTown(Town({2, 1}));  // one house short of city level 2
    const int32_t diamonds = gc->gameData.diamonds;
    HouseSlot* h = Plot(2);
    gc->CompleteHouseBuild(*h, 0);
    h->Ad();
    ASSERT_EQ(gc->Level(), 2);
    ASSERT_TRUE(WaitUntil([&] { return ShownLevel() == 2; }, 2.0f));
    EXPECT_EQ(SavedRecord().cityLvl, 2) << "the level itself is saved with the build";

    // Closed with the panel still open: the reward is owed.
    Restart();
    EXPECT_EQ(gc->gameData.rewardedCityLvl, 1);
    EXPECT_EQ(ClaimAll(), std::vector<int32_t>{2}) << "offered again at start";
    EXPECT_EQ(gc->gameData.diamonds, diamonds + Reward(2));
    EXPECT_EQ(SavedRecord().diamonds, diamonds + Reward(2));
    EXPECT_EQ(SavedRecord().rewardedCityLvl, 2);
    EXPECT_TRUE(gc->processInput);

    Restart();
    EXPECT_EQ(ClaimAll(), std::vector<int32_t>{}) << "claimed once, never offered again";
    EXPECT_EQ(gc->gameData.diamonds, diamonds + Reward(2));
}

TEST_F(LevelUpRewardsTest, ALandmarkThatLiftsTheCityLevelPaysItsReward) {
    StartTown(Town({2}));  // six citizens; the landmark's six make city level 2
    const int32_t diamonds = gc->gameData.diamonds;
    SpecialHouseSlot* s = Special(1);
    gc->CompleteSpecialHouseBuild(*s, s->biomeIndex % 6 + 4);
    // The income tick shows the new level while the scaffolding still stands.
    Wait(2.0f);
    ASSERT_TRUE(s->animating());
    ASSERT_EQ(gc->gameData.cityLvl, 2);
    ASSERT_TRUE(WaitUntil([&] { return !s->animating(); }, 2.0f));
    EXPECT_EQ(ClaimAll(), std::vector<int32_t>{2});
    EXPECT_EQ(gc->gameData.diamonds, diamonds + Reward(2));
    EXPECT_EQ(SavedRecord().rewardedCityLvl, 2);
}

TEST_F(LevelUpRewardsTest, ATownClosedDuringItsLandmarksAnimationIsOfferedTheRewardAtStart) {
    StartTown(Town({2}));
    const int32_t diamonds = gc->gameData.diamonds;
    SpecialHouseSlot* s = Special(1);
    gc->CompleteSpecialHouseBuild(*s, s->biomeIndex % 6 + 4);
    Wait(1.5f);
    Restart();
    EXPECT_EQ(ClaimAll(), std::vector<int32_t>{2});
    EXPECT_EQ(gc->gameData.diamonds, diamonds + Reward(2));
}

TEST_F(LevelUpRewardsTest, EveryLevelAboveTheLastOneRewardedIsOfferedInOrder) {
    struct Case {
        const char* what;
        int32_t rewarded;  // 0: the record predates the field
        std::vector<int32_t> offered;
    };
    const Case cases[] = {
        {"two levels owed", 2, {3, 4}},
        {"all rewarded", 4, {}},
        {"a record from before rewards were kept starts at its level", 0, {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameData d = Town({3, 3, 3, 3, 3});  // 50 citizens: city level 4
        d.cityLvl = 4;
        d.rewardedCityLvl = c.rewarded;
        nlohmann::json stored = GameDataToJson(d);
        if (c.rewarded == 0) stored.erase("rewardedCityLvl");
        auto written = brindle::AtomicFile::Write(brindle::PersistentData::Combine("BrindleSave.bsv"),
                                                  nlohmann::json::to_cbor(stored));
        ASSERT_TRUE(written.ok) << written.error;
        LoadTown();
        ASSERT_EQ(gc->Level(), 4) << c.what;
        const int32_t diamonds = gc->gameData.diamonds;
        const std::vector<int32_t> offered = ClaimAll();
        EXPECT_EQ(offered, c.offered) << c.what;
        int32_t paid = 0;
        for (int32_t l : c.offered) paid += Reward(l);
        EXPECT_EQ(gc->gameData.diamonds, diamonds + paid) << c.what;
        EXPECT_EQ(SavedRecord().rewardedCityLvl, 4) << c.what;
    }
}

}  // namespace
