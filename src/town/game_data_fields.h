// Every field of the record, shared by the codec's writing and reading halves.
#pragma once

#include "town/game_data.h"

namespace game_data_fields {
// Every field of the record, in declaration order. One list serves both directions, so a field
// added to GameData and here is written and read alike.
template <class G, class V>
void VisitFields(G& d, V&& v) {
    // The quoted name is the key in the save file, independent of the member's name. Renaming the
    // member is harmless, but changing the string orphans the value in existing saves, which then
    // reads as absent. Names must be unique: a repeated one would overwrite its twin in the JSON
    // yet appear twice in the bytes. The record may be const or not, and the visitor receives its
    // fields accordingly.
    v("houseLevels", d.houseLevels);
    v("houseImgIndexes", d.houseImgIndexes);
    v("areasGeneralIndexes", d.areasGeneralIndexes);
    v("gold", d.gold);
    v("diamonds", d.diamonds);
    v("biomesUnlocked", d.biomesUnlocked);
    v("lastSaveTime", d.lastSaveTime);
    v("bankLvl", d.bankLvl);
    v("upgradeMiniGameLvl", d.upgradeMiniGameLvl);
    v("aboveFive", d.aboveFive);
    v("task1Type", d.task1Type);
    v("task1Data", d.task1Data);
    v("task2Type", d.task2Type);
    v("task2Data", d.task2Data);
    v("task3Type", d.task3Type);
    v("task3Data", d.task3Data);
    v("tasksGenerated", d.tasksGenerated);
    v("generatedBiomes", d.generatedBiomes);
    v("biomeEnv", d.biomeEnv);
    v("cityname", d.cityname);
    v("tutorialFinished", d.tutorialFinished);
    v("lastBuildingYPosition", d.lastBuildingYPosition);
    v("cityLvl", d.cityLvl);
    v("rewardedCityLvl", d.rewardedCityLvl);
    v("vadezizuzuCollection", d.vadezizuzuCollection);
    v("numOfHousesInVadezizuzu", d.numOfHousesInVadezizuzu);
    v("rankRows", d.rankRows);
    v("playerPos", d.playerPos);
    v("rankIndex", d.rankIndex);
    v("music", d.music);
    v("sfx", d.sfx);
    v("language", d.language);
    v("lastDailyReward", d.lastDailyReward);
    v("dailyRewardCount", d.dailyRewardCount);
    v("bonusGold", d.bonusGold);
    v("vadezizuzuTutorialOpened", d.vadezizuzuTutorialOpened);
    // Keyed by a plot's general index and read together with wasBuildingDuringBreak: HouseSlot
    // resumes a timer when both maps have an entry for the plot and the flag is true.
    v("buildingTimes", d.buildingTimes);
    v("wasBuildingDuringBreak", d.wasBuildingDuringBreak);
    v("giftFromCreators", d.giftFromCreators);
    v("tracking", d.tracking);
    v("vadezizuzuRowsCollected", d.vadezizuzuRowsCollected);
    v("miniGamesPlayed", d.miniGamesPlayed);
    v("tutorialStage", d.tutorialStage);
    v("conversionValue", d.conversionValue);
    v("debug", d.debug);
    v("localizedCityName", d.localizedCityName);
    v("specialBuildings", d.specialBuildings);
    v("mowingTutorialFinished", d.mowingTutorialFinished);
    // A new field may go anywhere in this list, because the encoder sorts by name before writing.
    v("gameVersion", d.gameVersion);
}
}  // namespace game_data_fields
