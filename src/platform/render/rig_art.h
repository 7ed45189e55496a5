// The pictures of the shipped skeletal rigs ("rig/<rig>/<part>"): the menu's logo letters and
// art, the packing containers' happy face, the citizen's parts in several outfits and the city
// truck, in the flat outlined look of the game's other pictures. Each part is painted with its
// pivot where its bone holds it. They are engine pictures: always in the ArtBook.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/render/art_book.h"

namespace brindle {

class RigArt {
public:
    // The citizen's outfits, one skin each in the citizen rig.
    static const std::vector<std::string>& CitizenOutfits();

    // Every rig picture's painter by name.
    static std::map<std::string, ArtBook::PaintFn> Painters();
};

}  // namespace brindle
