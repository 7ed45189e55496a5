/*
 * Fills the garden cards from the controller's price, time and picture tables; without a
 * controller or its assets the cards stay as they were.
 */
#include "town/panels/build_area_panel.h"

#include "town/area_collection.h"
#include "town/game_controler.h"

void BuildAreaPanel::Setup(const BiomeType*, IndexAction buildAreaClickedCallback) {
    GameControler* gc = Controller();
    if (!gc || !gc->assets()) return;
    // Gardens look the same in every biome.
    FillContainers(gc->AreaPrices(), gc->AreaTimes(), gc->AreaCollection().GetBaseSprites(),
                   buildAreaClickedCallback, false);
}
