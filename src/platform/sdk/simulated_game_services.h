// What the desktop and recording stand-ins of the game-services platform share: a sign-in
// answered on a later frame, the scores and achievement progress reported while signed in
// (refused otherwise), and requests for the platform's screens.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/game_services_sdk.h"

namespace brindle {

class SdkQueue;

class SimulatedGameServices : public IGameServicesSdk {
public:
    explicit SimulatedGameServices(SdkQueue& queue) : queue_(queue) {}
    ~SimulatedGameServices() override;

    // The answer the next sign-in gets.
    SignInStatus signInAnswer = SignInStatus::Success;

    void Activate(bool debugLog) override;
    void Authenticate(bool allowPrompt, std::function<void(SignInStatus)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     std::function<void(bool)> done) override;
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool)> done) override;
    void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    struct ScoreReport {
        std::string leaderboard;
        int64_t score;
    };
    const std::vector<ScoreReport>& scores() const { return scores_; }
    // Progress by achievement id, the highest reported (progress never goes back).
    const std::map<std::string, double>& achievements() const { return achievements_; }
    bool activated() const { return activated_; }
    void SignOut() { authenticated_ = false; }

protected:
    virtual void Note(const std::string& method, std::vector<std::string> args) {}
    virtual void PresentLeaderboard() {}
    virtual void PresentAchievements() {}

private:
    template <class Fn>
    void Later(Fn fn);
    SdkQueue& queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<ScoreReport> scores_;
    std::map<std::string, double> achievements_;
    bool activated_ = false, authenticated_ = false;
};

}  // namespace brindle
