// The gardens a plot can hold ("garden/<type>/<level>"): flower beds, a park with trees and a
// bench, and a fountain pond, each growing richer with its level.
#pragma once

#include "platform/render/painter.h"
#include "town/art/art_types.h"

namespace town::art {

class GardenArt {
public:
    static constexpr int kTypes = 3;
    static constexpr float kWidth = 1.3f, kHeight = 1.2f;  // canvas, world units

    static void Register();
    static void Paint(Painter& p, int type, int level);
};

}  // namespace town::art
