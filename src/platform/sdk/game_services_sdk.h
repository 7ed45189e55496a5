// The game-services platform: sign-in, leaderboard scores, achievement progress and the
// platform's own leaderboard and achievement screens. Answers come on a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brindle {

enum class SignInStatus { Success, Canceled, InternalError };

struct AchievementProgress {
    std::string id;
    double percent = 0;  // 0..100
    bool unlocked = false;
};

class IGameServicesSdk {
public:
    virtual ~IGameServicesSdk() = default;
    // Configures and activates the client (with its own debug log on or off).
    virtual void Activate(bool debugLog) = 0;
    // `allowPrompt`: the platform may ask the player to sign in (once).
    virtual void Authenticate(bool allowPrompt, std::function<void(SignInStatus)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
};

const char* SignInStatusName(SignInStatus status);

}  // namespace brindle
