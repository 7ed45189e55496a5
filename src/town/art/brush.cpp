/*
 * Draws the outlined and shaded shapes the town's pictures are built from, and computes the point
 * lists for the freer ones. The Brush methods paint straight away through the painter `p`, taking
 * the outline colour from the fill and its width from `line`; a width of 0 leaves outlines out.
 * The functions in `outline` paint nothing: they return or extend point lists that then go to
 * Shape, StrokePath or a polygon fill. As y points down, growing angles turn clockwise on screen.
 */
#include "town/art/brush.h"

#include <cmath>

namespace town::art {

// Outlined shapes draw their outline as a ring and then the fill overlapping the ring's inner
// edge by a fraction of a pixel: no seam shows between them, and no pixel is blended twice
// more than it needs (painting time goes with the pixels blended).
constexpr float kOverlap = 0.75f;

void Brush::Box(Rect r, Color fill, float radius) const {
    // A box no larger than two outlines in either direction would be all ink, so it gets the plain
    // fill.
    if (line > 0 && r.w > 2 * line && r.h > 2 * line) {
        // A stroke lies half on each side of its path, so insetting by half the width keeps the
        // ink inside r. With line = 3 the ring covers 0 to 3 and the fill starts at 2.25. The
        // corner radii shrink by the same amounts to stay concentric.
        p.StrokeRoundedRect(outline::Inset(r, line / 2), std::max(0.0f, radius - line / 2), line, Ink(fill));
        p.FillRoundedRect(outline::Inset(r, line - kOverlap), std::max(0.0f, radius - line + kOverlap), fill);
    } else {
        p.FillRoundedRect(r, radius, fill);
    }
}

void Brush::LitBox(Rect r, Color fill, float radius) const {
    // When the box is too small for an outline, l becomes 0 and the shading fills the whole of r.
    const float l = r.w > 2 * line && r.h > 2 * line ? line : 0;
    if (l > 0) p.StrokeRoundedRect(outline::Inset(r, l / 2), std::max(0.0f, radius - l / 2), l, Ink(fill));
    const Rect in = outline::Inset(r, std::max(0.0f, l - kOverlap));
    const float rin = std::max(0.0f, radius - l + kOverlap);
    p.VerticalGradient(in, Lit(fill, 0.14f), Dim(fill, 0.04f), rin);
    // The right side turns away from the sun.
    const float band = std::max(2.0f, in.w * 0.14f);
    // The band takes 14% of the inner width, 14 pixels of 100, but at least 2 so that it still
    // shows on narrow boxes.
    p.FillRoundedRect({in.xMax() - band, in.y, band, in.h}, rin, Dim(fill, 0.1f).WithAlpha(0.8f));
}

// The outline is centred on the points, so half of `line` falls outside them, unlike Box and Oval,
// which keep their ink within the given size. The fill goes first because the stroke covers its
// edge.
void Brush::Shape(const std::vector<Vec2>& points, Color fill) const {
    p.FillPolygon(points, fill);
    if (line > 0) StrokePath(p, points, line, Ink(fill), true);
}

void Brush::Disc(Vec2 c, float r, Color fill) const {
    Oval(c, {r, r}, fill);
}

void Brush::Oval(Vec2 c, Vec2 radii, Color fill) const {
    if (line > 0 && radii.x > line && radii.y > line) {
        p.StrokeEllipse(c, {radii.x - line / 2, radii.y - line / 2}, line, Ink(fill));
        p.FillEllipse(c, {radii.x - line + kOverlap, radii.y - line + kOverlap}, fill);
    } else {
        p.FillEllipse(c, radii, fill);
    }
}

void Brush::Ball(Vec2 c, float r, Color fill) const {
    BallOval(c, {r, r}, fill);
}

void Brush::BallOval(Vec2 c, Vec2 radii, Color fill) const {
    const float l = (line > 0 && radii.x > line * 2 && radii.y > line * 2) ? line : 0;
    if (l > 0) p.StrokeEllipse(c, {radii.x - l / 2, radii.y - l / 2}, l, Ink(fill));
    const Vec2 in{radii.x - l, radii.y - l};
    const float grow = l > 0 ? kOverlap : 0;
    // The whole ellipse is laid down in the shaded tone first; what the lit ellipse leaves
    // uncovered becomes the shadow. For an inner radius of 10 the lit part spans -9.6 to 7.6,
    // leaving a crescent 2.4 wide at the right and a trace at the left.
    p.FillEllipse(c, {in.x + grow, in.y + grow}, Dim(fill, 0.2f));
    // The lit part: the same ellipse, smaller and pulled toward the sun.
    p.FillEllipse({c.x - in.x * 0.1f, c.y - in.y * 0.1f}, {in.x * 0.86f, in.y * 0.86f}, fill);
    p.FillEllipse({c.x - in.x * 0.38f, c.y - in.y * 0.42f}, {in.x * 0.26f, in.y * 0.2f},
                  Lit(fill, 0.5f).WithAlpha(0.75f));
}

void Brush::Rod(Vec2 a, Vec2 b, float width, Color fill) const {
    // A wider ink line underneath forms the outline, 0.6 of `line` showing on either side: 1.8
    // pixels for a line of 3.
    if (line > 0) p.Line(a, b, width + line * 1.2f, Ink(fill));
    p.Line(a, b, width, fill);
}

void Brush::GroundShadow(Vec2 centre, Vec2 radii, float alpha) const {
    const Vec2 c{centre.x + radii.x * 0.06f, centre.y + radii.y * 0.12f};
    // The shadow's box is drawn in by half the blur on every side, so the soft edge spreads back
    // out to about the radii. For radii of 100 by 20 the blur is 14 and the box 186 by 26 with
    // corners of 13, a pill shape.
    const float blur = std::max(2.0f, radii.y * 0.7f);
    p.DropShadow(
        {c.x - radii.x + blur * 0.5f, c.y - radii.y + blur * 0.5f, 2 * radii.x - blur, 2 * radii.y - blur},
        std::max(0.0f, radii.y - blur * 0.5f), blur * 0.5f, Color(0.1f, 0.08f, 0.05f, alpha));
}

void Brush::Sparkle(Vec2 c, float r, Color col) const {
    // The four inner points sit close to the centre on the diagonals, which pinches the star into
    // thin rays; a larger factor makes it plumper.
    const float t = r * 0.22f;
    p.FillPolygon({{c.x, c.y - r},
                   {c.x + t, c.y - t},
                   {c.x + r, c.y},
                   {c.x + t, c.y + t},
                   {c.x, c.y + r},
                   {c.x - t, c.y + t},
                   {c.x - r, c.y},
                   {c.x - t, c.y - t}},
                  col);
}

void StrokePath(Painter& p, const std::vector<Vec2>& points, float width, Color c, bool closed) {
    // A translucent colour has to go down as one polyline: separate segments overlap at the joints
    // and would blend twice there. With an opaque colour the overlap cannot be seen, so the
    // segments are drawn one by one.
    if (points.size() < 3 || c.a < 0.999f) {
        p.StrokePolyline(points, width, c, closed);
        return;
    }
    const size_t n = points.size(), segments = closed ? n : n - 1;
    // The modulo leads the extra segment of a closed path from the last point back to the first.
    for (size_t i = 0; i < segments; ++i) p.Line(points[i], points[(i + 1) % n], width, c);
}

namespace outline {

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> out;
    // Half the angle between two tips, as outer and inner points alternate. Five points give 36
    // degrees and ten vertices, starting with a tip at `rotationDeg`; -90 puts that tip at the
    // top.
    const float step = kPi / points;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotationDeg * kDeg2Rad + i * step;
        const float r = (i % 2 == 0) ? outer : inner;
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return out;
}

std::vector<Vec2> Heart(Vec2 c, float size) {
    // The classic parametric heart, scaled so its width is `size`; y grows downward here.
    std::vector<Vec2> out;
    // The curve's x runs from -16 to 16, hence 32. The 2.5 added to y below centres the heart in
    // height, since the raw curve reaches further down than up; at size 32 its tip lies 14.5
    // pixels below c.
    const float s = size / 32.0f;
    for (int i = 0; i < 48; ++i) {
        const float t = i * 2 * kPi / 48;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        out.push_back({c.x + x * s, c.y - (y + 2.5f) * s});
    }
    return out;
}

std::vector<Vec2> Regular(Vec2 c, float r, int sides, float rotationDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = rotationDeg * kDeg2Rad + i * 2 * kPi / sides;
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return out;
}

// Angles are in radians here, while Star and Regular take degrees. Both ends are included, so
// there are steps + 1 points, and raising `steps` to at least 1 avoids a division by zero.
std::vector<Vec2> Arc(Vec2 c, Vec2 radii, float a0, float a1, int steps) {
    std::vector<Vec2> out;
    steps = std::max(1, steps);
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * i / steps;
        out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
    return out;
}

std::vector<Vec2> Arch(Rect r, float archHeight) {
    std::vector<Vec2> out{{r.x, r.yMax()}, {r.x, r.y + archHeight}};
    // From pi to 2 pi the arc passes over the top, because y points down. Its first point repeats
    // the left shoulder already in the list, so the insert below skips it.
    auto top = Arc({r.x + r.w / 2, r.y + archHeight}, {r.w / 2, archHeight}, kPi, 2 * kPi, 16);
    out.insert(out.end(), top.begin() + 1, top.end());
    out.push_back({r.xMax(), r.yMax()});
    return out;
}

// Appends a quadratic curve that starts at the last point of `out`, so calls can be chained into
// one path. The start is not added again, and an empty list just receives `to`.
void CurveTo(std::vector<Vec2>& out, Vec2 control, Vec2 to, int steps) {
    if (out.empty()) {
        out.push_back(to);
        return;
    }
    const Vec2 from = out.back();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Vec2 a = Vec2::Lerp(from, control, t), b = Vec2::Lerp(control, to, t);
        out.push_back(Vec2::Lerp(a, b, t));
    }
}

// Takes the list by value, so the caller's points stay as they were and can be drawn again at
// another offset.
std::vector<Vec2> Moved(std::vector<Vec2> points, Vec2 by) {
    for (Vec2& v : points) v += by;
    return points;
}

std::vector<Vec2> MirroredX(std::vector<Vec2> points, float axisX) {
    // With the axis at 10, x = 3 becomes 17. The points keep their order, so the path now runs
    // round the other way.
    for (Vec2& v : points) v.x = 2 * axisX - v.x;
    return points;
}

Rect Inset(Rect r, float by) {
    // The size stops at 0 while the corner still moves by the full amount: a width of 10 inset by
    // 6 gives x + 6 and width 0.
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

}  // namespace outline

}  // namespace town::art
