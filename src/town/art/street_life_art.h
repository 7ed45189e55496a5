// The town's street life: the delivery truck ("town/truck", seen from the side, facing right)
// and the tiny walkers, whose bodies ("town/walker/body/<i>") and heads ("town/walker/head/<i>")
// mix freely: the body's pivot is at its feet, the head's just above its chin, so a head put
// TownArt::kWalkerNeckHeight above a body sits on its shoulders.
#pragma once

#include "town/art/art_types.h"

namespace town::art {

class StreetLifeArt {
public:
    static constexpr int kWalkerParts = 4;
    static constexpr float kBodyHeight = 0.15f, kHeadHeight = 0.11f;  // world units

    static void Register();
};

}  // namespace town::art
