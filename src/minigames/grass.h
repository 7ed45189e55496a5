// One grass tile of the lawn: a trigger the mower drives into. Mowing it shows the short stripe
// underneath, shaded by the row or column the mower was driving along, so the lawn shows the
// mower's lanes as real mowed lawns do.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {
class SpriteRenderer;
}

class Grass : public brindle::Component {
public:
    // The mowed picture under the tile, hidden until the tile is mowed.
    brindle::Ref<brindle::SpriteRenderer> stripe;
    int col = 0, row = 0;  // the tile's cell, for the stripe's shade

    bool mowed() const { return mowed_; }
    // Shows the stripe for a mower driving along `dir` and marks the tile mowed; false when it
    // already was (the tile counts once).
    bool Mow(brindle::Vec3 dir);

    // The stripe picture for a tile at (col, row) mowed along `dir`: lanes alternate light and
    // dark across the driving direction.
    static const char* StripePicture(brindle::Vec3 dir, int col, int row);

private:
    bool mowed_ = false;
};
