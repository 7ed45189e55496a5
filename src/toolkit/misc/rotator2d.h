// Spins its node about the view axis at a steady rate (scaled game time).
#pragma once

#include "platform/engine/component.h"

namespace VAdiva::Modules::Misc {

class Rotator2d : public brindle::Component {
public:
    float _anglesPerSeconds = 50;  // degrees per second, counter-clockwise when positive

    void Update() override;
};

}  // namespace VAdiva::Modules::Misc
