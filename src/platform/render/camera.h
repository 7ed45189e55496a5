// Orthographic camera: its node's position is the centre of the view, `orthographicSize`
// half the visible height in world units. Screen points have their origin bottom-left, y up.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Rgb(0x7ec8e3);
    int depth = 0;               // cameras draw in increasing depth
    unsigned cullingMask = ~0u;  // layers drawn (bit per node layer)
    bool clearBackground = true;

    ~Camera() override;

    float aspect() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    // The visible rectangle in world units.
    Rect worldRect() const;
    // World (x, y) to screen pixels (origin bottom-left, y up) as one matrix.
    Mat3 worldToScreenMatrix() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // Whether the culling mask takes nodes of this layer. Layers outside the 32 mask bits are
    // seen only by a camera that sees everything.
    bool Sees(int layer) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Every enabled camera, in increasing depth (ties in the order they were enabled).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brindle
