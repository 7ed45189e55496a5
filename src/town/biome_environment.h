// The scenery of one biome kind in the build puzzle: the puzzle keeps a list of these and
// shows the one whose kind matches the house being built.
#pragma once

#include "platform/engine/node.h"
#include "platform/engine/object.h"
#include "town/biome_type.h"

struct BiomeEnvironment {
    brindle::Ref<brindle::Node> environment;  // scene object holding the scenery
    const BiomeType* biomeType = nullptr;
};
