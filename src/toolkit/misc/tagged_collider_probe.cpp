#include "toolkit/misc/tagged_collider_probe.h"

#include <array>
#include <span>

#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace VAdiva::Modules::Misc {

namespace {
std::array<brindle::Collider2D*, TaggedColliderProbe::kBufferSize>& SharedBuffer() {
    static std::array<brindle::Collider2D*, TaggedColliderProbe::kBufferSize> buffer{};
    return buffer;
}
}  // namespace

bool TaggedColliderProbe::AnyNear(brindle::Vec2 center, float radius, std::string_view tag) {
    auto& buffer = SharedBuffer();
    int found =
        brindle::Physics2D::OverlapCircleNonAlloc(center, radius, std::span<brindle::Collider2D*>(buffer));
    bool any = false;
    for (int i = 0; i < found && i < kBufferSize; ++i)
        if (buffer[static_cast<size_t>(i)] && buffer[static_cast<size_t>(i)]->node().CompareTag(tag))
            any = true;
    // Nothing of this test is kept: a stale pointer in the shared buffer could outlive its collider.
    buffer.fill(nullptr);
    return any;
}

}  // namespace VAdiva::Modules::Misc
