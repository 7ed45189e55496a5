/*
 * Fills the house cards from the controller's tables, with pictures that depend on the plot's
 * biome.
 */
#include "town/panels/build_house_panel.h"

#include "platform/engine/log.h"
#include "town/game_controler.h"
#include "town/houses_collection.h"

void BuildHousePanel::Setup(const BiomeType* biome, IndexAction buildClickedCallback) {
    GameControler* gc = Controller();
    if (!gc || !gc->assets()) return;
    std::vector<brindle::SpriteRef> pictures;
    // Without a biome the list stays empty, and FillContainers still shows the priced cards,
    // passing them a null picture.
    if (biome)
        pictures = gc->HousesCollection().GetBaseSprites(*biome);
    else
        brindle::Log::Warning("BuildHousePanel: the plot has no biome; the house pictures are left out");
    FillContainers(gc->HousesPrices(), gc->HousesTimes(), pictures, buildClickedCallback, true);
}
