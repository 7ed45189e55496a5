// The game-services platform: sign-in at start, the population leaderboard and the town's
// fifteen achievements. Everything is skipped quietly while the player is not signed in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/sdk/game_services_sdk.h"
#include "services/achievement_ids.h"

class PlayServices : public brindle::Component {
public:
    std::string leaderboardID;
    AchievementIds achievementIds;
    std::vector<brindle::AchievementProgress> achievements1;

    // Kept across scene changes; activates the client with its debug log and signs in.
    void Start() override;
    bool IsSignedIn() const;

    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(const std::vector<brindle::AchievementProgress>& achievements);
    void AddScoreToLeaderBoard(int64_t num);
    void ShowLeaderboard();
    void ShowAchievements();

    // The town's population check: the population goes to the leaderboard every time, then at
    // most one population achievement unlocks, the one whose window (10-12, 50-52, 100-102,
    // 200-202, 1000-1002) holds it. A population that jumps over a window misses it.
    void ReportPopulation(int32_t population);

    void AchievementVadezizuzuFilled();
    void AchievementFirstHouseBuild();
    void AchievementFirstGardenBuild();
    void AchievementHouseUpgradedToLevel3();
    void AchievementGardenUpgradedToLevel3();
    void AchievementSummerBiomeUnlocked();
    void AchievementWinterBiomeUnlocked();
    void AchievementDesertBiomeUnlocked();
    void AchievementFloatingBiomeUnlocked();
    void AchievementPopulation10();
    void AchievementPopulation50();
    void AchievementPopulation100();
    void AchievementPopulation200();
    void AchievementPopulation1000();
    void AchievementTopMegaCitiesRanking();

private:
    void Unlock(const char* label, const std::string& id, const char* name);
};
