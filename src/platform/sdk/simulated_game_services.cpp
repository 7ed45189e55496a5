/*
 * Plays a game platform in memory: calls are handed to Note, and answers come back through
 * callbacks posted to the SDK queue, not from inside the call. Activate must come before
 * Authenticate, and a successful sign-in before scores, progress or achievements are accepted or
 * listed. Queued work holds a weak reference to the alive flag, so answers still waiting when the
 * object is destroyed are dropped.
 */
#include "platform/sdk/simulated_game_services.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/sdk/sdk_queue.h"

namespace brindle {

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::InternalError:
            return "InternalError";
    }
    return "InternalError";
}

SimulatedGameServices::~SimulatedGameServices() {
    *alive_ = false;
}

template <class Fn>
void SimulatedGameServices::Later(Fn fn) {
    queue_.Post([a = std::weak_ptr<bool>(alive_), fn = std::move(fn)]() mutable {
        if (auto p = a.lock(); p && *p) fn();
    });
}

void SimulatedGameServices::Activate(bool debugLog) {
    Note("Activate", {debugLog ? "True" : "False"});
    activated_ = true;
}

void SimulatedGameServices::Authenticate(bool allowPrompt, std::function<void(SignInStatus)> done) {
    Note("Authenticate", {allowPrompt ? "True" : "False"});
    if (!activated_) {
        Later([done = std::move(done)] {
            if (done) done(SignInStatus::InternalError);
        });
        return;
    }
    Later([this, done = std::move(done)] {
        // Read when the queued work runs, so signInAnswer can still be changed after the call. Any
        // answer but Success also ends an earlier sign-in.
        SignInStatus s = signInAnswer;
        authenticated_ = s == SignInStatus::Success;
        if (done) done(s);
    });
}

void SimulatedGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                        std::function<void(bool)> done) {
    Note("ReportScore", {leaderboardId, std::to_string(score)});
    // Decided at the time of the call; a sign-out before the callback runs does not change the
    // answer.
    const bool ok = authenticated_ && !leaderboardId.empty();
    if (ok) scores_.push_back({leaderboardId, score});
    Later([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void SimulatedGameServices::ReportProgress(const std::string& achievementId, double percent,
                                           std::function<void(bool)> done) {
    Note("ReportProgress", {achievementId, Format("{0}", percent)});
    // Without the finite check, an infinite percent would be clamped to 100 and complete the
    // achievement.
    const bool ok = authenticated_ && !achievementId.empty() && std::isfinite(percent);
    if (ok) {
        double& p = achievements_[achievementId];
        // Reporting 40 and then 25 leaves 40; 130 is stored as 100.
        p = std::max(p, std::clamp(percent, 0.0, 100.0));
    }
    Later([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void SimulatedGameServices::LoadAchievements(std::function<void(std::vector<AchievementProgress>)> done) {
    Note("LoadAchievements", {});
    // A snapshot taken now, so later reports do not show in it. Signed out, the callback still
    // comes, with an empty list.
    std::vector<AchievementProgress> list;
    if (authenticated_)
        for (auto& [id, p] : achievements_) list.push_back({id, p, p >= 100.0});
    Later([list = std::move(list), done = std::move(done)] {
        if (done) done(list);
    });
}

void SimulatedGameServices::ShowLeaderboardUI() {
    Note("ShowLeaderboardUI", {});
    if (authenticated_) PresentLeaderboard();
}

void SimulatedGameServices::ShowAchievementsUI() {
    Note("ShowAchievementsUI", {});
    if (authenticated_) PresentAchievements();
}

}  // namespace brindle
