// The drawing recipes every town picture shares, on top of Painter: outlined shapes, shading
// lit from the top-left, soft ground shadows and small outline builders (stars, hearts, arches).
// Coordinates are texture pixels, y down, as in Painter.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/painter.h"
#include "platform/render/palette.h"
#include "town/art/art_types.h"

namespace town::art {

class Brush {
public:
    explicit Brush(Painter& painter, float lineWidth = 3) : p(painter), line(lineWidth) {}

    Painter& p;
    float line;  // outline width in pixels

    // The outline of a fill: the same hue, much darker, so outlines stay soft and coloured.
    static Color Ink(Color c) { return Palette::Darken(c, 0.5f); }
    static Color Lit(Color c, float amount = 0.2f) { return Palette::Lighten(c, amount); }
    static Color Dim(Color c, float amount = 0.2f) { return Palette::Darken(c, amount); }
    static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

    // Outlined shapes; the outline of boxes and discs lies inside the shape, that of free
    // outlines on the edge.
    void Box(Rect r, Color fill, float radius = 0) const;
    // A box lit from above: lighter at the top, a shade down its right side.
    void LitBox(Rect r, Color fill, float radius = 0) const;
    void Shape(const std::vector<Vec2>& points, Color fill) const;
    void Disc(Vec2 c, float r, Color fill) const;
    void Oval(Vec2 c, Vec2 radii, Color fill) const;
    // Round, solid-looking: a shade crescent at the bottom-right and a shine at the top-left.
    void Ball(Vec2 c, float r, Color fill) const;
    void BallOval(Vec2 c, Vec2 radii, Color fill) const;
    // A plain line with a darker rim, for poles, beams and ropes.
    void Rod(Vec2 a, Vec2 b, float width, Color fill) const;
    // The soft shadow a thing casts on the ground, nudged to the bottom-right by the top-left sun.
    void GroundShadow(Vec2 centre, Vec2 radii, float alpha = 0.28f) const;
    // A little four-pointed sparkle of light.
    void Sparkle(Vec2 c, float r, Color col) const;
};

// Strokes a path like Painter::StrokePolyline. An opaque stroke is drawn segment by segment,
// each over its own small box rather than the whole path's, which keeps long curvy outlines
// cheap; where segments overlap an opaque colour shows no seam.
void StrokePath(Painter& p, const std::vector<Vec2>& points, float width, Color c, bool closed = false);

// Outline builders; every outline is a closed polygon in drawing order.
namespace outline {
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points = 5, float rotationDeg = -90);
std::vector<Vec2> Heart(Vec2 c, float size);  // `size` is the heart's width
std::vector<Vec2> Regular(Vec2 c, float r, int sides, float rotationDeg = -90);
// An ellipse arc from angle a0 to a1 (radians, 0 along +x, growing clockwise on screen).
std::vector<Vec2> Arc(Vec2 c, Vec2 radii, float a0, float a1, int steps);
// A rectangle whose top is a half ellipse of the rectangle's width and `archHeight`.
std::vector<Vec2> Arch(Rect r, float archHeight);
// Appends the quadratic curve from the last point of `out` through `control` to `to`.
void CurveTo(std::vector<Vec2>& out, Vec2 control, Vec2 to, int steps = 10);
std::vector<Vec2> Moved(std::vector<Vec2> points, Vec2 by);
std::vector<Vec2> MirroredX(std::vector<Vec2> points, float axisX);
Rect Inset(Rect r, float by);
}  // namespace outline

}  // namespace town::art
