// The interface icons ("icon/coin", "icon/settings", ...), sized in pixels of the 1080 x 1920
// reference canvas at 100 pixels per unit, with bold outlines that stay readable on a phone.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "town/art/art_types.h"

namespace town::art {

class IconArt {
public:
    static constexpr int kSize = 128;  // most icons are this square
    // "icon/hand" points up-left; its pivot is the fingertip, so it can be put on what it shows.
    static constexpr Vec2 kHandPivot{0.2f, 0.92f};

    static void Register();
    static const std::vector<std::string>& Names();
};

}  // namespace town::art
