// Draws anti-aliased flat shapes into a Texture with alpha blending: rectangles (plain and
// rounded), circles, ellipses, polygons, thick lines, gradients and soft shadows. ArtBook
// pictures are painted with it once, then drawn as ordinary textures.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace brindle {

enum class FillRule { NonZero, EvenOdd };

// Coordinates are texture pixels, origin top-left, y down; pixel (x, y) covers the square from
// (x, y) to (x + 1, y + 1). Shape edges get partial coverage, so they blend smoothly.
class Painter {
public:
    explicit Painter(Texture& target) : target_(target) {}
    Texture& target() const { return target_; }

    // Replaces every pixel (no blending).
    void Clear(Color c = Color::Clear());

    void FillRect(Rect r, Color c);
    void StrokeRect(Rect r, float width, Color c);  // the stroke is centred on the outline
    void FillRoundedRect(Rect r, float radius, Color c);
    void StrokeRoundedRect(Rect r, float radius, float width, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    void StrokeCircle(Vec2 centre, float radius, float width, Color c);
    void FillEllipse(Vec2 centre, Vec2 radii, Color c);
    void StrokeEllipse(Vec2 centre, Vec2 radii, float width, Color c);
    // Any simple or self-intersecting outline; holes follow the fill rule.
    void FillPolygon(const std::vector<Vec2>& points, Color c, FillRule rule = FillRule::NonZero);
    // Round-capped, round-joined path of constant width.
    void StrokePolyline(const std::vector<Vec2>& points, float width, Color c, bool closed = false);
    void Line(Vec2 a, Vec2 b, float width, Color c);

    // Gradients over a rectangle, optionally with rounded corners.
    void VerticalGradient(Rect r, Color top, Color bottom, float radius = 0);
    void HorizontalGradient(Rect r, Color left, Color right, float radius = 0);
    // `inner` at the centre fading to `outer` at `radius` (transparent beyond).
    void RadialGradient(Vec2 centre, float radius, Color inner, Color outer);
    // The soft shadow of a rounded rectangle: full colour inside, fading out over `blur` pixels
    // on both sides of the outline. Paint it first, offset, then the shape over it.
    void DropShadow(Rect r, float radius, float blur, Color c);

    // Blends `c` over one pixel with `coverage` 0..1.
    void Blend(int x, int y, Color c, float coverage = 1);

private:
    template <class Distance, class Shade>
    void FillByDistance(float x0, float y0, float x1, float y1, Distance&& distance, Shade&& shade);
    static void BlendInto(uint8_t* rgba, Color c, float coverage);
    Texture& target_;
};

}  // namespace brindle
