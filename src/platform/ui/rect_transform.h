// Layout of a UI node inside its parent's rectangle: anchors, pivot, anchored position and
// size, in canvas units (the canvas's reference resolution after scaling). The node's
// Transform still gives rotation and scale (popups grow by scaling), applied about the pivot.
#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class Canvas;
class Node;

// Where a UI node sits on screen: its own rectangle (pivot-relative, canvas units) and the
// matrix from that space to screen pixels (origin bottom-left, y up).
struct UiFrame {
    Mat3 toScreen{};
    Rect local{};
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Helpers for common set-ups.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Anchors to all four sides of the parent, inset by the given canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSize(Vec2 size) { sizeDelta = size; }

    // This rectangle in the parent rectangle's local space (origin at the parent's pivot),
    // before this node's rotation and scale.
    Rect rect() const;
    // This rectangle in its own space: origin at the pivot.
    Rect localRect() const;
    Vec2 size() const;
    // The parent UI rectangle (null at the canvas root).
    RectTransform* parentRect() const;
    Canvas* canvas() const;
    // Corners in screen pixels (origin bottom-left, y up): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetScreenCorners() const;
    // Local (pivot-relative, canvas units) to screen pixels (origin bottom-left) and back.
    Mat3 localToScreen() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen point as a point of this node's local space; false when the node is scaled
    // to nothing (no point of the screen maps back).
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;

    // Placement of any node of a UI tree. A canvas node covers the whole screen; a node
    // without a RectTransform fills its parent (stretched, pivot at the centre); the node's
    // Transform adds its local position to the anchored position and applies its rotation
    // and scale about the pivot.
    static UiFrame FrameOf(const Node& node);
    static UiFrame ChildFrame(const UiFrame& parent, const Node& child);
    // The frame of a canvas root, and of a node outside any canvas (one unit a pixel). A
    // world-space canvas is placed through its eventCamera(); with none it covers no point.
    static UiFrame CanvasFrame(const Canvas& canvas);
    // A world-space canvas root seen through `worldToScreen`: its RectTransform's size around
    // its pivot, placed, turned and scaled by the node's world transform (anchors and anchored
    // position of the root play no part). An identity matrix gives the frame in world units.
    static UiFrame WorldCanvasFrame(const Canvas& canvas, const Mat3& worldToScreen);
    static UiFrame ScreenFrame();
};

// Whether a screen point lies inside `local` once mapped back through `toScreen`.
bool UiFrameContains(const UiFrame& frame, Vec2 screen);
// Axis-aligned screen bounds of the frame's rectangle.
Rect UiFrameScreenBounds(const UiFrame& frame);

}  // namespace brindle
