#include "town/house_slot.h"

#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "town/game_controler.h"

void HouseSlot::Setup(const BiomeType* b, int32_t imgIndex, int32_t lvl, int32_t gIndex, bool house,
                      int32_t bIndex) {
    continueWorkAfterQuit = false;
    isHouse = house;
    GameControler* gc = GameControler::Instance();
    if (auto* sr = houseSpriteRenderer.get(); sr && gc && gc->assets()) {
        if (house && b) sr->sprite = gc->HousesCollection().GetSprite(*b, imgIndex, lvl);
        else sr->sprite = gc->AreaCollection().GetSprite(imgIndex, lvl);
    }
    biome = b;
    myBuildingIndex = houseTypeIndex = imgIndex;
    biomeIndex = bIndex;
    level = lvl;
    generalIndex = gIndex;
    if (auto* badge = alertLvlimg.get()) {
        if (lvl >= 0 && lvl <= 2 && static_cast<size_t>(lvl) < LvlIcons.size()) badge->sprite = LvlIcons[lvl];
    }
}

void HouseSlot::CheckAfterStart() {}
