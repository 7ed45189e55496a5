// The town's whole stored record: plot levels and types by general index (biome position * 8
// + plot position), currencies, biomes, tasks, ranking, settings, timers and tutorial stage.
// A plain tree of values, written whole to the save file after every change that matters.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"

class EconomyDesignData;

class GameData {
public:
    // Rows of the encyclopedia and of the ranking; a row may be null.
    using Row = std::optional<std::vector<int32_t>>;

    static constexpr int32_t kCurrentVersion = 1;
    static constexpr size_t kFreshVadezizuzuRows = 19;
    static constexpr size_t kVadezizuzuRows = 27;
    static constexpr size_t kRankRows = 10;

    // Member initialisers are the values of a fresh record, except the purse, which comes from
    // the economy data (see Fresh).
    std::vector<int32_t> houseLevels;
    std::vector<int32_t> houseImgIndexes;
    std::vector<int32_t> areasGeneralIndexes;
    float gold = 0;
    int32_t diamonds = 0;
    int32_t biomesUnlocked = 1;
    brindle::DateTime lastSaveTime;
    int32_t bankLvl = 0;
    int32_t upgradeMiniGameLvl = 0;
    bool aboveFive = false;
    int32_t task1Type = 0;
    std::array<int32_t, 3> task1Data{};
    int32_t task2Type = 0;
    std::array<int32_t, 3> task2Data{};
    int32_t task3Type = 0;
    std::array<int32_t, 3> task3Data{};
    bool tasksGenerated = false;
    std::map<int32_t, int32_t> generatedBiomes;    // biome number -> biome kind code
    std::vector<std::array<int32_t, 4>> biomeEnv;  // entry k belongs to biome number k + 4
    std::string cityname;
    bool tutorialFinished = false;
    float lastBuildingYPosition = 3.5f;
    int32_t cityLvl = 1;
    // The last city level whose level-up reward was claimed; the levels above it still owe
    // theirs. Absent in older records, which the migration starts from their city level.
    int32_t rewardedCityLvl = 1;
    std::vector<Row> vadezizuzuCollection = std::vector<Row>(kFreshVadezizuzuRows);
    int32_t numOfHousesInVadezizuzu = 0;
    std::vector<Row> rankRows = std::vector<Row>(kRankRows);
    int32_t playerPos = 9;
    int32_t rankIndex = 0;
    bool music = true;
    bool sfx = true;
    std::optional<std::string> language;
    brindle::DateTime lastDailyReward;
    int32_t dailyRewardCount = 0;
    int32_t bonusGold = 0;
    bool vadezizuzuTutorialOpened = false;
    std::map<int32_t, brindle::DateTime> buildingTimes;  // general index -> start of its build timer
    std::map<int32_t, bool> wasBuildingDuringBreak;      // general index -> a build timer runs
    bool giftFromCreators = false;
    bool tracking = false;
    int32_t vadezizuzuRowsCollected = 0;
    int32_t miniGamesPlayed = 0;
    int32_t tutorialStage = 0;
    int32_t conversionValue = 0;
    bool debug = false;
    std::string localizedCityName;
    // Null in records written before special buildings existed; the migration replaces it
    // with an empty map. A fresh record has an empty map.
    std::optional<std::map<int32_t, int32_t>> specialBuildings = std::map<int32_t, int32_t>{};
    bool mowingTutorialFinished = false;
    int32_t gameVersion = kCurrentVersion;

    // A new player's record: the defaults above with the starting coins and diamonds.
    static GameData Fresh(const EconomyDesignData& economy);

    // Number of special buildings standing (0 while the map is null).
    int32_t SpecialBuildingCount() const {
        return specialBuildings ? static_cast<int32_t>(specialBuildings->size()) : 0;
    }

    bool operator==(const GameData&) const = default;
};
