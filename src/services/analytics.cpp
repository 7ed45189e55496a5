#include "services/analytics.h"

#include "platform/engine/log.h"

namespace {
bool g_progressionInitialized = false;
}

void Analytics::LogAnyMinigameStarted(int32_t) {}
void Analytics::LogAnyMinigameFinished(int32_t) {}
void Analytics::LogVadezizuzuRewardsCollected(int32_t) {}
void Analytics::LogLeaderBoardManuallyOpened() {}
void Analytics::LogVaultOpened() {}
void Analytics::LogDiamondsSpentEvent(int32_t) {}
void Analytics::LogTutorialStep(const std::string& step) { brindle::Log::Warning("TUTORIAL STEP   " + step); }
void Analytics::SendEvent(const std::string&) {}

void ProgressionAnalytics::Initialize() { g_progressionInitialized = true; }
bool ProgressionAnalytics::Initialized() { return g_progressionInitialized; }
void ProgressionAnalytics::Start(const std::string&, int32_t) {}
void ProgressionAnalytics::Complete(const std::string&, int32_t) {}
