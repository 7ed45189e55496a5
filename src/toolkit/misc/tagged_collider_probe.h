// The proximity test shared by the "play while a tagged collider is near" behaviours: the
// colliders within a radius of a point, read into one buffer of 24 that they all share
// (main thread only), so the periodic test allocates nothing.
#pragma once

#include <string_view>

#include "platform/engine/math.h"

namespace VAdiva::Modules::Misc {

class TaggedColliderProbe {
public:
    static constexpr int kBufferSize = 24;
    // Whether one of the (at most 24) colliders within `radius` of `center` carries `tag`.
    static bool AnyNear(brindle::Vec2 center, float radius, std::string_view tag);
};

}  // namespace VAdiva::Modules::Misc
