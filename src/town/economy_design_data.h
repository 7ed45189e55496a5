// The town's economy as the designers tuned it: starting purse, income rate, prices, caps,
// thresholds, and the formulas that extend the tables beyond their last entry.
#pragma once

#include <cstdint>
#include <vector>

class EconomyDesignData {
public:
    int32_t startingGold = 0;
    int32_t startingPremium = 0;
    float moneyPerMinutePerCitizen = 0;
    std::vector<int32_t> houseUpgradeCosts;               // coin price of the next upgrade, by current level
    std::vector<int32_t> bankMoneyCaps;                   // coin cap, by level (extended by GetBankMoneyCaps)
    std::vector<int32_t> biomeUnlockCitizenRequirements;  // by biomesUnlocked; at least 6
    std::vector<int32_t> cityLevelCitizenRequirements;    // thresholds of levels 1..7, ascending
    std::vector<int32_t> citizenAtHouseLvl;               // citizens in one slot at level 0..3
    std::vector<int32_t> bankUpgradeCost;                 // diamond price of the next bank level
    std::vector<int32_t> levelupRewards;                  // diamonds paid on reaching a level

    // Citizens of every slot by its level, plus 6 for each special building (the caller passes
    // how many stand in the town). A level outside the table counts as the nearest level it has,
    // so a damaged record cannot index past the table.
    int32_t GetPopulation(const std::vector<int32_t>& houseLvls, int32_t specialBuildingCount = 0) const;

    // City level of a population: 1..7 from the thresholds, then one level per 30 citizens.
    int32_t GetLevel(int32_t population) const;
    // Fill of the level bar in [0, 1].
    float GetLevelProgress(int32_t population, int32_t level) const;
    // Population at which an extended level (7 and above) starts.
    float GetMinProgress(int32_t population, int32_t level) const;

    int32_t GetBiomeUnlockCitizensRequirement(int32_t biomesUnlocked) const;
    int32_t GetlevelupRewards(int32_t lvl) const;
    int32_t GetBankMoneyCaps(int32_t lvl) const;
    // What a bank of level `bankLvl` adds to the coin cap: each level bought adds the step the
    // bank's panel offered for it, the rise of the cap table from that level to the next.
    int32_t GetBankCapBonus(int32_t bankLvl) const;
};
