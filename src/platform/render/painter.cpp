#include "platform/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brindle {

namespace {

// Sub-scanlines per pixel row for polygons; horizontal coverage is computed exactly.
constexpr int kPolygonSamples = 16;

// Pixel index of a shape's extent, kept inside [lo, hi] before conversion: a huge or NaN
// coordinate must not overflow the integer.
int ClampedFloor(float v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return mathf::FloorToInt(v);
}
int ClampedCeil(float v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return mathf::CeilToInt(v);
}

float Coverage(float distance) {
    return mathf::Clamp01(0.5f - distance);
}

float RoundedBoxDistance(Vec2 p, Rect r, float radius) {
    const Vec2 half{r.w * 0.5f, r.h * 0.5f};
    radius = mathf::Clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 c = r.center();
    const float qx = std::fabs(p.x - c.x) - (half.x - radius);
    const float qy = std::fabs(p.y - c.y) - (half.y - radius);
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(Vec2 p, Vec2 c, Vec2 radii) {
    // First-order distance estimate: exact on circles and within a fraction of a pixel near
    // the outline of an ellipse, which is all anti-aliasing needs.
    const Vec2 d = p - c;
    const float rx = std::max(radii.x, 1e-4f), ry = std::max(radii.y, 1e-4f);
    const float k0 = Vec2{d.x / rx, d.y / ry}.Length();
    const float k1 = Vec2{d.x / (rx * rx), d.y / (ry * ry)}.Length();
    if (k1 < 1e-8f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.LengthSquared();
    const float t = len2 > 0 ? mathf::Clamp01(Vec2::Dot(ap, ab) / len2) : 0.0f;
    return (ap - ab * t).Length();
}

// i / 255 for every byte: the same values Texture::FromBytes divides out, looked up instead.
const std::array<float, 256> kByteToUnit = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(i) / 255.0f;
    return t;
}();

// Straight-alpha "over" of `c` with `coverage` onto one RGBA pixel. Every painted pixel goes
// through here, so it is inline, and two common cases skip work whose result they know: a
// fully covering opaque colour replaces the pixel (the blend gives exactly the colour's own
// bytes), and a transparent pixel has nothing of its own to mix in.
inline void BlendPixel(uint8_t* p, Color c, float coverage) {
    const float sa = mathf::Clamp01(c.a * coverage);
    if (!(sa > 0)) return;
    if (sa == 1) {
        p[0] = Texture::ToByte(c.r);
        p[1] = Texture::ToByte(c.g);
        p[2] = Texture::ToByte(c.b);
        p[3] = 255;
        return;
    }
    if (p[3] == 0) {
        p[0] = Texture::ToByte(c.r * sa / sa);
        p[1] = Texture::ToByte(c.g * sa / sa);
        p[2] = Texture::ToByte(c.b * sa / sa);
        p[3] = Texture::ToByte(sa);
        return;
    }
    const float da = kByteToUnit[p[3]];
    // The result keeps straight alpha so the texture blends again later.
    const float keep = da * (1 - sa);
    const float oa = sa + keep;
    p[0] = Texture::ToByte((c.r * sa + kByteToUnit[p[0]] * keep) / oa);
    p[1] = Texture::ToByte((c.g * sa + kByteToUnit[p[1]] * keep) / oa);
    p[2] = Texture::ToByte((c.b * sa + kByteToUnit[p[2]] * keep) / oa);
    p[3] = Texture::ToByte(oa);
}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

}  // namespace

void Painter::Clear(Color c) {
    target_.Fill(c);
}

void Painter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= target_.width() || y >= target_.height()) return;
    BlendInto(&target_.MutablePixels()[(static_cast<size_t>(y) * target_.width() + x) * 4], c, coverage);
}

void Painter::BlendInto(uint8_t* p, Color c, float coverage) {
    BlendPixel(p, c, coverage);
}

template <class Distance, class Shade>
void Painter::FillByDistance(float x0, float y0, float x1, float y1, Distance&& distance, Shade&& shade) {
    // One pixel of margin on each side for the anti-aliased rim.
    const int ix0 = ClampedFloor(x0 - 1, 0, target_.width());
    const int iy0 = ClampedFloor(y0 - 1, 0, target_.height());
    const int ix1 = ClampedCeil(x1 + 1, 0, target_.width());
    const int iy1 = ClampedCeil(y1 + 1, 0, target_.height());
    if (ix0 >= ix1 || iy0 >= iy1) return;
    // One version bump for the whole shape, however many pixels it touches.
    uint8_t* px = target_.MutablePixels().data();
    const size_t stride = static_cast<size_t>(target_.width()) * 4;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = Coverage(distance(p));
            if (cov > 0) BlendPixel(px + y * stride + static_cast<size_t>(x) * 4, shade(p), cov);
        }
}

void Painter::FillRect(Rect r, Color c) {
    FillRoundedRect(r, 0, c);
}

void Painter::StrokeRect(Rect r, float width, Color c) {
    StrokeRoundedRect(r, 0, width, c);
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    FillByDistance(
        r.x, r.y, r.xMax(), r.yMax(), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius); },
        [&](Vec2) { return c; });
}

void Painter::StrokeRoundedRect(Rect r, float radius, float width, Color c) {
    if (!(r.w > 0) || !(r.h > 0) || !(width > 0)) return;
    const Rect box = Grow(r, width * 0.5f);
    FillByDistance(
        box.x, box.y, box.xMax(), box.yMax(),
        [&](Vec2 p) { return std::fabs(RoundedBoxDistance(p, r, radius)) - width * 0.5f; },
        [&](Vec2) { return c; });
}

void Painter::FillCircle(Vec2 centre, float radius, Color c) {
    FillEllipse(centre, {radius, radius}, c);
}

void Painter::StrokeCircle(Vec2 centre, float radius, float width, Color c) {
    StrokeEllipse(centre, {radius, radius}, width, c);
}

void Painter::FillEllipse(Vec2 centre, Vec2 radii, Color c) {
    if (!(radii.x > 0) || !(radii.y > 0)) return;
    FillByDistance(
        centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y,
        [&](Vec2 p) { return EllipseDistance(p, centre, radii); }, [&](Vec2) { return c; });
}

void Painter::StrokeEllipse(Vec2 centre, Vec2 radii, float width, Color c) {
    if (!(radii.x > 0) || !(radii.y > 0) || !(width > 0)) return;
    const float h = width * 0.5f;
    FillByDistance(
        centre.x - radii.x - h, centre.y - radii.y - h, centre.x + radii.x + h, centre.y + radii.y + h,
        [&](Vec2 p) { return std::fabs(EllipseDistance(p, centre, radii)) - h; }, [&](Vec2) { return c; });
}

void Painter::FillPolygon(const std::vector<Vec2>& points, Color c, FillRule rule) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = ClampedFloor(minX, 0, target_.width());
    const int x1 = ClampedCeil(maxX, 0, target_.width());
    const int y0 = ClampedFloor(minY, 0, target_.height());
    const int y1 = ClampedCeil(maxY, 0, target_.height());
    if (x0 >= x1 || y0 >= y1) return;

    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;
    std::vector<float> row(static_cast<size_t>(x1 - x0), 0.0f);
    const float weight = 1.0f / kPolygonSamples;
    // Adds `weight` times the exact horizontal overlap of [a, b] with each pixel of the row.
    auto addSpan = [&](float a, float b) {
        a = std::max(a, static_cast<float>(x0));
        b = std::min(b, static_cast<float>(x1));
        if (!(b > a)) return;
        const int ia = mathf::FloorToInt(a), ib = mathf::FloorToInt(b);
        if (ia == ib) {
            row[ia - x0] += (b - a) * weight;
            return;
        }
        row[ia - x0] += (ia + 1 - a) * weight;
        for (int k = ia + 1; k < ib; ++k) row[k - x0] += weight;
        if (ib < x1) row[ib - x0] += (b - ib) * weight;
    };

    const size_t n = points.size();
    uint8_t* px = target_.MutablePixels().data();
    const size_t stride = static_cast<size_t>(target_.width()) * 4;
    for (int y = y0; y < y1; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kPolygonSamples; ++s) {
            const float sy = y + (s + 0.5f) * weight;
            crossings.clear();
            for (size_t i = 0; i < n; ++i) {
                const Vec2 a = points[i], b = points[(i + 1) % n];
                // Half-open in y, so a vertex shared by two edges is counted once.
                if ((a.y <= sy && sy < b.y) || (b.y <= sy && sy < a.y))
                    crossings.push_back({a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& cr : crossings) {
                const bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                winding += rule == FillRule::NonZero ? cr.dir : 1;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!wasInside && inside) start = cr.x;
                if (wasInside && !inside) addSpan(start, cr.x);
            }
        }
        for (int x = x0; x < x1; ++x) {
            const float cov = std::min(1.0f, row[x - x0]);
            if (cov > 0) BlendPixel(px + y * stride + static_cast<size_t>(x) * 4, c, cov);
        }
    }
}

void Painter::StrokePolyline(const std::vector<Vec2>& points, float width, Color c, bool closed) {
    if (points.empty() || !(width > 0)) return;
    const float h = width * 0.5f;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const size_t segments = points.size() == 1 ? 1 : (closed ? points.size() : points.size() - 1);
    // One distance to the whole path, so joints are blended once and show no darker knots.
    FillByDistance(
        minX - h, minY - h, maxX + h, maxY + h,
        [&](Vec2 p) {
            float best = 1e30f;
            for (size_t i = 0; i < segments; ++i)
                best = std::min(best, SegmentDistance(p, points[i], points[(i + 1) % points.size()]));
            return best - h;
        },
        [&](Vec2) { return c; });
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    StrokePolyline({a, b}, width, c, false);
}

void Painter::VerticalGradient(Rect r, Color top, Color bottom, float radius) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    FillByDistance(
        r.x, r.y, r.xMax(), r.yMax(), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius); },
        [&](Vec2 p) { return Color::Lerp(top, bottom, mathf::Clamp01((p.y - r.y) / r.h)); });
}

void Painter::HorizontalGradient(Rect r, Color left, Color right, float radius) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    FillByDistance(
        r.x, r.y, r.xMax(), r.yMax(), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius); },
        [&](Vec2 p) { return Color::Lerp(left, right, mathf::Clamp01((p.x - r.x) / r.w)); });
}

void Painter::RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
    if (!(radius > 0)) return;
    FillByDistance(
        centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [&](Vec2 p) { return Vec2::Distance(p, centre) - radius; },
        [&](Vec2 p) {
            return Color::Lerp(inner, outer, mathf::Clamp01(Vec2::Distance(p, centre) / radius));
        });
}

void Painter::DropShadow(Rect r, float radius, float blur, Color c) {
    if (!(r.w > 0) || !(r.h > 0)) return;
    if (!(blur > 0)) {
        FillRoundedRect(r, radius, c);
        return;
    }
    const Rect box = Grow(r, blur);
    // Smoothstep falloff across [-blur, blur] around the outline; the Shade carries the alpha
    // so the distance test only decides which pixels to touch.
    FillByDistance(
        box.x, box.y, box.xMax(), box.yMax(), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius) - blur; },
        [&](Vec2 p) {
            const float s = mathf::Clamp01((RoundedBoxDistance(p, r, radius) + blur) / (2 * blur));
            return c.WithAlpha(c.a * (1 - s * s * (3 - 2 * s)));
        });
}

}  // namespace brindle
