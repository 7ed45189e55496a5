// Small numeric helpers: linear remapping between ranges and squared distances (cheaper
// than distances when only comparing them).
#pragma once

#include "platform/engine/math.h"

namespace VAdiva::Modules::Utils {

class MathFunctions {
public:
    // Maps `value` from [a0, a1] onto [b0, b1], without clamping (values outside the first
    // range land outside the second). An empty first range gives b0 rather than a division by zero.
    static float Map(float value, float a0, float a1, float b0, float b1) {
        if (a1 == a0) return b0;
        return (value - a0) / (a1 - a0) * (b1 - b0) + b0;
    }
    static float DistanceSquared(brindle::Vec3 a, brindle::Vec3 b) {
        float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
        return x * x + y * y + z * z;
    }
    static float DistanceSquared(brindle::Vec2 a, brindle::Vec2 b) {
        float x = a.x - b.x, y = a.y - b.y;
        return x * x + y * y;
    }
};

}  // namespace VAdiva::Modules::Utils
