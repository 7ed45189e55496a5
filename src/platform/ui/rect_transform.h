// Layout of a UI node inside its parent's rectangle: anchors, pivot, anchored position and
// size, in canvas units (the canvas's reference resolution after scaling). The node's
// Transform still gives rotation and scale (popups grow by scaling), applied about the pivot.
#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Helpers for common set-ups.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSize(Vec2 size) { sizeDelta = size; }

    // This rectangle in the parent rectangle's local space (origin at the parent's pivot).
    Rect rect() const;
    Vec2 size() const;
    // The parent UI rectangle (null at the canvas root).
    RectTransform* parentRect() const;
    Canvas* canvas() const;
    // Corners in screen pixels (origin bottom-left, y up): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetScreenCorners() const;
    // Local (pivot-relative, canvas units) to screen pixels (origin bottom-left) and back.
    Mat3 localToScreen() const;
    bool ContainsScreenPoint(Vec2 screen) const;
};

}  // namespace brindle
