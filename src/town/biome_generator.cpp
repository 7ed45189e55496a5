#include "town/biome_generator.h"

#include "town/game_controler.h"

void BiomeGenerator::Start() { LoadBiomes(); }

void BiomeGenerator::LoadBiomes() {
    GameControler* gc = GameControler::Instance();
    if (!gc || gc->BiomesUnlocked() <= 3) return;
    gc->SetupHouses();
}
