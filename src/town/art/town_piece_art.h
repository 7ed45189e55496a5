// The town's own pieces around the houses: the empty plot ("parcel/empty"), the special plot,
// the bank by level, the lock sign and its padlocks, the construction overlay, the alert and
// level badges of a plot, and the clouds drifting over the town.
#pragma once

#include "platform/engine/math.h"
#include "town/art/art_types.h"

namespace town::art {

class TownPieceArt {
public:
    static constexpr int kBankLevels = 5;  // "town/bank/0" .. "town/bank/4"
    static constexpr int kBadges = 3;
    static constexpr int kClouds = 3;
    // The lock panel's pivot is the centre of its board, where the text goes.
    static constexpr Vec2 kLockPanelPivot{0.5f, 0.6f};

    static void Register();
};

}  // namespace town::art
