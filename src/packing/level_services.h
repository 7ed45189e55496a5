// The level spawner and levels manager as both game shells see them: plain interfaces, so the
// packing puzzle needs no service frame; the shell registers adapters of them as its services.
#pragma once

#include <vector>

#include "packing/game_level.h"
#include "packing/level_collections.h"

namespace Packing {

class ILevelSpawnerService {
public:
    virtual ~ILevelSpawnerService() = default;
    virtual void SpawnLevel(const GameLevelRef& level) = 0;
    virtual void DeSpawnLevel() = 0;
    virtual void HideLevel() = 0;
    virtual GameLevel* GetSpawnedLevel() const = 0;
    virtual void SetOnGridItemsColorT(float t) = 0;
};

class ILevelsManagerService {
public:
    virtual ~ILevelsManagerService() = default;
    virtual GameLevelRef GetSingleLevel(int32_t index) const = 0;
    virtual std::vector<HouseUpgradeStage> GetHouseUpgradeSequence(int32_t index) const = 0;
};

}  // namespace Packing
