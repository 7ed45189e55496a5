// The game-services platform: sign-in, the population leaderboard and the achievements.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

class PlayServices : public brindle::Component {
public:
    std::string leaderboardID;
    void AddScoreToLeaderBoard(int64_t num);
    void ShowLeaderboard();
    void ShowAchievements();
};
