/*
 * Turns the designers' tables into the town's numbers: slot levels give a population, the
 * population gives a city level, and the two together give the level bar's fill. Past a table's
 * end, simple linear formulas take over. The methods only read the tables and keep no state, and
 * an empty table gives a fixed fallback instead of a read.
 */
#include "town/economy_design_data.h"

#include <algorithm>

namespace {

// Citizens per step of an extended city level.
constexpr int32_t kCitizensPerExtendedLevel = 30;
constexpr int32_t kCitizensPerSpecialBuilding = 6;

// Both ends are tested before the division, so equal bounds give 0 or 1 and never divide by zero.
float InverseLerp(float from, float to, float value) {
    if (value <= from) return 0.0f;
    if (value >= to) return 1.0f;
    return (value - from) / (to - from);
}

// Negative indexes never come from the town's own flows; reading entry 0 for them keeps a bad
// caller from reading outside the table.
size_t AtLeastZero(int32_t i) {
    return static_cast<size_t>(std::max(i, 0));
}

}  // namespace

int32_t EconomyDesignData::GetPopulation(const std::vector<int32_t>& houseLvls,
                                         int32_t specialBuildingCount) const {
    int32_t population = 0;
    if (!citizenAtHouseLvl.empty()) {
        const int32_t top = static_cast<int32_t>(citizenAtHouseLvl.size()) - 1;
        for (int32_t level : houseLvls)
            population += citizenAtHouseLvl[static_cast<size_t>(std::clamp(level, 0, top))];
    }
    return population + kCitizensPerSpecialBuilding * specialBuildingCount;
}

int32_t EconomyDesignData::GetLevel(int32_t population) const {
    const auto& t = cityLevelCitizenRequirements;
    if (t.empty()) return 1;
    const size_t last = t.size() - 1;
    // With 7 thresholds, t[6] + 65 citizens give 65 / 30 + 7 = level 9.
    if (population >= t[last])
        return (population - t[last]) / kCitizensPerExtendedLevel + static_cast<int32_t>(t.size());
    for (size_t i = 0; i < last; ++i)
        if (t[i] <= population && population < t[i + 1]) return static_cast<int32_t>(i) + 1;
    // Reached by a population below the first threshold.
    return 1;
}

float EconomyDesignData::GetMinProgress(int32_t population, int32_t level) const {
    const auto& t = cityLevelCitizenRequirements;
    if (t.empty()) return 0.0f;
    // With the 7 thresholds this is t[6] + level * 30 - 210: level 7 starts at t[6].
    const int32_t count = static_cast<int32_t>(t.size());
    return static_cast<float>(t.back() + (level - count) * kCitizensPerExtendedLevel);
}

float EconomyDesignData::GetLevelProgress(int32_t population, int32_t level) const {
    const auto& t = cityLevelCitizenRequirements;
    if (t.empty()) return 0.0f;
    const float p = static_cast<float>(population);
    if (level >= static_cast<int32_t>(t.size())) {
        const float from = GetMinProgress(population, level);
        return InverseLerp(from, from + kCitizensPerExtendedLevel, p);
    }
    const size_t l = AtLeastZero(level);
    // Level 3 fills from t[2] to t[3]; level 0 fills from 0 to t[0].
    const float from = l >= 1 ? static_cast<float>(t[l - 1]) : 0.0f;
    return InverseLerp(from, static_cast<float>(t[l]), p);
}

// With six entries, index 5 reads r[5], 6 gives r[5] + 62 and 7 gives r[5] + 114. A shorter table
// repeats its last entry.
int32_t EconomyDesignData::GetBiomeUnlockCitizensRequirement(int32_t biomesUnlocked) const {
    const auto& r = biomeUnlockCitizenRequirements;
    if (r.empty()) return 0;
    // Beyond the table each further biome asks for 52 more citizens.
    if (biomesUnlocked > 5 && r.size() > 5) return r[5] + biomesUnlocked * 52 - 250;
    return r[std::min(AtLeastZero(biomesUnlocked), r.size() - 1)];
}

int32_t EconomyDesignData::GetlevelupRewards(int32_t lvl) const {
    const auto& rewards = levelupRewards;
    if (rewards.empty()) return 0;
    const int32_t count = static_cast<int32_t>(rewards.size());
    if (lvl < count - 1) return rewards[AtLeastZero(lvl)];
    // Meets a six-entry table without a jump: at level 5 the addition is 5 * 2 - 10 = 0. Another
    // table length needs other constants.
    return rewards.back() + lvl * 2 - 10;
}

int32_t EconomyDesignData::GetBankMoneyCaps(int32_t lvl) const {
    const auto& caps = bankMoneyCaps;
    if (caps.empty()) return 0;
    const int32_t count = static_cast<int32_t>(caps.size());
    if (lvl < count - 1) return caps[AtLeastZero(lvl)];
    // Fits a five-entry table in the same way: level 4 adds 4 * 50 - 200 = 0, level 5 adds 50.
    return caps.back() + lvl * 50 - 200;
}

int32_t EconomyDesignData::GetBankCapBonus(int32_t bankLvl) const {
    if (bankLvl <= 0) return 0;
    // The floor keeps a table that falls below its first entry from lowering the cap.
    return std::max(0, GetBankMoneyCaps(bankLvl) - GetBankMoneyCaps(0));
}
