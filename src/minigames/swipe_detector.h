// Turns the player's finger strokes into steering: a stroke longer than the threshold, more
// along one axis than the other, steers the mower that way. The stroke is measured again from
// each recognised swipe, so one long gesture can steer several times while the finger is down.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class LevelControler;

class SwipeDetector : public brindle::Component {
public:
    brindle::Vec2 fingerDown;  // the latest pointer position of the gesture (screen pixels)
    brindle::Vec2 fingerUp;    // where the current swipe is measured from
    bool detectSwipeOnlyAfterRelease = false;
    float SWIPE_THRESHOLD = 20;  // screen pixels
    brindle::Ref<LevelControler> levelControler;

    void Update() override;
    // Steers when the travel from fingerUp to fingerDown counts as a swipe; equal travel both
    // ways, or travel of exactly the threshold, never does.
    void CheckSwipe();
};
