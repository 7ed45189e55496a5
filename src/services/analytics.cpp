/*
 * Turns the town's calls into analytics events or log lines. Named events, app activations and
 * progression steps travel the same way: each is a closure given to AnalyticsConsent::Send, and
 * the closure looks up its SDK when it runs. Several methods write to the log alone or do nothing.
 * Awake and a return from pause both report an activation.
 */
#include "services/analytics.h"

#include "platform/engine/log.h"
#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "services/analytics_consent.h"

using brindle::Log;

namespace {
brindle::IProductAnalyticsSdk& Product() {
    return brindle::SdkSystem::Current().productAnalytics();
}
brindle::IProgressionAnalyticsSdk& Progression() {
    return brindle::SdkSystem::Current().progressionAnalytics();
}
}  // namespace

bool Analytics::SendEvent(const std::string& name) {
    // The name is captured by copy, since the closure may run after the caller's string is gone;
    // the result is whatever Send returns.
    return AnalyticsConsent::Send([name] { return Product().LogEvent(name); });
}

void Analytics::ActivateAppEvents() {
    // The activation is a report of its own: it waits for the player's consent like the rest.
    AnalyticsConsent::Send([] {
        brindle::IAppEventsSdk& sdk = brindle::SdkSystem::Current().appEvents();
        // An SDK that is already up is activated at once; otherwise the activation follows in the
        // Init callback.
        if (sdk.IsInitialized()) {
            sdk.ActivateApp();
            return true;
        }
        // The SDK answers through its own queue, so it is still there when the answer comes.
        sdk.Init([&sdk] { sdk.ActivateApp(); });
        // True here says that initialisation was asked for, not that the activation has gone out.
        return true;
    });
}

void Analytics::Awake() {
    ActivateAppEvents();
}

void Analytics::OnApplicationPause(bool paused) {
    // A pause reports nothing; coming back counts as a new activation.
    if (!paused) ActivateAppEvents();
}

// Methods without a body are reported by no platform; the town calls them all the same, so a
// platform can be given one without touching the callers.
void Analytics::LogCompleteTutorialEvent() {}

void Analytics::LogBuild(int32_t, bool isHouse) {
    // The event name carries the kind of building, while the log line below is the same for both.
    SendEvent(isHouse ? "Build_house" : "Build_garden");
    Log::Info("Build Bez Video");
}

void Analytics::LogBuildVideo(bool isHouse) {
    Log::Info(std::string("Video Build ") + (isHouse ? "True" : "False"));
}

void Analytics::LogUpgrade(int32_t lvl) {
    // Other levels leave no trace, and even these two reach the log but no SDK.
    if (lvl == 2 || lvl == 3) Log::Info(" Upgrade to " + std::to_string(lvl));
}

void Analytics::LogTutorialStep(const std::string& step) {
    Log::Warning("TUTORIAL STEP   " + step);
}
void Analytics::LogNameCity(const std::string&) {}
void Analytics::LogQuestFinished(const std::string&) {}
void Analytics::LogInterstitialAd() {
    SendEvent("Ad_interstitial_watch");
}
void Analytics::LogSkipBuildMinigame() {}
void Analytics::LogSkipUpgradeMinigame() {}
void Analytics::LogSpeedUpDiamonds(int32_t num) {
    Log::Info("SPEED UP DIAMONDS " + std::to_string(num));
}
void Analytics::LogSpeedUpVideo() {}
void Analytics::LogLeaderboardRankAdvanced(int32_t) {}
void Analytics::LogLeaderBoardManuallyOpened() {
    SendEvent("Click_town_ranking");
}
void Analytics::LogShopOpened() {
    SendEvent("Click_shop");
}
void Analytics::LogVadezizuzuOpened() {
    SendEvent("Click_vadezizuzu");
}

void Analytics::LogQuestsOpened() {
    // The one event here whose result is looked at; a false from Send ends in the warning.
    if (!SendEvent("Click_quests"))
        Log::Warning("The analytics SDK is not initialised yet; Click_quests was not sent");
}

void Analytics::LogVadezizuzuRewardsCollected(int32_t) {
    SendEvent("Vadezizuzu_claim_taken");
}
void Analytics::LogBuildingDestroyed() {}
void Analytics::LogVaultOpened() {
    SendEvent("Click_vault");
}
void Analytics::LogBiomeUnlocked(int32_t biomeNum) {
    // The number becomes part of the name, so biome 3 is sent as "Biome_3".
    SendEvent("Biome_" + std::to_string(biomeNum));
}

void Analytics::LogAnyMinigameFinished(int32_t numOfFinishedGames) {
    Log::Info("MINI GAME FISNISHED " + std::to_string(numOfFinishedGames));
}

void Analytics::LogAnyMinigameStarted(int32_t) {
    Log::Info("MiniGame started");
}
void Analytics::LogDailyRewardCompleted(int32_t) {}
void Analytics::LogDiamondsSpentEvent(int32_t) {
    // The amount is not sent: the event carries its name alone.
    SendEvent("Spend_premium_currency");
}
void Analytics::LogRewardedAdEvent(const std::string&) {
    SendEvent("Ad_click");
}
void Analytics::LogGiftFromCreators() {
    SendEvent("Use_free_gift_from_creators");
}
void Analytics::LogFreeBonus() {
    SendEvent("Click_popular_for_free_rewarded");
}
void Analytics::LogMowingGameOpen(int32_t) {}
void Analytics::LogMowingGameOpenAd() {}
void Analytics::LogMowingGameFinished(int32_t) {}
void Analytics::LogMowingGameSkipped(int32_t) {}
void Analytics::LogSpecialHouse(int32_t) {}
void Analytics::LogSpecialHouseCompleted(int32_t) {}
void Analytics::LogSpecialHouseSkipped(int32_t) {}

void ProgressionAnalytics::Initialize() {
    Progression().Initialize();
}
bool ProgressionAnalytics::Initialized() {
    return Progression().IsInitialized();
}

void ProgressionAnalytics::Start(const std::string& name, int32_t score) {
    // Name and score are copied into the closure, so it does not depend on the caller's string;
    // true says that the call was made, with no result taken from the SDK.
    AnalyticsConsent::Send([name, score] {
        Progression().AddProgressionEvent(brindle::ProgressionStatus::Start, name, score);
        return true;
    });
}

void ProgressionAnalytics::Complete(const std::string& name, int32_t score) {
    // Differs from Start in the status alone, so the two events share a name when the caller
    // passes the same one.
    AnalyticsConsent::Send([name, score] {
        Progression().AddProgressionEvent(brindle::ProgressionStatus::Complete, name, score);
        return true;
    });
}
