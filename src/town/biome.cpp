#include "town/biome.h"

#include <algorithm>

#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/special_house_slot.h"

namespace {
int32_t At(const std::vector<int32_t>& v, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}
}  // namespace

void Biome::SetupHouses(const std::vector<int32_t>& levels, const std::vector<int32_t>& imgIndexes,
                        int32_t start, const std::vector<int32_t>& areaIndexes) {
    for (size_t i = 0; i < houses.size(); ++i) {
        HouseSlot* slot = houses[i].get();
        if (!slot) continue;
        int32_t g = start + static_cast<int32_t>(i);
        bool house = std::find(areaIndexes.begin(), areaIndexes.end(), g) == areaIndexes.end();
        slot->Setup(biomeType, At(imgIndexes, g), At(levels, g), g, house, biomeIndex);
        slot->CheckAfterStart();
        if (GameControler* gc = controller.get()) slot->SpawnHumans(gc->GetPopulationOfHouse(slot->level));
    }
    if (SpecialHouseSlot* special = specialHouse.get()) {
        special->biomeIndex = biomeIndex;
        special->biome = biomeType;
        GameControler* gc = controller.get();
        if (gc && gc->gameData.specialBuildings) {
            auto it = gc->gameData.specialBuildings->find(biomeIndex);
            if (it != gc->gameData.specialBuildings->end()) special->Setup(it->second, true);
        }
    }
}

void Biome::HandController(const brindle::Ref<GameControler>& gc) {
    controller = gc;
    for (auto& h : houses)
        if (HouseSlot* slot = h.get()) slot->controller = gc;
    if (SpecialHouseSlot* special = specialHouse.get()) special->controller = gc;
}

bool Biome::CheckIfBuilding() const {
    return !houses.empty() && houses[0] && houses[0]->duringWork;
}
