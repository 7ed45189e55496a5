// The game-services stand-in for platforms without one: every call only logs that it is
// not supported. (The game's real leaderboards go through its own platform services.)
#pragma once

#include "platform/engine/component.h"
#include "toolkit/game_center/i_game_center.h"

namespace VAdiva::Modules::GameCenter {

class GameCenterNull : public brindle::Component, public IGameCenter {
public:
    void Login() override;
    void ShowLeadersBoards() override;
    void ShowAchievements() override;
    void ReportScore(const std::string& table, int64_t value) override;
    void ReportProgress(const std::string& id, double progress) override;
};

}  // namespace VAdiva::Modules::GameCenter
