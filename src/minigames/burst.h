// The mowing game's one-shot effects: a burst of pictures thrown up and falling away (clippings
// and a coin off each mowed tile, the shower of coins and diamonds of the reward).
#pragma once

#include <string>

namespace brindle {
class Node;
class ParticleSystem;
}  // namespace brindle

namespace minigames {

struct BurstStyle {
    std::string picture;
    int count = 1;
    float speed = 2;     // the fastest, in world units per second; the slowest half of it
    float spread = 360;  // degrees around straight up
    float gravity = -5;  // world units per second squared, downward when negative
    float size = 0.3f;   // world units at birth
    float lifetime = 0.5f;
    int sortingOrder = 0;
};

// A stopped burst on a new child of `parent`; Play() throws it once.
brindle::ParticleSystem* MakeBurst(brindle::Node* parent, const std::string& name, const BurstStyle& style);

}  // namespace minigames
