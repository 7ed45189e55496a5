// The faces of the cities in the ranking: a set of round portraits, each a different mix of
// background, skin, hair and hair colour, painted once into the art book.
#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite.h"

class RankAvatars {
public:
    static constexpr int kCount = 20;
    static std::string Name(int index);
    // Registers the painters (once; later calls change nothing).
    static void Register();
    // Every avatar, index k at position k.
    static std::vector<brindle::SpriteRef> All();
};
