// Spins its node about an axis at a steady rate. Our transforms rotate only about the view
// (z) axis, so only the z part of axis × speed turns the node: about z it spins at full
// speed, about the default up axis (or any axis in the screen plane) it stays still.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace VAdiva::Modules::Misc {

class Rotator3d : public brindle::Component {
public:
    brindle::Vec3 _axis{0, 1, 0};
    float _speed = 45;  // degrees per second

    void Update() override;
};

}  // namespace VAdiva::Modules::Misc
