// Picture names of the three garden types by level, and of the empty parcel; the pictures are
// drawn by the ArtBook when asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

struct AreaSpritesCollection {
    std::vector<std::string> sprites;  // levels 1, 2, 3
};

class AreaCollection {
public:
    std::vector<AreaSpritesCollection> areaList;  // one per garden type
    std::string parcelSprite;

    // A garden type above 2 (or below 0) logs "AREA COLLECTION INDEX: " and the index and shows
    // the parcel; level 0 or below is the parcel; a level above 3 shows the level-3 picture.
    brindle::SpriteRef GetSprite(int32_t index, int32_t level) const;
    const std::string& GetSpriteName(int32_t index, int32_t level) const;

    // The first picture of each garden type.
    std::vector<brindle::SpriteRef> GetBaseSprites() const;
    std::vector<std::string> GetBaseSpriteNames() const;
};
