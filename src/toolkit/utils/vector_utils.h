// Conversions between 2D, 3D and integer vectors, and removal of near-duplicate points.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace VAdiva::Modules::Utils {

class VectorUtils {
public:
    static brindle::Vec2 ToVector2(brindle::Vec3 v) { return {v.x, v.y}; }
    static brindle::Vec3 ToVector3(brindle::Vec2 v, float zComponent = 0) { return {v.x, v.y, zComponent}; }
    // Each component rounded up (1.2 gives 2, -1.8 gives -1).
    static brindle::Vec3Int ToVector3Int(brindle::Vec3 v);
    static brindle::Vec3 ToVector3(brindle::Vec3Int v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }

    // A copy without the points that lie closer than `epsilon` (in each of x, y and z) to an
    // earlier point; the first of each cluster stays. Lists of 0 or 1 points come back as they are.
    static std::vector<brindle::Vec3> RemoveSimilarPoints(const std::vector<brindle::Vec3>& points,
                                                          float epsilon);
};

}  // namespace VAdiva::Modules::Utils
