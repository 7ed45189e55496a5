/*
 * Changes the saved town data and decides when it reaches storage. Each writer edits the
 * controller's gameData in place and, where the change matters elsewhere, passes it on to audio,
 * analytics, notifications or the ad mediation. Most of them end in Save, which raises
 * savePending_, and Flush does the write through the controller's save system and lowers the flag.
 * A few writers leave the saving to their caller. The save system, analytics, top bar and the like
 * are looked up at each use, and a step is skipped when its part is absent.
 */
#include "town/town_record.h"

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/text/localization.h"
#include "plover/ads_network_mediation.h"
#include "services/analytics.h"
#include "services/analytics_consent.h"
#include "services/audio_manager.h"
#include "services/notification_manager.h"
#include "town/game_controler.h"
#include "town/save_system.h"
#include "town/top_panel.h"
#include "town_features/daily_reward.h"

using brindle::Log;

GameData& TownRecord::data() {
    return town_.gameData;
}

void TownRecord::Save() {
    // A completed build alone changes the plot, the tasks, the purse and the population, each
    // asking for a save: one write at the end of the frame carries them all.
    if (savePending_) return;
    savePending_ = true;
    if (!brindle::Engine::Current().inFrame()) {
        Flush();
        return;
    }
    // The record lives as long as its town; the town may be gone by the end of the frame.
    brindle::Engine::Current().AtEndOfFrame([town = brindle::Ref<GameControler>(&town_), this] {
        if (town.get()) Flush();
    });
}

void TownRecord::Flush() {
    // A Flush in the middle of a frame leaves the callback queued by Save in place. It arrives
    // here later and writes nothing, unless another writer has raised the flag since.
    if (!savePending_) return;
    // Lowered before the write, so a Save made while writing registers a new request instead of
    // being swallowed by the old one.
    savePending_ = false;
    if (SaveSystem* s = town_.saveSystem.get()) s->Save(data());
}

void TownRecord::SetConversionValue(int32_t value) {
    data().conversionValue = value;
    Save();
}

void TownRecord::SetDebugAdsOff(bool value) {
    data().debug = value;
    Save();
}

void TownRecord::SetMowingTutorialFinished(bool value) {
    data().mowingTutorialFinished = value;
    Save();
}

void TownRecord::ToggleMusic() {
    data().music = !data().music;
    if (AudioManager* audio = AudioManager::Find()) {
        if (data().music)
            audio->PlayMusic();
        else
            audio->StopMusic();
    }
    Save();
}

void TownRecord::ToggleSfx() {
    data().sfx = !data().sfx;
    Save();
}

void TownRecord::ToggleTracking() {
    data().tracking = !data().tracking;
    plover::Ads::AdsNetworkMediation::SetHasUserConsent(data().tracking);
    AnalyticsConsent::SetAnswer(data().tracking);
    Log::Info(std::string("TRACKING ") + (data().tracking ? "True" : "False"));
    Save();
}

void TownRecord::GiftFromCreatorsGranted() {
    data().giftFromCreators = true;
    Save();
}

void TownRecord::VadezizuzuTutorialFinished() {
    data().vadezizuzuTutorialOpened = true;
    Save();
}

void TownRecord::CollectVadezizuzuRows() {
    // Raised before the event goes out, so the event carries the total with this collection in it:
    // 4 stored becomes 5 stored and 5 reported.
    data().vadezizuzuRowsCollected += 1;
    Save();
    if (Analytics* a = town_.analytics.get())
        a->LogVadezizuzuRewardsCollected(data().vadezizuzuRowsCollected);
}

void TownRecord::FinishMinigame() {
    data().miniGamesPlayed += 1;
    Save();
    if (Analytics* a = town_.analytics.get()) a->LogAnyMinigameFinished(data().miniGamesPlayed);
}

void TownRecord::SaveTutorialStage(int32_t stage) {
    data().tutorialStage = stage;
    Save();
}

void TownRecord::SaveTaskTypes(int32_t index, int32_t taskType) {
    if (index == 0)
        data().task1Type = taskType;
    else if (index == 1)
        data().task2Type = taskType;
    else if (index == 2)
        data().task3Type = taskType;
    Save();
}

// The order goal, progress, collected is the stored layout, and HoldsTask builds its array the
// same way; change one alone and the comparison fails for unchanged tasks. An index outside 0 to 2
// stores nothing.
void TownRecord::SaveTaskData(int32_t index, int32_t goal, int32_t progress, int32_t collected) {
    std::array<int32_t, 3> d{goal, progress, collected};
    if (index == 0)
        data().task1Data = d;
    else if (index == 1)
        data().task2Data = d;
    else if (index == 2)
        data().task3Data = d;
}

bool TownRecord::HoldsTask(int32_t index, int32_t taskType, int32_t goal, int32_t progress,
                           int32_t collected) {
    const std::array<int32_t, 3> d{goal, progress, collected};
    switch (index) {
        case 0:
            return data().task1Type == taskType && data().task1Data == d;
        case 1:
            return data().task2Type == taskType && data().task2Data == d;
        case 2:
            return data().task3Type == taskType && data().task3Data == d;
        default:
            return false;
    }
}

void TownRecord::SaveVadezizuzu(const std::vector<GameData::Row>& rows, int32_t numOfHouses) {
    data().vadezizuzuCollection = rows;
    data().numOfHousesInVadezizuzu = numOfHouses;
    Save();
}

void TownRecord::SaveRanking(const std::vector<GameData::Row>& rows, int32_t playerRow, int32_t rankIndex) {
    data().rankRows = rows;
    data().playerPos = playerRow;
    data().rankIndex = rankIndex;
    Save();
}

void TownRecord::SaveLanguage() {
    Log::Info("saved");
    // Reads the language in force now, so the switch has to be made before this call.
    data().language = brindle::Localization::Instance().currentLanguage();
    Save();
}

void TownRecord::SaveCityName(const std::string& name) {
    if (TopPanel* t = town_.topPanel.get()) t->SetCityNameFont();
    SaveSystem* s = town_.saveSystem.get();
    // Both forms are kept: the name as given in cityname and the converted one here.
    // TownUi::ConnectTo installs the converter; without one the two are equal.
    data().localizedCityName = s && s->localizeCityName ? s->localizeCityName(name) : name;
    data().cityname = name;
    if (Analytics* a = town_.analytics.get()) a->LogNameCity(name);
    Save();
    town_.SetTopPanel();
}

void TownRecord::DailyRewardTestCollect() {
    Analytics::SendEvent("Claim_daily_reward");
    data().dailyRewardCount += 1;
    data().lastDailyReward = brindle::DateTime::Now();
    // Setup gets the number after the one just claimed. The first claim takes the count to 1, sets
    // up 2 and skips the notifications; the second takes it to 2, sets up 3 and asks for both.
    if (::DailyReward* d = town_.dailyReward.get()) d->Setup(data().dailyRewardCount + 1);
    if (data().dailyRewardCount > 1) {
        if (NotificationManager* n = town_.notificationManager.get()) {
            n->SetDailyRewardNotification();
            n->SetGenericPushNotification();
        }
    }
    Save();
}

void TownRecord::SaveHouseDataAtStart(int32_t houseIndex) {
    data().buildingTimes[houseIndex] = brindle::DateTime();
    data().wasBuildingDuringBreak[houseIndex] = false;
}

void TownRecord::SaveHouseBuildTime(int32_t houseIndex, brindle::DateTime startBuild) {
    data().buildingTimes[houseIndex] = startBuild;
    data().wasBuildingDuringBreak[houseIndex] = true;
    Save();
}

void TownRecord::AfterHouseBuild(int32_t houseIndex) {
    data().wasBuildingDuringBreak[houseIndex] = false;
    Save();
}

void TownRecord::SaveBiomeAt(int32_t biomeNumber, int32_t biomeType, const std::array<int32_t, 4>& env) {
    if (biomeNumber < 4) {
        Log::Error(
            brindle::Format("GameControler: biome {0} is a scene biome; nothing to store", biomeNumber));
        return;
    }
    data().generatedBiomes[biomeNumber] = biomeType;
    // Entry k of the decorations belongs to biome k + 4, whatever was stored before it.
    const size_t entry = static_cast<size_t>(biomeNumber - 4);
    // Biome 6 on an empty list gives entry 2: the list grows to three, entries 0 and 1 keep the
    // filler and entry 2 takes env.
    if (data().biomeEnv.size() <= entry)
        data().biomeEnv.resize(entry + 1, std::array<int32_t, 4>{0, 1, 1, 0});
    data().biomeEnv[entry] = env;
}

void TownRecord::RaiseLastBuildingY(float worldY) {
    if (worldY > data().lastBuildingYPosition) data().lastBuildingYPosition = worldY;
}

// The reference points into the list, so write through it before the list grows again, since a
// resize may move the elements. Index 5 on a list of three makes it six long, with zeros in the
// new places.
int32_t& TownRecord::Grow(std::vector<int32_t>& list, int32_t index) {
    if (index < 0) {
        static int32_t scratch = 0;
        Log::Error(brindle::Format("GameControler: general index {0} is not a plot", index));
        return scratch = 0;
    }
    if (list.size() <= static_cast<size_t>(index)) list.resize(static_cast<size_t>(index) + 1, 0);
    return list[static_cast<size_t>(index)];
}
