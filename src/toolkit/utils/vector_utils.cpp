#include "toolkit/utils/vector_utils.h"

#include <climits>
#include <cmath>

namespace VAdiva::Modules::Utils {

namespace {
// Clamped so that a huge or non-finite component cannot make the conversion undefined.
int CeilToIntSafe(float v) {
    if (std::isnan(v)) return 0;
    double c = std::ceil(static_cast<double>(v));
    if (c >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (c <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(c);
}
}  // namespace

brindle::Vec3Int VectorUtils::ToVector3Int(brindle::Vec3 v) {
    return {CeilToIntSafe(v.x), CeilToIntSafe(v.y), CeilToIntSafe(v.z)};
}

std::vector<brindle::Vec3> VectorUtils::RemoveSimilarPoints(const std::vector<brindle::Vec3>& points,
                                                            float epsilon) {
    std::vector<brindle::Vec3> out = points;
    if (out.size() < 2) return out;
    // From the last down to the second: the points before `i` are untouched at that moment.
    for (size_t i = out.size() - 1; i >= 1; --i) {
        const brindle::Vec3 p = out[i];
        for (size_t j = 0; j < i; ++j) {
            const brindle::Vec3 q = out[j];
            if (std::fabs(p.x - q.x) < epsilon && std::fabs(p.y - q.y) < epsilon &&
                std::fabs(p.z - q.z) < epsilon) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return out;
}

}  // namespace VAdiva::Modules::Utils
