/*
 * Signs the player in and passes scores and achievements on to the game-services SDK. Game code
 * calls the Achievement methods or ReportPopulation; the former all end in Unlock, the latter also
 * sends the number through AddScoreToLeaderBoard. Both of those paths check the sign-in first and
 * the configured id second, so leaderboardID and achievementIds must be filled in before a report
 * can go out. No report is queued: one made while signed out is dropped.
 */
#include "services/play_services.h"

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/sdk/sdk_system.h"

using brindle::Log;

namespace {
brindle::IGameServicesSdk& Sdk() {
    return brindle::SdkSystem::Current().gameServices();
}
}  // namespace

void PlayServices::Start() {
    // Only a node without a parent is marked to survive a scene change; under a parent the call is
    // skipped.
    if (!node().parent()) node().DontDestroyOnLoad();
    brindle::IGameServicesSdk& sdk = Sdk();
    sdk.Activate(true);
    // The platform may prompt the player once; the answer is only logged.
    sdk.Authenticate(true, [](brindle::SignInStatus status) {
        Log::Info(std::string("Game services sign-in: ") + brindle::SignInStatusName(status));
    });
}

bool PlayServices::IsSignedIn() const {
    // Asked of the SDK on every call and not cached, so a sign-in that completes late counts from
    // the next report on.
    return Sdk().IsAuthenticated();
}

void PlayServices::ProcessAuthentication(bool success) {
    if (!success) {
        Log::Info("Failed to authenticate");
        return;
    }
    Log::Info("Authenticated, checking achievements");
    // The list arrives through a callback, by which time this component may have been destroyed.
    // The Ref then yields null and the result is dropped, where a captured `this` would dangle.
    brindle::Ref<PlayServices> self(this);
    Sdk().LoadAchievements([self](std::vector<brindle::AchievementProgress> list) {
        if (PlayServices* p = self.get()) p->ProcessLoadedAchievements(list);
    });
}

void PlayServices::ProcessLoadedAchievements(const std::vector<brindle::AchievementProgress>& achievements) {
    // An empty result leaves the list from an earlier load in place. The count below is logged in
    // both cases.
    if (achievements.empty())
        Log::Info("Error: no achievements found");
    else
        achievements1 = achievements;
    Log::Info("Got " + std::to_string(achievements.size()) + " achievements");
}

void PlayServices::AddScoreToLeaderBoard(int64_t num) {
    if (!IsSignedIn()) return;
    // Checked after the sign-in, so the warning about a missing id appears only for a signed-in
    // player.
    if (leaderboardID.empty()) {
        Log::Warning("Game services: no leaderboard id is set; the score is not reported");
        return;
    }
    Sdk().ReportScore(leaderboardID, num, {});
}

void PlayServices::ShowLeaderboard() {
    if (IsSignedIn()) Sdk().ShowLeaderboardUI();
}

void PlayServices::ShowAchievements() {
    if (IsSignedIn()) Sdk().ShowAchievementsUI();
}

void PlayServices::ReportPopulation(int32_t population) {
    AddScoreToLeaderBoard(population);
    // Both ends are included: for from = 50 the values 50, 51 and 52 match, 49 and 53 do not. The
    // windows do not overlap, so the order of the tests below does not affect the result. A town
    // that grows through 10, 11 and 12 with a check at each reports the same achievement three
    // times.
    auto in = [population](int32_t from) { return population >= from && population <= from + 2; };
    if (in(10))
        AchievementPopulation10();
    else if (in(50))
        AchievementPopulation50();
    else if (in(100))
        AchievementPopulation100();
    else if (in(200))
        AchievementPopulation200();
    else if (in(1000))
        AchievementPopulation1000();
}

void PlayServices::Unlock(const char* label, const std::string& id, const char* name) {
    // Logged before the checks, so the label shows that the game reached this point even when
    // nothing is reported. `name` serves only the warning below.
    Log::Info(label);
    if (!IsSignedIn()) return;
    if (id.empty()) {
        Log::Warning(std::string("Game services: no id is set for ") + name + "; it is not reported");
        return;
    }
    // Progress goes straight to 100.0; no achievement here is reported in partial steps.
    Sdk().ReportProgress(id, 100.0, {});
}

void PlayServices::AchievementVadezizuzuFilled() {
    Unlock("vadezizuzu", achievementIds.achievement_vadezizuzu_filled, "achievement_vadezizuzu_filled");
}
void PlayServices::AchievementFirstHouseBuild() {
    Unlock("first house", achievementIds.achievement_first_house_build, "achievement_first_house_build");
}
void PlayServices::AchievementFirstGardenBuild() {
    Unlock("first garden", achievementIds.achievement_first_garden_build, "achievement_first_garden_build");
}
void PlayServices::AchievementHouseUpgradedToLevel3() {
    Unlock("house level 3", achievementIds.achievement_house_upgraded_to_level_3,
           "achievement_house_upgraded_to_level_3");
}
void PlayServices::AchievementGardenUpgradedToLevel3() {
    Unlock("garden level 3", achievementIds.achievement_garden_upgraded_to_level_3,
           "achievement_garden_upgraded_to_level_3");
}
void PlayServices::AchievementSummerBiomeUnlocked() {
    Unlock("summer biome", achievementIds.achievement_summer_biome_unlocked,
           "achievement_summer_biome_unlocked");
}
void PlayServices::AchievementWinterBiomeUnlocked() {
    Unlock("winter biome", achievementIds.achievement_winter_biome_unlocked,
           "achievement_winter_biome_unlocked");
}
void PlayServices::AchievementDesertBiomeUnlocked() {
    Unlock("desert biome", achievementIds.achievement_desert_biome_unlocked,
           "achievement_desert_biome_unlocked");
}
void PlayServices::AchievementFloatingBiomeUnlocked() {
    Unlock("floating biome", achievementIds.achievement_floating_biome_unlocked,
           "achievement_floating_biome_unlocked");
}
void PlayServices::AchievementPopulation10() {
    Unlock("population 10", achievementIds.achievement_population_10, "achievement_population_10");
}
void PlayServices::AchievementPopulation50() {
    Unlock("population 50", achievementIds.achievement_population_50, "achievement_population_50");
}
void PlayServices::AchievementPopulation100() {
    Unlock("population 100", achievementIds.achievement_population_100, "achievement_population_100");
}
void PlayServices::AchievementPopulation200() {
    Unlock("population 200", achievementIds.achievement_population_200, "achievement_population_200");
}
void PlayServices::AchievementPopulation1000() {
    Unlock("population 1000", achievementIds.achievement_population_1000, "achievement_population_1000");
}
void PlayServices::AchievementTopMegaCitiesRanking() {
    Unlock("mega cities", achievementIds.achievement_top_mega_cities_ranking_reached,
           "achievement_top_mega_cities_ranking_reached");
}
