/*
 * Looks up a kind's ground pictures and keeps them for later calls.
 */
#include "town/biome_environment_collection.h"

#include <string>

#include "platform/render/art_book.h"
#include "town/biome_type.h"

const BiomeEnvironmentSprites& BiomeEnvironmentCollection::For(const BiomeType* kind) const {
    // Kinds are compared by address, so null or an object other than the registered one for its
    // code falls back to boats.
    const BiomeType* known = kind && BiomeType::FromCode(kind->code()) == kind ? kind : &BiomeType::Boats();
    BiomeEnvironmentSprites* slot = &boats_;
    if (known == &BiomeType::Forest()) slot = &forest_;
    else if (known == &BiomeType::Winter()) slot = &winter_;
    else if (known == &BiomeType::Desert()) slot = &desert_;
    else if (known == &BiomeType::Barbie()) slot = &barbie_;
    else if (known == &BiomeType::China()) slot = &china_;
    // The background is assigned last and stands for all three pictures being loaded.
    if (!slot->background) {
        const std::string k = "biome/" + known->key() + "/";
        slot->road = brindle::ArtBook::Get(k + "road");
        slot->roadLong = brindle::ArtBook::Get(k + "road_long");
        slot->background = brindle::ArtBook::Get(k + "background");
    }
    return *slot;
}
