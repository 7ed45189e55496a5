/*
 * Resolves a garden type and level to a picture name, and that name to a sprite through the
 * ArtBook. GetSpriteName makes the checks and falls back to the parcel picture, so GetSprite needs
 * none of its own.
 */
#include "town/area_collection.h"

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"

using brindle::Log;

namespace {
constexpr int32_t kGardenTypes = 3;
constexpr int32_t kTopLevel = 3;
}  // namespace

// The returned reference points into this object, so it lasts only while the lists and names stay
// unchanged.
const std::string& AreaCollection::GetSpriteName(int32_t index, int32_t level) const {
    if (index > kGardenTypes - 1 || index < 0 || index >= static_cast<int32_t>(areaList.size())) {
        Log::Error("AREA COLLECTION INDEX: " + std::to_string(index));
        return parcelSprite;
    }
    if (level <= 0) return parcelSprite;
    const auto& sprites = areaList[static_cast<size_t>(index)].sprites;
    // Level 5 becomes 3 and reads sprites[2]; if the type has only two sprites, the parcel is
    // returned instead.
    const int32_t wanted = std::min(level, kTopLevel);
    if (wanted > static_cast<int32_t>(sprites.size())) {
        Log::Error(
            brindle::Format("AREA COLLECTION: no level {0} picture for garden type {1}", wanted, index));
        return parcelSprite;
    }
    return sprites[static_cast<size_t>(wanted - 1)];
}

brindle::SpriteRef AreaCollection::GetSprite(int32_t index, int32_t level) const {
    return brindle::ArtBook::Get(GetSpriteName(index, level));
}

std::vector<std::string> AreaCollection::GetBaseSpriteNames() const {
    std::vector<std::string> names;
    names.reserve(areaList.size());
    // An empty entry still adds a name, so positions in the result keep matching the garden types.
    for (const auto& area : areaList)
        names.push_back(area.sprites.empty() ? parcelSprite : area.sprites.front());
    return names;
}

std::vector<brindle::SpriteRef> AreaCollection::GetBaseSprites() const {
    std::vector<brindle::SpriteRef> sprites;
    for (const auto& name : GetBaseSpriteNames()) sprites.push_back(brindle::ArtBook::Get(name));
    return sprites;
}
