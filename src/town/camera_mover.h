// Moves the town camera up and down between its limits: dragged by the finger, or gliding
// to a height (the last building at start, a new biome after an unlock).
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/tween.h"

class CameraMover : public brindle::Component {
public:
    float minY = 3.5f;
    float maxY = 8.0f;
    float inMaxY = 8.0f;
    float biomeHeight = 11.5f;
    // The view keeps this half height, or more on screens narrower than 9:16, so the town's
    // whole width (the plots at its edges) stays in view on tall phones.
    float halfHeight = 5.0f;
    float minHalfWidth = 5.0f * 9.0f / 16.0f;

    // y = clamp(y + deltaY, minY, maxY); x and z stay.
    void Move(float deltaY);
    // Glides the camera's local height to y over 2 s.
    void MoveSmooth(float yCoordinate);

    void Update() override;

private:
    brindle::Tween glide_;
};
