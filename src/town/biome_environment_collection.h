// The ground pictures of each biome kind that a section is dressed with: the long road, the
// short paths and the background.
#pragma once

#include "platform/render/sprite.h"

class BiomeType;

struct BiomeEnvironmentSprites {
    brindle::SpriteRef road;      // the short paths from the road to the plots
    brindle::SpriteRef roadLong;  // the road through the section
    brindle::SpriteRef background;
};

class BiomeEnvironmentCollection {
public:
    // The pictures of a kind, painted the first time a section of that kind is dressed (a
    // background is large, and most towns show few kinds); a section without a known kind
    // shows the boats pictures.
    const BiomeEnvironmentSprites& For(const BiomeType* kind) const;

private:
    mutable BiomeEnvironmentSprites forest_, winter_, desert_, boats_, barbie_, china_;
};
