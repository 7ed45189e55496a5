// The writers of the town's record: each changes one thing, with what that change means
// elsewhere (the music starts, the SDKs hear the tracking answer, the top bar shows the name),
// and saves unless said otherwise. The controller owns one and answers for it by its names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "town/game_data.h"

class GameControler;

class TownRecord {
public:
    explicit TownRecord(GameControler& town) : town_(town) {}

    // Marks the record changed. Inside a frame it is written once at the end of the frame,
    // however many writers ran in it (a crash within the frame loses that frame, as it did when
    // the writes came one after the other); outside one (a test, the driver's set) at once.
    void Save();
    // Writes a pending save now (the app pauses or quits, the town goes away).
    void Flush();

    void SetConversionValue(int32_t value);
    void SetDebugAdsOff(bool value);
    void SetMowingTutorialFinished(bool value);
    void ToggleMusic();
    void ToggleSfx();
    void ToggleTracking();
    void GiftFromCreatorsGranted();
    void VadezizuzuTutorialFinished();
    void CollectVadezizuzuRows();
    void FinishMinigame();
    void SaveTutorialStage(int32_t stage);
    void SaveTaskTypes(int32_t index, int32_t taskType);
    // Does not save.
    void SaveTaskData(int32_t index, int32_t goal, int32_t progress, int32_t collected);
    // Whether task `index` is stored with exactly these values (a save of them changes nothing).
    bool HoldsTask(int32_t index, int32_t taskType, int32_t goal, int32_t progress, int32_t collected);
    void SaveVadezizuzu(const std::vector<GameData::Row>& data, int32_t numOfHouses);
    void SaveRanking(const std::vector<GameData::Row>& data, int32_t playerRow, int32_t rankIndex);
    void SaveLanguage();
    void SaveCityName(const std::string& name);
    void DailyRewardTestCollect();

    // Timer records by general index. Not saved: the plot with no start and no timer running.
    void SaveHouseDataAtStart(int32_t houseIndex);
    void SaveHouseBuildTime(int32_t houseIndex, brindle::DateTime startBuild);
    void AfterHouseBuild(int32_t houseIndex);
    // The kind code and decorations of generated biome number `biomeNumber` (4 and up); not saved.
    void SaveBiomeAt(int32_t biomeNumber, int32_t biomeType, const std::array<int32_t, 4>& env);
    // The highest building so far, where the camera glides at the next start; not saved.
    void RaiseLastBuildingY(float worldY);

    // A list indexed by general index grows with zeros up to `index` before it is written; a
    // negative index is no plot (logged; the write goes nowhere).
    static int32_t& Grow(std::vector<int32_t>& list, int32_t index);

private:
    GameData& data();
    GameControler& town_;
    bool savePending_ = false;
};
