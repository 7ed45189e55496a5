// Base of drawable UI elements: colour and whether the element takes pointer hits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class RectTransform;
class Renderer;
class Texture;

// What a graphic needs to draw itself: its rectangle (pivot-relative, canvas units), the
// matrix from that space to the renderer's window pixels (origin top-left, y down) and the
// alpha of the CanvasGroups above it, and how many window pixels one canvas unit of the canvas
// root covers (0 when unknown), which text rasterises at.
struct UiDrawContext {
    Mat3 localToWindow{};
    Rect local{};
    float groupAlpha = 1;
    float canvasScale = 0;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour by whoever shows a state on this graphic (a Button's tint),
    // so the graphic's own colour, and tweens of it, are never overwritten.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    // Colour after the tint and the alpha of every CanvasGroup above.
    Color effectiveColor() const;
    // Product of the alpha of every enabled CanvasGroup on this node and above.
    float groupAlpha() const;

    // Called by the canvas in hierarchy order for every enabled graphic on an active node.
    virtual void Draw(Renderer& renderer, const UiDrawContext& ctx) {}
    // The picture Draw would show now, if any, so that a frame can paint it ahead with others.
    virtual const Texture* picture() const { return nullptr; }
    // Whether a point of this graphic's local space takes a hit (the rectangle by default).
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
};

// Maps a point of a graphic's local space to window pixels.
inline Vec2 UiToWindow(const UiDrawContext& ctx, Vec2 local) { return ctx.localToWindow.Apply(local); }

}  // namespace brindle
