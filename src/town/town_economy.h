// The town's economy over its record and the designer data: the coins owned and their cap, the
// population and the city level, the income tick and offline income, payments, the bank and
// the city levels' rewards. A plain class over references: no node, no engine, so it is tested
// on its own; without designer data it reads nothing (0 coins of cap, level 1) and pays nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/clock.h"

class GameData;
class TownAssets;

class TownEconomy {
public:
    // Both are read at each call: the record may be replaced and the data set after this is made.
    TownEconomy(GameData& data, const std::shared_ptr<const TownAssets>& assets);

    // The coins the player owns now. Paying from the bonus leaves `gold` to the next income
    // tick; reading it through here never counts the same coins twice.
    float CurrentGold() const;
    // The city level sets the cap and each bank level bought raises it by what its panel offered.
    int32_t MaxGold() const;
    int32_t NextMaxGold() const;
    int32_t Population() const;
    int32_t Level() const;
    // Citizens the next biome asks for.
    int32_t ReqPopulation() const;
    // Citizens of one plot at that level (0 outside the table).
    int32_t PopulationOfHouse(int32_t lvl) const;
    float IncomePerMinute() const;
    float LevelProgress(int32_t level) const;
    // Coins of the next upgrade of a plot at `level` (0 past the table).
    int32_t UpgradeCost(int32_t level) const;

    // Income of `coins`: it fills the purse up to the cap and never above it; the bonus held
    // above the cap stays as it is.
    void Earn(double coins);
    // One second of income.
    void Tick();
    // The income of the time since the record was last saved; a clock set back pays nothing.
    void PayOffline(brindle::DateTime now);

    // Coins spend the bonus above the cap first; nothing is saved here.
    void Pay(int32_t cost, bool premium);
    // Coins past the cap are kept as bonus gold.
    void AddCoins(int32_t num);
    void AddDiamonds(int32_t num);
    // The stored city level rises (never falls) to the population's; the level now.
    int32_t RaiseCityLevel();

    // The next bank level: whether it has a price, its diamonds and what it adds to the cap.
    struct BankOffer {
        bool priced = false;
        int32_t cost = 0;
        int32_t gain = 0;
        bool affordable = false;
    };
    BankOffer NextBankLevel() const;
    // Buys the next bank level; false, with a warning, when it has no price or is too dear.
    bool UpgradeBank();

    // The highest level reached, stored or by population; levels above the last rewarded one
    // owe their reward.
    int32_t ReachedLevel() const;
    int32_t LevelReward(int32_t lvl) const;
    void ClaimLevelReward(int32_t lvl, int32_t reward);

private:
    const TownAssets* assets() const { return assets_.get(); }
    GameData& data_;
    const std::shared_ptr<const TownAssets>& assets_;
};
