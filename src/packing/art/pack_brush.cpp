/*
 * Builds point lists and rectangles, and paints shapes through the Painter that a PackBrush refers
 * to. An outlined shape paints a darkened copy of its colour first and the fill over it, so the
 * order of the calls is what makes the outline. Shading and shine are further layers on top.
 * Nothing is kept between calls but the painter and the line width.
 */
#include "packing/art/pack_brush.h"

#include <algorithm>
#include <cmath>

namespace Packing::art {

using brindle::kPi;

Rect Inset(Rect r, float by) {
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

Rect Sub(Rect r, float x0, float y0, float x1, float y1) {
    return {r.x + r.w * x0, r.y + r.h * y0, r.w * (x1 - x0), r.h * (y1 - y0)};
}

// Gives steps + 1 points, both ends included. steps must be at least 1, because it divides the
// sweep. With y down, growing angles run clockwise on screen.
std::vector<Vec2> Arc(Vec2 c, Vec2 radii, float a0, float a1, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RoundedRect(Rect r, float radius, int steps) {
    // With a radius over half the shorter side the corner arcs would overlap.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    const Vec2 corners[] = {{r.xMax() - radius, r.y + radius},
                            {r.xMax() - radius, r.yMax() - radius},
                            {r.x + radius, r.yMax() - radius},
                            {r.x + radius, r.y + radius}};
    std::vector<Vec2> out;
    for (int c = 0; c < 4; ++c) {
        auto arc = Arc(corners[c], {radius, radius}, -kPi / 2 + static_cast<float>(c) * kPi / 2,
                       static_cast<float>(c) * kPi / 2, steps);
        out.insert(out.end(), arc.begin(), arc.end());
    }
    return out;
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Spokes lie pi / points apart, 36 degrees for 5 points, and the default of -90 degrees
        // sets the first outer one straight up.
        const float a =
            rotationDeg * brindle::kDeg2Rad + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Heart(Vec2 c, float size) {
    std::vector<Vec2> out;
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) / 40 * 2 * kPi;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The minus turns the curve over because y goes down. At t = pi the curve's y is -17, so
        // the tip lies size / 2 below c.
        out.push_back({c.x + x * size / 34, c.y - y * size / 34});
    }
    return out;
}

void PackBrush::Box(Rect r, Color fill, float radius) const {
    p.FillRoundedRect(r, radius, Ink(fill));
    p.FillRoundedRect(Inset(r, line), std::max(0.0f, radius - line), fill);
}

void PackBrush::LitBox(Rect r, Color fill, float radius) const {
    p.FillRoundedRect(r, radius, Ink(fill));
    const Rect in = Inset(r, line);
    const float rr = std::max(0.0f, radius - line);
    p.FillRoundedRect(in, rr, Dim(fill, 0.14f));
    // Smaller at the right and bottom, so the dimmed layer shows there: with 100 px inside and a
    // line of 4, min(8, 10) leaves 8 px at the right.
    p.FillRoundedRect(
        {in.x, in.y, in.w - std::min(in.w * 0.08f, line * 2.5f), in.h - std::min(in.h * 0.1f, line * 2.5f)},
        rr, fill);
    p.FillRoundedRect({in.x + rr * 0.5f, in.y, in.w * 0.8f - rr, std::min(in.h * 0.12f, line * 2.2f)}, rr,
                      Lit(fill, 0.3f).WithAlpha(0.8f));
}

void PackBrush::Disc(Vec2 c, float r, Color fill) const {
    p.FillCircle(c, r, Ink(fill));
    p.FillCircle(c, std::max(0.0f, r - line), fill);
}

void PackBrush::Oval(Vec2 c, Vec2 radii, Color fill) const {
    p.FillEllipse(c, radii, Ink(fill));
    p.FillEllipse(c, {std::max(0.0f, radii.x - line), std::max(0.0f, radii.y - line)}, fill);
}

void PackBrush::Ball(Vec2 c, float r, Color fill) const {
    Disc(c, r, Dim(fill, 0.16f));
    // With r 100 and a line of 4 this disc has radius 88 and sits 8 px up and left, which leaves a
    // crescent about 19 px at its thickest.
    p.FillCircle({c.x - r * 0.08f, c.y - r * 0.08f}, std::max(0.0f, r - line - r * 0.08f), fill);
    Shine({c.x - r * 0.38f, c.y - r * 0.4f}, {r * 0.26f, r * 0.16f});
}

void PackBrush::Shape(const std::vector<Vec2>& points, Color fill) const {
    // The fill hides the inner half of this stroke, so the outline lies outside the points and the
    // shape grows by one line all round.
    p.StrokePolyline(points, line * 2, Ink(fill), true);
    p.FillPolygon(points, fill);
}

void PackBrush::Rod(Vec2 a, Vec2 b, float width, Color fill) const {
    p.Line(a, b, width, Ink(fill));
    // A rod thinner than two lines would have no width left for its fill; the floor of 1 px keeps
    // some colour, as in the hanger's arms at 1.6 lines.
    p.Line(a, b, std::max(1.0f, width - line * 2), fill);
}

void PackBrush::Shadow(Rect r, float radius, float alpha) const {
    p.DropShadow({r.x + line, r.y + line * 1.5f, r.w, r.h}, radius, line * 3, Color(0.1f, 0.05f, 0, alpha));
}

void PackBrush::Shine(Vec2 c, Vec2 radii, float alpha) const {
    p.FillEllipse(c, radii, Color(1, 1, 1, alpha));
}

void PackBrush::Sparkle(Vec2 c, float r, Color col) const {
    p.FillPolygon({{c.x, c.y - r},
                   {c.x + r * 0.22f, c.y - r * 0.22f},
                   {c.x + r, c.y},
                   {c.x + r * 0.22f, c.y + r * 0.22f},
                   {c.x, c.y + r},
                   {c.x - r * 0.22f, c.y + r * 0.22f},
                   {c.x - r, c.y},
                   {c.x - r * 0.22f, c.y - r * 0.22f}},
                  col);
}

}  // namespace Packing::art
