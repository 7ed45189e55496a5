// The town's analytics: one Log method per happening in the town, plus the direct events and
// the progression events of the minigames.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

class Analytics : public brindle::Component {
public:
    void LogAnyMinigameStarted(int32_t miniGamesPlayed);
    void LogAnyMinigameFinished(int32_t miniGamesPlayed);
    void LogVadezizuzuRewardsCollected(int32_t count);
    void LogLeaderBoardManuallyOpened();
    void LogVaultOpened();
    void LogDiamondsSpentEvent(int32_t amount);
    void LogTutorialStep(const std::string& step);
    // A product-analytics event with no parameters ("Claim_daily_reward", "Tutorial_17"...).
    static void SendEvent(const std::string& name);
};

// The second product-analytics platform, which receives the minigames' progression events.
class ProgressionAnalytics {
public:
    static void Initialize();
    static bool Initialized();
    static void Start(const std::string& name, int32_t score);
    static void Complete(const std::string& name, int32_t score);
};
