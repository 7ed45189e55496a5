// The town's analytics: one Log method per happening in the town (some send a product-analytics
// event, some only write to the log, many do nothing), the direct events town code sends
// itself, the minigames' progression events, and the social network's app activation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

class Analytics : public brindle::Component {
public:
    // Tells the social network's app-events SDK the app was activated (initialising it first
    // when needed); again whenever the app comes back from the background.
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void LogCompleteTutorialEvent();
    void LogBuild(int32_t houseId, bool isHouse);
    void LogBuildVideo(bool isHouse);
    void LogUpgrade(int32_t lvl);
    void LogTutorialStep(const std::string& step);
    void LogNameCity(const std::string& name);
    void LogQuestFinished(const std::string& type);
    void LogInterstitialAd();
    // Virtual, like the other reports of the build puzzle, so its tests can hear them.
    virtual void LogSkipBuildMinigame();
    void LogSkipUpgradeMinigame();
    void LogSpeedUpDiamonds(int32_t num);
    void LogSpeedUpVideo();
    void LogLeaderboardRankAdvanced(int32_t rankNum);
    void LogLeaderBoardManuallyOpened();
    void LogShopOpened();
    void LogVadezizuzuOpened();
    // The one event whose failure is reported: the tasks button is pressed early in a session.
    void LogQuestsOpened();
    void LogVadezizuzuRewardsCollected(int32_t numOfRows);
    void LogBuildingDestroyed();
    void LogVaultOpened();
    void LogBiomeUnlocked(int32_t biomeNum);
    void LogAnyMinigameFinished(int32_t numOfFinishedGames);
    void LogAnyMinigameStarted(int32_t numOfPlayedGames);
    void LogDailyRewardCompleted(int32_t numOfDays);
    void LogDiamondsSpentEvent(int32_t num);
    virtual void LogRewardedAdEvent(const std::string& source);
    void LogGiftFromCreators();
    void LogFreeBonus();
    void LogMowingGameOpen(int32_t levelId);
    void LogMowingGameOpenAd();
    void LogMowingGameFinished(int32_t levelId);
    void LogMowingGameSkipped(int32_t levelId);
    void LogSpecialHouse(int32_t houseId);
    virtual void LogSpecialHouseCompleted(int32_t houseId);
    virtual void LogSpecialHouseSkipped(int32_t houseId);

    // A product-analytics event with no parameters ("Claim_daily_reward", "Tutorial_17"...).
    // False when the SDK could not take it; analytics never stops the game.
    static bool SendEvent(const std::string& name);

private:
    static void ActivateAppEvents();
};

// The second product-analytics platform, which receives the minigames' progression events.
class ProgressionAnalytics {
public:
    static void Initialize();
    static bool Initialized();
    static void Start(const std::string& name, int32_t score);
    static void Complete(const std::string& name, int32_t score);
};
