#include "town/special_house_slot.h"

#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "town/game_controler.h"

void SpecialHouseSlot::Setup(int32_t index, bool built) {
    build = built;
    auto* sr = specialHouseSprite.get();
    GameControler* gc = GameControler::Instance();
    if (!sr || !gc || !gc->assets()) return;
    if (built && biome) {
        // The pictures are painted at their size in the town, so they show at full scale.
        sr->sprite = gc->HousesCollection().GetSprite(*biome, index, 1);
        sr->transform().SetLocalScale({1, 1, 1});
    }
}
