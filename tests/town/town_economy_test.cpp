// The town's economy on its own: a record, the shipped designer data and no engine at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "town/game_data.h"
#include "town/town_assets.h"
#include "town/town_economy.h"

namespace {

using brindle::DateTime;

// Gives each test a fresh record at city level 1, the shipped assets and an economy working on
// both. The economy is built while assets is still null and data is blank, so the tests depend on
// it seeing what SetUp assigns to those members afterwards.
class TownEconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(brindle::Engine::TryCurrent(), nullptr) << "the economy is tested without an engine";
        std::string error;
        assets = TownAssets::Load(TownAssets::DefaultFolder(), error);
        ASSERT_TRUE(assets) << error;
        data = GameData::Fresh(assets->economy);
        data.cityLvl = 1;  // shipped caps: 350 coins at level 1, 600 at level 2
        // Empties the captured log so that a later Log::Contains can't match a line written by an
        // earlier test.
        brindle::Log::ClearCapture();
    }
    // Plots at these levels; shipped citizens by level 0..3: 0, 3, 6, 10.
    void Plots(std::vector<int32_t> levels) { data.houseLevels = std::move(levels); }

    std::shared_ptr<const TownAssets> assets;
    GameData data;
    // Declared last because members are built in order, and the economy needs data and assets to
    // exist already.
    TownEconomy economy{data, assets};
};

// One Tick stands for one second of income, so 60 ticks at 0.5 coins take 100 to 130. From 340 the
// cap of 350 is reached after 20 ticks and the other 40 add nothing. In the last purse with
// citizens, 500 less the bonus of 150 is exactly 350, so there is no room to fill.
TEST_F(TownEconomyTest, TheIncomeTickFillsThePurseUnderTheCapAndKeepsTheBonus) {
    struct Case {
        const char* what;
        float gold;
        int32_t bonus;
        std::vector<int32_t> plots;
        int ticks;
        float expected;
    };
    // Six citizens earn 6 / 60 * 5 = 0.5 coins a second.
    const Case cases[] = {
        {"a purse under the cap fills", 100, 0, {1, 1}, 60, 130},
        {"never above the cap", 340, 0, {1, 1}, 60, 350},
        // 300 coins, 100 of them bonus: 200 under the cap, which the tick fills. Clamping the
        // whole purse and adding the bonus back would read min(310, 350) + 100 = 410.
        {"the bonus is not counted twice", 300, 100, {1, 1}, 20, 310},
        {"a full purse keeps its bonus", 500, 150, {1, 1}, 60, 500},
        {"no citizens, no income", 100, 0, {0, 0}, 60, 100},
    };
    // All cases share one record, so each sets gold, bonus and plots again before ticking.
    for (const Case& c : cases) {
        data.gold = c.gold;
        data.bonusGold = c.bonus;
        Plots(c.plots);
        for (int i = 0; i < c.ticks; ++i) economy.Tick();
        EXPECT_FLOAT_EQ(data.gold, c.expected) << c.what;
        EXPECT_EQ(data.bonusGold, c.bonus) << c.what;
    }
}

// The current time is passed in, so the result doesn't depend on the machine's clock. Five minutes
// at 30 coins pay 150. The hour after that starts from those 150 and would add 1800, but stops at
// the cap of 350. A save time in the future gives a negative span, which must leave the 10 coins
// untouched.
TEST_F(TownEconomyTest, OfflineIncomePaysTheMinutesSinceTheLastSaveAndNothingForAClockSetBack) {
    const DateTime now = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    Plots({1, 1});  // 6 citizens: 30 coins a minute
    data.gold = 0;
    data.lastSaveTime = now.AddSeconds(-5 * 60);
    economy.PayOffline(now);
    EXPECT_FLOAT_EQ(data.gold, 150);
    data.lastSaveTime = now.AddSeconds(-60 * 60);
    economy.PayOffline(now);
    EXPECT_FLOAT_EQ(data.gold, 350) << "capped";
    data.gold = 10;
    data.lastSaveTime = now.AddSeconds(3600);
    economy.PayOffline(now);
    EXPECT_FLOAT_EQ(data.gold, 10) << "a clock set back takes nothing and pays nothing";
}

// The gold field includes the bonus, so a cost has to be taken from the two without charging it
// twice. A cost of 80 against 400 with a bonus of 50 leaves 320 and no bonus. Against a bonus of
// 100 it leaves a bonus of 20, with gold still at 450 until a tick.
TEST_F(TownEconomyTest, CoinsSpendTheBonusFirstAndDiamondsAreTheirOwn) {
    struct Case {
        float gold;
        int32_t bonus, cost;
        float goldAfter;
        int32_t bonusAfter;
    };
    const Case cases[] = {
        {200, 0, 80, 120, 0},     // no bonus: the purse pays
        {400, 50, 80, 320, 0},    // more than the bonus: the purse pays, the bonus is gone
        {450, 100, 80, 450, 20},  // within the bonus: the bonus pays, the purse settles at the next tick
    };
    for (const Case& c : cases) {
        data.gold = c.gold;
        data.bonusGold = c.bonus;
        economy.Pay(c.cost, false);
        EXPECT_FLOAT_EQ(data.gold, c.goldAfter) << c.gold << " / " << c.bonus << " - " << c.cost;
        EXPECT_EQ(data.bonusGold, c.bonusAfter) << c.gold << " / " << c.bonus << " - " << c.cost;
    }
    // A full purse (350) and 100 above it: what the player owns once paid from the bonus, and
    // what the next tick shows.
    data.gold = 450;
    data.bonusGold = 100;
    economy.Pay(80, false);
    // CurrentGold already gives the settled sum, the cap of 350 plus the remaining bonus of 20,
    // while data.gold still reads 450.
    EXPECT_FLOAT_EQ(economy.CurrentGold(), 370);
    // Without citizens the tick earns nothing, so the change in gold comes only from settling the
    // purse.
    Plots({0});
    economy.Tick();
    EXPECT_FLOAT_EQ(data.gold, 370);
    data.diamonds = 12;
    economy.Pay(5, true);
    EXPECT_EQ(data.diamonds, 7);
    EXPECT_FLOAT_EQ(data.gold, 370) << "diamonds leave the coins alone";
}

// Of the 30 coins, 10 fill the purse from 340 to 350 and 20 become bonus, while gold holds the
// total of 370. With the purse full, the next 5 go wholly to the bonus.
TEST_F(TownEconomyTest, CoinsPastTheCapAreKeptAsBonus) {
    data.gold = 340;
    data.bonusGold = 0;
    economy.AddCoins(30);
    EXPECT_EQ(data.bonusGold, 20);
    EXPECT_FLOAT_EQ(data.gold, 370);
    EXPECT_FLOAT_EQ(economy.CurrentGold(), 370);
    economy.AddCoins(5);
    EXPECT_EQ(data.bonusGold, 25);
    EXPECT_FLOAT_EQ(economy.CurrentGold(), 375);
    economy.AddDiamonds(4);
    EXPECT_EQ(data.diamonds, assets->economy.startingPremium + 4);
}

// Five level 2 houses hold 5 * 6 = 30 citizens, which passes the threshold of 25 but not 45, hence
// level 3. RaiseCityLevel also stores the level, and the caps of 900 and 1200 checked after it
// belong to levels 3 and 4.
TEST_F(TownEconomyTest, TheCityLevelRisesWithThePopulationAndNeverFalls) {
    Plots({2, 2, 2, 2, 2});  // 30 citizens: level 3 (thresholds 0, 10, 25, 45...)
    EXPECT_EQ(economy.Population(), 30);
    EXPECT_EQ(economy.Level(), 3);
    EXPECT_EQ(economy.RaiseCityLevel(), 3);
    EXPECT_EQ(economy.MaxGold(), 900);
    EXPECT_EQ(economy.NextMaxGold(), 1200);
    // Only 3 citizens remain, which would be level 1 by the thresholds alone, so the 3 returned
    // here is the stored level.
    Plots({1});
    EXPECT_EQ(economy.RaiseCityLevel(), 3) << "a building destroyed lowers no level";
    EXPECT_EQ(economy.ReachedLevel(), 3);
    EXPECT_EQ(economy.PopulationOfHouse(3), 10);
    EXPECT_EQ(economy.PopulationOfHouse(4), 0) << "outside the table";
    EXPECT_EQ(economy.UpgradeCost(1), 80);
    EXPECT_EQ(economy.UpgradeCost(-1), 0) << "entry 0, never charged";
    EXPECT_EQ(economy.UpgradeCost(3), 0) << "past the table";
}

TEST_F(TownEconomyTest, TheBankSellsItsPricedLevelsAndEachRaisesTheCap) {
    data.diamonds = 15;
    TownEconomy::BankOffer offer = economy.NextBankLevel();
    EXPECT_TRUE(offer.priced);
    EXPECT_EQ(offer.cost, 10);
    EXPECT_EQ(offer.gain, 150);  // the cap table's rise from level 0 (200) to 1 (350)
    EXPECT_TRUE(offer.affordable);
    ASSERT_TRUE(economy.UpgradeBank());
    EXPECT_EQ(data.bankLvl, 1);
    EXPECT_EQ(data.diamonds, 5);
    // The bank's gain is added to the cap of the city level, 350 at level 1, and doesn't replace
    // it.
    EXPECT_EQ(economy.MaxGold(), 350 + 150);

    offer = economy.NextBankLevel();
    EXPECT_EQ(offer.cost, 20);
    EXPECT_FALSE(offer.affordable);
    // The next level costs 20 and only 5 diamonds are left, so the purchase must change neither
    // the bank level nor the diamonds, and must log the refusal.
    EXPECT_FALSE(economy.UpgradeBank());
    EXPECT_EQ(data.bankLvl, 1);
    EXPECT_EQ(data.diamonds, 5);
    EXPECT_TRUE(brindle::Log::Contains("GameControler: the bank cannot rise from level 1 with 5 diamonds"));

    data.bankLvl = 5;  // past the last priced level
    data.diamonds = 1000;
    offer = economy.NextBankLevel();
    EXPECT_FALSE(offer.priced);
    EXPECT_EQ(offer.gain, 0);
    EXPECT_FALSE(economy.UpgradeBank()) << "nothing left to sell, rather than a free upgrade";
    EXPECT_EQ(data.diamonds, 1000);
}

// ClaimLevelReward pays the amount it is given and records the highest level rewarded so far, so
// claims arriving out of order can't move the record back from 2 to 1.
TEST_F(TownEconomyTest, EachLevelsRewardIsClaimedOnce) {
    data.rewardedCityLvl = 1;
    data.diamonds = 0;
    EXPECT_EQ(economy.LevelReward(2), 5);
    economy.ClaimLevelReward(2, 5);
    EXPECT_EQ(data.diamonds, 5);
    EXPECT_EQ(data.rewardedCityLvl, 2);
    economy.ClaimLevelReward(1, 3);
    EXPECT_EQ(data.rewardedCityLvl, 2) << "a late claim of a lower level keeps the highest";
}

// With null assets the queries fall back to 0, or to 1 for the city level, even though two level 3
// plots would hold 20 citizens with the shipped tables. The cap also reads 0, yet Tick and
// PayOffline must leave the 50 coins alone and not cut them down to it.
TEST(TownEconomyWithoutData, ReadsNothingAndPaysNothing) {
    GameData data;
    data.gold = 50;
    data.houseLevels = {3, 3};
    std::shared_ptr<const TownAssets> none;
    TownEconomy economy(data, none);
    EXPECT_EQ(economy.MaxGold(), 0);
    EXPECT_EQ(economy.Population(), 0);
    EXPECT_EQ(economy.Level(), 1);
    EXPECT_EQ(economy.ReqPopulation(), 0);
    EXPECT_EQ(economy.UpgradeCost(1), 0);
    economy.Tick();
    economy.PayOffline(DateTime::FromCivil(2030, 1, 1));
    EXPECT_FLOAT_EQ(data.gold, 50);
    EXPECT_FALSE(economy.NextBankLevel().priced);
    EXPECT_FALSE(economy.UpgradeBank());
}

}  // namespace
