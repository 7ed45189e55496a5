// A finished player's town of any size, for the benchmarks: every plot built, every generated
// section dressed, the tasks dealt and the tutorial done, so that a start shows the town with
// no panel of its own in the way.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "platform/engine/clock.h"
#include "town/game_data.h"
#include "town/game_data_codec.h"

namespace bench {

// With `finishedBuild`, the first plot's upgrade timer ran out while the app was closed, so the
// start completes that build as a live timer would.
inline GameData MakeTownRecord(int biomes, bool finishedBuild = false,
                               brindle::DateTime saved = brindle::DateTime::Now()) {
    const int sections = biomes < 3 ? 3 : biomes;
    const int plots = sections * 8;
    GameData d;
    for (int g = 0; g < plots; ++g) {
        d.houseLevels.push_back(g < biomes * 8 ? 1 + g % 3 : 0);
        const bool area = g % 4 == 3;  // every fourth plot is a garden, of three kinds
        d.houseImgIndexes.push_back(area ? g % 3 : g % 4);
        if (g < biomes * 8 && area) d.areasGeneralIndexes.push_back(g);
        if (g < biomes * 8) {
            d.buildingTimes[g] = brindle::DateTime();  // built long ago, no timer running
            d.wasBuildingDuringBreak[g] = false;
        }
    }
    if (finishedBuild) {
        d.buildingTimes[0] = saved.AddDays(-30);
        d.wasBuildingDuringBreak[0] = true;
    }
    for (int b = 4; b <= biomes; ++b) {
        d.generatedBiomes[b] = b % 6;
        // Opposite spawn points never show the same decoration.
        d.biomeEnv.push_back({b % 3, (b + 1) % 3, (b + 2) % 3, (b + 2) % 3});
    }
    for (int b = 1; b <= biomes; ++b) (*d.specialBuildings)[b] = b % 6 + 4;
    d.vadezizuzuCollection.assign(GameData::kVadezizuzuRows, std::vector<int32_t>{1, 1, 0, 0});
    d.rankRows.clear();
    for (int i = 0; i < 10; ++i) d.rankRows.push_back(std::vector<int32_t>{i, 5000 - i * 300});
    d.gold = 1000.0f * static_cast<float>(biomes);
    d.diamonds = 50;
    d.biomesUnlocked = biomes;
    d.cityname = "Benchmark Town";
    d.localizedCityName = "<font=\"Latin\">Benchmark Town</font>";
    d.language = "English";
    // Tasks far from done, so no start deals new ones or opens a lock.
    d.task1Type = 0;
    d.task1Data = {1000, 0, 0};
    d.task2Type = 1;
    d.task2Data = {1000, 0, 0};
    d.task3Type = 6;
    d.task3Data = {1000000, 0, 0};
    d.tasksGenerated = true;
    d.tutorialFinished = true;
    d.mowingTutorialFinished = true;
    d.tutorialStage = 9;
    d.tracking = true;
    d.cityLvl = biomes * 2;
    d.rewardedCityLvl = d.cityLvl;
    d.lastSaveTime = saved;
    d.lastDailyReward = saved;
    return d;
}

// Writes the record as the game's save file into `dir` (created, marked as a data folder).
inline bool WriteTownRecord(const std::string& dir, int biomes, std::string& error, bool finishedBuild = false) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::vector<uint8_t> bytes = EncodeGameData(MakeTownRecord(biomes, finishedBuild));
    std::ofstream(fs::path(dir) / brindle::app::kDataMarker) << "benchmark data folder\n";
    std::ofstream out(fs::path(dir) / "BrindleSave.bsv", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write the record into " + dir;
        return false;
    }
    return true;
}

}  // namespace bench
