// Names of the product-analytics events town code sends itself, spelt as the analytics
// platform expects them; Analytics::SendEvent takes them.
#pragma once

#include <string>

namespace AnalyticsEvents {

inline constexpr const char* kFirstOpen = "First_Open";  // the tutorial starts
inline constexpr const char* kUpgradeGarden = "Upgrade_garden";
inline constexpr const char* kUpgradeBuilding = "Upgrade_building";
inline constexpr const char* kSpendCoins = "Spend_coins";
inline constexpr const char* kAdRewardedWatch = "Ad_rewarded_watch";
inline constexpr const char* kClaimDailyReward = "Claim_daily_reward";
inline constexpr const char* kClickMowingTheGrass = "Click_mowing_the_grass";
inline constexpr const char* kClickTown = "Click_town";

// "Tutorial_9" and friends: the tutorial step of that number (1 to 20).
inline std::string Tutorial(int step) {
    return "Tutorial_" + std::to_string(step);
}
// "Level_4": the level-up panel opens for that city level.
inline std::string Level(int level) {
    return "Level_" + std::to_string(level);
}

}  // namespace AnalyticsEvents
