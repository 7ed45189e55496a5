/*
 * Resolves a house type and level to a picture name by a linear scan of the biome lists, then has
 * ArtBook supply the picture for that name. The picture getters go through the name getters, so
 * both share the same fallbacks. Nothing is cached here, so a change to the lists shows at the
 * next call.
 */
#include "town/houses_collection.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"

using brindle::Format;
using brindle::Log;

// Biomes match by address, so a copy of a BiomeType finds nothing. The result points into
// biomeLists and dangles if that vector reallocates.
const BiomeHousesList* HousesCollection::FindBiome(const BiomeType& biome) const {
    for (const auto& list : biomeLists)
        if (list.biome == &biome) return &list;
    return nullptr;
}

const std::string& HousesCollection::GetSpriteName(const BiomeType& biome, int32_t index,
                                                   int32_t level) const {
    // Checked before the biome, so an empty plot logs no error even where the biome is not listed.
    if (level < 1) return parcelSprite;
    const BiomeHousesList* list = FindBiome(biome);
    if (!list) {
        Log::Error(Format("HOUSES COLLECTION: no houses for biome {0}", biome.name()));
        return parcelSprite;
    }
    if (index < 0 || index >= static_cast<int32_t>(list->houses.size())) {
        Log::Error(Format("HOUSES COLLECTION: no house type {0} in biome {1}", index, biome.name()));
        return parcelSprite;
    }
    const auto& sprites = list->houses[static_cast<size_t>(index)].sprites;
    if (level > static_cast<int32_t>(sprites.size())) {
        Log::Error(Format("HOUSES COLLECTION: no level {0} picture for house type {1} in biome {2}", level,
                          index, biome.name()));
        return parcelSprite;
    }
    // Levels count from 1 and the vector from 0: with three pictures, level 3 reads element 2,
    // while level 4 has already returned the parcel.
    return sprites[static_cast<size_t>(level - 1)];
}

brindle::SpriteRef HousesCollection::GetSprite(const BiomeType& biome, int32_t index, int32_t level) const {
    return brindle::ArtBook::Get(GetSpriteName(biome, index, level));
}

std::vector<std::string> HousesCollection::GetBaseSpriteNames(const BiomeType& biome) const {
    std::vector<std::string> names;
    const BiomeHousesList* list = FindBiome(biome);
    if (!list) {
        Log::Warning(Format("HOUSES COLLECTION: no houses for biome {0}", biome.name()));
        return names;
    }
    names.reserve(list->houses.size());
    // A type without pictures still gets an entry, which keeps positions in the result equal to
    // house type indices.
    for (const auto& house : list->houses)
        names.push_back(house.sprites.empty() ? parcelSprite : house.sprites.front());
    return names;
}

std::vector<brindle::SpriteRef> HousesCollection::GetBaseSprites(const BiomeType& biome) const {
    std::vector<brindle::SpriteRef> sprites;
    for (const auto& name : GetBaseSpriteNames(biome)) sprites.push_back(brindle::ArtBook::Get(name));
    return sprites;
}
