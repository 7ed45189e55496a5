/*
 * Turns the node by the z part of its step; the axis is not normalized, so (0, 0, 2) at 45 gives
 * 90 degrees per second.
 */
#include "toolkit/misc/rotator3d.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace VAdiva::Modules::Misc {

void Rotator3d::Update() {
    brindle::Vec3 step = _axis * (_speed * brindle::Time::deltaTime());
    if (step.z != 0) transform().Rotate(step.z);
}

}  // namespace VAdiva::Modules::Misc
