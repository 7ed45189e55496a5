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
        sr->sprite = gc->HousesCollection().GetSprite(*biome, index, 1);
        // The special pictures are drawn large; the plot shows them at a quarter.
        sr->transform().SetLocalScale({0.25f, 0.25f, 1});
    }
}
