// One slot of a build puzzle's outline. Its world position is where the piece of the same
// index must end up, and its local x scale is the scale pieces take while dragged and placed.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

class TargetPiece : public brindle::Component {
public:
    int32_t Index = 0;
};
