#include "town/town_economy.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "town/game_data.h"
#include "town/town_assets.h"

TownEconomy::TownEconomy(GameData& data, const std::shared_ptr<const TownAssets>& assets)
    : data_(data), assets_(assets) {}

float TownEconomy::CurrentGold() const {
    // The part under the cap, as the next tick will settle it, and the bonus above it.
    const float bonus = static_cast<float>(std::max(0, data_.bonusGold));
    return std::clamp(data_.gold - bonus, 0.0f, static_cast<float>(std::max(0, MaxGold()))) + bonus;
}

// A bank upgrade that left the cap where it was would take the diamonds for nothing.
int32_t TownEconomy::MaxGold() const {
    if (!assets()) return 0;
    const auto& e = assets()->economy;
    return e.GetBankMoneyCaps(data_.cityLvl) + e.GetBankCapBonus(data_.bankLvl);
}

int32_t TownEconomy::NextMaxGold() const {
    if (!assets()) return 0;
    const auto& e = assets()->economy;
    return e.GetBankMoneyCaps(data_.cityLvl + 1) + e.GetBankCapBonus(data_.bankLvl);
}

int32_t TownEconomy::Population() const {
    return assets() ? assets()->economy.GetPopulation(data_.houseLevels, data_.SpecialBuildingCount()) : 0;
}

int32_t TownEconomy::Level() const {
    return assets() ? assets()->economy.GetLevel(Population()) : 1;
}

int32_t TownEconomy::ReqPopulation() const {
    return assets() ? assets()->economy.GetBiomeUnlockCitizensRequirement(data_.biomesUnlocked) : 0;
}

int32_t TownEconomy::PopulationOfHouse(int32_t lvl) const {
    if (!assets()) return 0;
    const auto& citizens = assets()->economy.citizenAtHouseLvl;
    return lvl >= 0 && static_cast<size_t>(lvl) < citizens.size() ? citizens[static_cast<size_t>(lvl)] : 0;
}

float TownEconomy::IncomePerMinute() const {
    return assets() ? assets()->economy.moneyPerMinutePerCitizen * static_cast<float>(Population()) : 0;
}

float TownEconomy::LevelProgress(int32_t level) const {
    return assets() ? assets()->economy.GetLevelProgress(Population(), level) : 0;
}

int32_t TownEconomy::UpgradeCost(int32_t level) const {
    if (!assets()) return 0;
    const auto& costs = assets()->economy.houseUpgradeCosts;
    const size_t lvl = static_cast<size_t>(std::max(0, level));
    return lvl < costs.size() ? costs[lvl] : 0;
}

void TownEconomy::Earn(double coins) {
    // `gold` holds the bonus above the cap as well. Clamping the whole of it to the cap and
    // adding the bonus back would count the bonus twice whenever the purse under it is not
    // full (a city level just raised the cap, or the bonus paid for something), so the part
    // under the cap is taken out, filled, and the bonus added to it.
    const double bonus = std::max(0, data_.bonusGold);
    const double cap = std::max(0, MaxGold());
    const double under = std::clamp(static_cast<double>(data_.gold) - bonus + std::max(0.0, coins), 0.0, cap);
    data_.gold = static_cast<float>(under + bonus);
}

void TownEconomy::Tick() {
    if (!assets()) return;
    Earn(static_cast<double>(Population()) / 60.0 * assets()->economy.moneyPerMinutePerCitizen);
}

void TownEconomy::PayOffline(brindle::DateTime now) {
    if (!assets()) return;
    // A clock set back must not take coins away: time away counts from zero up.
    const double minutes = std::max(0.0, now.SecondsSince(data_.lastSaveTime) / 60.0);
    Earn(minutes * Population() * assets()->economy.moneyPerMinutePerCitizen);
}

void TownEconomy::Pay(int32_t cost, bool premium) {
    if (premium) {
        data_.diamonds -= cost;
        return;
    }
    // Coins above the cap are spent first.
    if (data_.bonusGold <= 0) {
        data_.gold -= static_cast<float>(cost);
    } else if (data_.bonusGold - cost < 0) {
        data_.gold -= static_cast<float>(cost);
        data_.bonusGold = 0;
    } else {
        data_.bonusGold -= cost;
    }
}

void TownEconomy::AddCoins(int32_t num) {
    // Room is measured on the coins owned now, not on a purse a payment from the bonus has not
    // yet settled, or the bonus would grow by the price paid.
    data_.gold = CurrentGold();
    const int32_t cap = MaxGold();
    const float room = static_cast<float>(cap + data_.bonusGold) - std::trunc(data_.gold);
    if (room >= static_cast<float>(num)) {
        data_.gold += static_cast<float>(num);
    } else {
        // What does not fit under the cap is kept as bonus. The total is shown at once rather
        // than after the next income tick, so the purse never reads less than the player owns.
        data_.bonusGold += num - static_cast<int32_t>(room);
        data_.gold = static_cast<float>(cap + data_.bonusGold);
    }
}

void TownEconomy::AddDiamonds(int32_t num) {
    data_.diamonds += num;
}

int32_t TownEconomy::RaiseCityLevel() {
    const int32_t level = Level();
    if (data_.cityLvl < level) data_.cityLvl = level;
    return data_.cityLvl;
}

TownEconomy::BankOffer TownEconomy::NextBankLevel() const {
    BankOffer offer;
    if (!assets()) return offer;
    const auto& economy = assets()->economy;
    const auto& costs = economy.bankUpgradeCost;
    const int32_t lvl = data_.bankLvl;
    // A bank past the last priced level has nothing left to sell, rather than a free upgrade.
    offer.priced = lvl >= 0 && static_cast<size_t>(lvl) < costs.size();
    offer.cost = offer.priced ? costs[static_cast<size_t>(lvl)] : 0;
    // What the next bank level adds to the cap the town has now.
    offer.gain =
        offer.priced ? std::max(0, economy.GetBankCapBonus(lvl + 1) - economy.GetBankCapBonus(lvl)) : 0;
    offer.affordable = offer.priced && data_.diamonds >= offer.cost;
    return offer;
}

bool TownEconomy::UpgradeBank() {
    if (!assets()) return false;
    const BankOffer offer = NextBankLevel();
    if (!offer.affordable) {
        brindle::Log::Warning(
            brindle::Format("GameControler: the bank cannot rise from level {0} with {1} diamonds",
                            data_.bankLvl, data_.diamonds));
        return false;
    }
    data_.diamonds -= offer.cost;
    data_.bankLvl += 1;
    return true;
}

int32_t TownEconomy::ReachedLevel() const {
    return std::max(data_.cityLvl, Level());
}

int32_t TownEconomy::LevelReward(int32_t lvl) const {
    return assets() ? assets()->economy.GetlevelupRewards(lvl) : 0;
}

void TownEconomy::ClaimLevelReward(int32_t lvl, int32_t reward) {
    data_.diamonds += reward;
    data_.rewardedCityLvl = std::max(data_.rewardedCityLvl, lvl);
}
