/*
 * Copies the starting purse into a default record; gold becomes a float here.
 */
#include "town/game_data.h"

#include "town/economy_design_data.h"

GameData GameData::Fresh(const EconomyDesignData& economy) {
    GameData data;
    data.gold = static_cast<float>(economy.startingGold);
    data.diamonds = economy.startingPremium;
    return data;
}
