// Drawing recipes of the packing pictures, on top of Painter, in the town's look: flat fills
// with a darker outline of their own hue, lit from the top-left, soft shadows. Coordinates are
// texture pixels, y down, as in Painter.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/painter.h"
#include "platform/render/palette.h"

namespace Packing::art {

using brindle::Color;
using brindle::Painter;
using brindle::Rect;
using brindle::Vec2;

inline Color Ink(Color c) {
    return brindle::Palette::Darken(c, 0.5f);
}
inline Color Lit(Color c, float a = 0.22f) {
    return brindle::Palette::Lighten(c, a);
}
inline Color Dim(Color c, float a = 0.18f) {
    return brindle::Palette::Darken(c, a);
}

class PackBrush {
public:
    PackBrush(Painter& painter, float lineWidth) : p(painter), line(lineWidth) {}
    Painter& p;
    float line;

    // Outlined shapes: the outline lies inside the shape's edge.
    void Box(Rect r, Color fill, float radius = 0) const;
    // Lighter along the top, a shade down the right and bottom.
    void LitBox(Rect r, Color fill, float radius = 0) const;
    void Disc(Vec2 c, float r, Color fill) const;
    void Oval(Vec2 c, Vec2 radii, Color fill) const;
    // A round thing: shade crescent at the bottom-right, shine at the top-left.
    void Ball(Vec2 c, float r, Color fill) const;
    void Shape(const std::vector<Vec2>& points, Color fill) const;
    void Rod(Vec2 a, Vec2 b, float width, Color fill) const;
    // A soft shadow under a box, to the bottom-right.
    void Shadow(Rect r, float radius, float alpha = 0.22f) const;
    void Shine(Vec2 c, Vec2 radii, float alpha = 0.45f) const;
    void Sparkle(Vec2 c, float r, Color col) const;
};

std::vector<Vec2> RoundedRect(Rect r, float radius, int steps = 6);
std::vector<Vec2> Arc(Vec2 c, Vec2 radii, float a0, float a1, int steps);
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points = 5, float rotationDeg = -90);
std::vector<Vec2> Heart(Vec2 c, float size);
Rect Inset(Rect r, float by);
Rect Sub(Rect r, float x0, float y0, float x1, float y1);  // fractions of r, y down

}  // namespace Packing::art
