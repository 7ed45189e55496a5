// The tutorial's guide and her speech bubble, in the town's flat outlined style, sized in pixels
// of the 1080 x 1920 reference canvas at 100 pixels per unit: the girl in her yellow hard hat
// seen from the waist up ("guide/girl", pivot at the bottom centre), her waving arm drawn
// pointing up ("guide/girl_arm", pivot at the shoulder, so turning it swings the hand), and the
// bubble ("guide/bubble", nine-sliced) with its tail ("guide/bubble_tail", pointing left).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "town/art/art_types.h"

namespace town::art {

class GuideArt {
public:
    static constexpr int kGirlWidth = 360, kGirlHeight = 640;
    static constexpr int kArmWidth = 150, kArmHeight = 250;
    // Where the waving arm's shoulder sits on the girl, in her picture's pixels (y down).
    static constexpr Vec2 kShoulder{286, 396};
    static constexpr Vec2 kArmPivot{0.3f, 0.1f};

    static void Register();
    static const std::vector<std::string>& Names();
};

}  // namespace town::art
