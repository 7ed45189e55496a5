/*
 * Sets up the plots of one section from town-wide lists and puts its walkers to sleep when the
 * camera is far away. The controller comes through HandController; SetupHouses needs it to spawn
 * humans and to find the special building, and without it the plots are still set up but stay
 * unpeopled. WakeNear drives SetAwake over all the sections it is given.
 */
#include "town/biome.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"
#include "town/biome_generator.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/human.h"
#include "town/special_house_slot.h"
#include "town/town_scenes.h"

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
        // The lists are indexed across the town: with start 16, the plot at position 3 is number
        // 19. A number found in areaIndexes marks a plot that is not a house.
        bool house = std::find(areaIndexes.begin(), areaIndexes.end(), g) == areaIndexes.end();
        slot->Setup(biomeType, At(imgIndexes, g), At(levels, g), g, house, biomeIndex);
        slot->CheckAfterStart();
        if (GameControler* gc = controller.get()) slot->SpawnHumans(gc->GetPopulationOfHouse(slot->level));
    }
    if (SpecialHouseSlot* special = specialHouse.get()) {
        special->biomeIndex = biomeIndex;
        special->biome = biomeType;
        GameControler* gc = controller.get();
        // A section with no entry under its index leaves its special plot without a Setup call.
        if (gc && gc->gameData.specialBuildings) {
            auto it = gc->gameData.specialBuildings->find(biomeIndex);
            if (it != gc->gameData.specialBuildings->end()) special->Setup(it->second, true);
        }
    }
}

void Biome::HandController(const brindle::Ref<GameControler>& gc) {
    controller = gc;
    for (auto& h : houses)
        if (HouseSlot* slot = h.get()) {
            slot->controller = gc;
            slot->MarkAlertChanged();  // set up before it knew the controller
        }
    if (SpecialHouseSlot* special = specialHouse.get()) special->controller = gc;
}

bool Biome::CheckIfBuilding() const {
    return !houses.empty() && houses[0] && houses[0]->duringWork;
}

void Biome::SetAwake(bool awake) {
    if (awake == awake_) return;
    awake_ = awake;
    for (auto& ref : houses) {
        HouseSlot* slot = ref.get();
        if (!slot) continue;
        if (awake)
            slot->Wake();
        else
            slot->Sleep();
        // Walkers are reached through their plots, and a node that is gone or has no Human is
        // skipped.
        for (auto& h : slot->humans) {
            brindle::Node* n = h.get();
            Human* walker = n ? n->GetComponent<Human>() : nullptr;
            if (!walker) continue;
            if (awake)
                walker->Wake();
            else
                walker->Sleep();
        }
    }
}

void Biome::WakeNear(const std::vector<brindle::Ref<Biome>>& sections, float cameraY, float viewHalfHeight) {
    // A section whose middle is within half a section of the view shows; the sections next to
    // those stay awake too, so a section wakes well before any of it scrolls into view.
    const float reach = viewHalfHeight + BiomeGenerator::kSectionHeight;
    for (const auto& ref : sections)
        if (Biome* b = ref.get()) {
            const float middle = b->transform().position().y + town::SectionLayout::kBackgroundY;
            // With a half view of 9.6 the reach is 20.3: for a camera at 0, sections centred at 0
            // and 10.7 are awake and one at 21.4 sleeps.
            b->SetAwake(std::fabs(middle - cameraY) <= reach);
        }
}
