// Picture names of every house type of every biome, by level, and of the empty parcel; the
// pictures themselves are drawn by the ArtBook when asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "town/biome_type.h"

struct HouseSpritesCollection {
    std::vector<std::string> sprites;  // levels 1, 2, 3; the first is the catalogue picture
};

struct BiomeHousesList {
    const BiomeType* biome = nullptr;
    std::vector<HouseSpritesCollection> houses;  // in house-type order; types 4..9 are special buildings
};

class HousesCollection {
public:
    std::vector<BiomeHousesList> biomeLists;
    std::string parcelSprite;

    // Level below 1 is the empty parcel. A biome, type or level the collection does not hold
    // is logged as an error and shows the parcel too, so a bad record never crashes the town.
    brindle::SpriteRef GetSprite(const BiomeType& biome, int32_t index, int32_t level) const;
    const std::string& GetSpriteName(const BiomeType& biome, int32_t index, int32_t level) const;

    // The first picture of every house type of the biome, in type order (empty, with a
    // warning, for a biome the collection does not list).
    std::vector<brindle::SpriteRef> GetBaseSprites(const BiomeType& biome) const;
    std::vector<std::string> GetBaseSpriteNames(const BiomeType& biome) const;

    // The first list of that kind, or null.
    const BiomeHousesList* FindBiome(const BiomeType& biome) const;
};
