/*
 * Implements the game-services calls as warnings in the log. No method keeps state or reports a
 * result, so a caller learns of the missing support only from the log.
 */
#include "toolkit/game_center/game_center_null.h"

#include "platform/engine/log.h"

namespace VAdiva::Modules::GameCenter {

void GameCenterNull::Login() {
    brindle::Log::Warning("GameCenter:Login not supported on this platform.");
}

void GameCenterNull::ShowLeadersBoards() {
    brindle::Log::Warning("GameCenter:ShowLeadersBoards not supported on this platform.");
}

void GameCenterNull::ShowAchievements() {
    brindle::Log::Warning("GameCenter:ShowAchievements not supported on this platform.");
}

// The table and value are dropped, not queued, so nothing is sent later.
void GameCenterNull::ReportScore(const std::string& table, int64_t value) {
    brindle::Log::Warning("GameCenter:ReportScore not supported on this platform.");
}

void GameCenterNull::ReportProgress(const std::string& id, double progress) {
    brindle::Log::Warning("GameCenter:ReportProgress not supported on this platform.");
}

}  // namespace VAdiva::Modules::GameCenter
