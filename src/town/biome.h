// One biome section of the town: up to eight plots and at most one special plot.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/component.h"

class BiomeType;
class GameControler;
class HouseSlot;
class SpecialHouseSlot;

class Biome : public brindle::Component {
public:
    const BiomeType* biomeType = nullptr;
    int32_t biomeIndex = 1;
    std::vector<brindle::Ref<HouseSlot>> houses;  // position i = the plot's place in the biome
    brindle::Ref<SpecialHouseSlot> specialHouse;
    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;

    // Hands the controller to this section and to its plots.
    void HandController(const brindle::Ref<GameControler>& gc);

    // Sets every plot up from the stored lists (an index beyond their end reads 0) and the
    // special plot from the special buildings by biome index.
    void SetupHouses(const std::vector<int32_t>& levels, const std::vector<int32_t>& imgIndexes,
                     int32_t biomeStartingIndex, const std::vector<int32_t>& areaIndexes);
    // The first plot is building.
    bool CheckIfBuilding() const;

    // A section out of the camera's reach lets its walkers sleep; waking puts them where their
    // walk has brought them meanwhile. Only a change of state touches the walkers.
    void SetAwake(bool awake);
    bool awake() const { return awake_; }
    // Keeps awake the sections within one section of what `cameraY` shows (a view
    // `viewHalfHeight` above and below it) and puts the others to sleep.
    static void WakeNear(const std::vector<brindle::Ref<Biome>>& sections, float cameraY,
                         float viewHalfHeight);

private:
    bool awake_ = true;
};
