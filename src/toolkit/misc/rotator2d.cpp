/*
 * Scales the rate by frame time: at 50, a 0.02 s frame turns the node 1 degree.
 */
#include "toolkit/misc/rotator2d.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace VAdiva::Modules::Misc {

void Rotator2d::Update() {
    transform().Rotate(_anglesPerSeconds * brindle::Time::deltaTime());
}

}  // namespace VAdiva::Modules::Misc
