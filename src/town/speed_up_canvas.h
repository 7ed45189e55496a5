// The world-space overlay of a building plot: its button reopens the plot's speed-up offer.
#pragma once

#include "platform/engine/component.h"

namespace brindle {
class Canvas;
}
class HouseSlot;

class SpeedUpCanvas : public brindle::Component {
public:
    brindle::Ref<brindle::Canvas> canvas;
    brindle::Ref<HouseSlot> house;

    // The overlay's button: a tap on the plot.
    void Action();
    // Hits on the overlay go through the town camera.
    void OnEnable() override;
};
