#include "town/art/building_parts.h"

#include <algorithm>
#include <cmath>

#include "town/art/nature_parts.h"

namespace town::art {

namespace {

// Where a horizontal line at `y` enters and leaves a convex outline; false when it misses.
bool SpanAt(const std::vector<Vec2>& shape, float y, float& x0, float& x1) {
    x0 = 1e9f, x1 = -1e9f;
    const size_t n = shape.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = shape[i], c = shape[(i + 1) % n];
        if ((a.y <= y && y < c.y) || (c.y <= y && y < a.y)) {
            const float x = a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y);
            x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    }
    return x1 > x0;
}

// Where a vertical line at `x` enters and leaves an outline; false when it misses.
bool VerticalSpanAt(const std::vector<Vec2>& shape, float x, float& y0, float& y1) {
    y0 = 1e9f, y1 = -1e9f;
    const size_t n = shape.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = shape[i], c = shape[(i + 1) % n];
        if ((a.x <= x && x < c.x) || (c.x <= x && x < a.x)) {
            const float y = a.y + (x - a.x) * (c.y - a.y) / (c.x - a.x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    return y1 > y0;
}

const Color kSnow = Color::Rgb(0xfbfdff);
const Color kSnowShade = Color::Rgb(0xcfe2f3);
const Color kIce = Color::Rgb(0xbfe6fa);

}  // namespace

BuildingParts::BuildingParts(Painter& painter, const BiomeStyle& style, uint64_t seed, float lineWidth)
    : b(painter, lineWidth), s(style), rng(seed) {}

void BuildingParts::Yard(float cx, float groundY, float halfWidth) const {
    Painter& p = b.p;
    if (s.kind == ArtBiome::Boats) {
        // Ripples around a floating pontoon of planks.
        p.FillEllipse({cx + 4, groundY + 12}, {halfWidth * 1.08f, 20}, Color::Rgb(0x2f8fd1, 0.5f));
        for (int i = 0; i < 3; ++i) {
            const float y = groundY + 18 + i * 7;
            const float w = halfWidth * (1.05f - i * 0.12f);
            p.Line({cx - w, y}, {cx - w * 0.55f, y + 2}, 2.5f, Color::Rgb(0xe6f7ff, 0.8f));
            p.Line({cx + w * 0.5f, y + 1}, {cx + w, y}, 2.5f, Color::Rgb(0xe6f7ff, 0.8f));
        }
        const Rect deck{cx - halfWidth, groundY - 8, halfWidth * 2, 22};
        b.Box(deck, s.road, 5);
        for (float x = deck.x + 16; x < deck.xMax() - 6; x += 18)
            p.Line({x, deck.y + 3}, {x, deck.yMax() - 3}, 2, Brush::Dim(s.road, 0.25f));
        p.FillRect({deck.x + 3, deck.y + 3, deck.w - 6, 4}, Brush::Lit(s.road, 0.25f));
        // Barrels keep it afloat.
        for (float x : {deck.x + halfWidth * 0.35f, deck.xMax() - halfWidth * 0.35f})
            b.Box({x - 14, deck.yMax() - 4, 28, 14}, Color::Rgb(0xe2533f), 6);
        return;
    }
    b.GroundShadow({cx, groundY + 4}, {halfWidth * 1.02f, 16}, 0.3f);
    Color patch = s.groundDark;
    if (s.kind == ArtBiome::Winter) patch = kSnowShade;
    if (s.kind == ArtBiome::Desert) patch = Color::Rgb(0xe6c386);
    p.FillEllipse({cx, groundY + 6}, {halfWidth * 0.98f, 13}, patch.WithAlpha(0.55f));
}

void BuildingParts::Hull(float cx, float deckY, float halfWidth, Color c) const {
    Painter& p = b.p;
    p.FillEllipse({cx + 6, deckY + 44}, {halfWidth * 1.05f, 16}, Color::Rgb(0x2f7fc1, 0.55f));
    std::vector<Vec2> hull{{cx - halfWidth - 10, deckY}, {cx + halfWidth + 16, deckY}};
    outline::CurveTo(hull, {cx + halfWidth + 4, deckY + 40}, {cx + halfWidth * 0.6f, deckY + 42}, 8);
    hull.push_back({cx - halfWidth * 0.7f, deckY + 42});
    outline::CurveTo(hull, {cx - halfWidth - 6, deckY + 38}, {cx - halfWidth - 10, deckY}, 8);
    b.Shape(hull, c);
    // A white stripe along the hull and a darker waterline.
    p.FillPolygon({{cx - halfWidth - 8, deckY + 8},
                   {cx + halfWidth + 13, deckY + 8},
                   {cx + halfWidth + 10, deckY + 15},
                   {cx - halfWidth - 6, deckY + 15}},
                  Color::White());
    p.FillRect({cx - halfWidth * 0.7f, deckY + 34, halfWidth * 1.35f, 6}, Brush::Dim(c, 0.3f));
    b.Box({cx - halfWidth - 12, deckY - 6, halfWidth * 2 + 30, 9}, s.road, 3);
    for (int i = 0; i < 3; ++i) {
        const float y = deckY + 46 + i * 6;
        p.Line({cx - halfWidth * (0.9f - i * 0.1f), y}, {cx - halfWidth * 0.4f, y + 1}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
        p.Line({cx + halfWidth * 0.35f, y + 1}, {cx + halfWidth * (1.0f - i * 0.1f), y}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
    }
}

void BuildingParts::Wall(Rect r, Color c, int floors, bool timbered) const {
    Painter& p = b.p;
    const float radius = s.kind == ArtBiome::Desert ? 6.0f : (s.kind == ArtBiome::Barbie ? 5.0f : 1.5f);
    b.LitBox(r, c, radius);
    const Rect in = outline::Inset(r, b.line);
    const Color seam = Brush::Dim(c, 0.14f).WithAlpha(0.7f);
    switch (s.kind) {
        case ArtBiome::Forest:
            if (timbered) {
                const Color beam = s.beam;
                p.FillRect({in.x, in.y, in.w, 5}, beam);
                for (int f = 1; f < floors; ++f)
                    p.FillRect({in.x, in.y + in.h * f / floors - 3, in.w, 6}, beam);
                p.FillRect({in.x, in.y, 5, in.h}, beam);
                p.FillRect({in.xMax() - 5, in.y, 5, in.h}, beam);
                const float fh = in.h / floors;
                for (int f = 0; f < floors; ++f) {
                    const float y0 = in.y + f * fh, y1 = y0 + fh;
                    p.Line({in.x + 6, y1 - 4}, {in.x + in.w * 0.2f, y0 + 5}, 4, beam);
                    p.Line({in.xMax() - 6, y1 - 4}, {in.xMax() - in.w * 0.2f, y0 + 5}, 4, beam);
                }
            } else {
                for (float y = in.y + 12; y < in.yMax() - 4; y += 12)
                    p.Line({in.x + 2, y}, {in.xMax() - 2, y}, 1.5f, seam);
            }
            break;
        case ArtBiome::Winter:
            if (c.r > c.b) {
                // Log walls: rounded logs with light tops.
                for (float y = in.y + 2; y < in.yMax() - 2; y += 11) {
                    p.FillRoundedRect({in.x, y, in.w, 9}, 4.5f, Brush::Dim(c, 0.08f));
                    p.FillRect({in.x + 2, y + 1.5f, in.w - 4, 2.5f}, Brush::Lit(c, 0.2f));
                }
                for (float x : {in.x - 4, in.xMax() - 5})
                    for (float y = in.y + 2; y < in.yMax() - 2; y += 11)
                        p.FillCircle({x + 4.5f, y + 4.5f}, 5, Brush::Dim(c, 0.2f));
            } else {
                for (float y = in.y + 10; y < in.yMax() - 3; y += 10)
                    p.Line({in.x + 2, y}, {in.xMax() - 2, y}, 1.5f, seam);
            }
            break;
        case ArtBiome::Desert: {
            ArtRandom dots(static_cast<uint64_t>(r.x * 131 + r.y * 7 + r.w));
            const int n = static_cast<int>(in.w * in.h / 900);
            for (int i = 0; i < n; ++i)
                p.FillCircle({dots.Range(in.x + 4, in.xMax() - 6), dots.Range(in.y + 4, in.yMax() - 4)},
                             dots.Range(1.2f, 2.4f), Brush::Dim(c, 0.12f).WithAlpha(0.6f));
            p.FillRect({in.x, in.yMax() - 10, in.w, 10}, Brush::Dim(c, 0.12f).WithAlpha(0.6f));
            break;
        }
        case ArtBiome::Boats:
            // Clapboard planks.
            for (float y = in.y + 9; y < in.yMax() - 2; y += 9) {
                p.Line({in.x + 1, y}, {in.xMax() - 1, y}, 2, Brush::Dim(c, 0.16f).WithAlpha(0.8f));
                p.Line({in.x + 1, y + 2}, {in.xMax() - 1, y + 2}, 1.5f, Brush::Lit(c, 0.3f).WithAlpha(0.6f));
            }
            break;
        case ArtBiome::Barbie:
            // Candy stripes and a white scalloped trim under the roof.
            for (float x = in.x + 10; x < in.xMax() - 4; x += 22)
                p.FillRect({x, in.y, 9, in.h}, Brush::Lit(c, 0.35f).WithAlpha(0.55f));
            for (float x = in.x + 6; x < in.xMax() - 2; x += 12)
                p.FillCircle({x, in.y + 2}, 6, Color::White());
            break;
        case ArtBiome::China:
            // Red columns at the corners and a painted beam under the eaves.
            p.FillRect({in.x, in.y, in.w, 9}, Color::Rgb(0x2f6f66));
            p.FillRect({in.x, in.y + 9, in.w, 3}, s.trim);
            for (float x : {in.x, in.xMax() - 10}) {
                p.FillRect({x, in.y + 12, 10, in.h - 12}, s.beam);
                p.FillRect({x + 2, in.y + 12, 3, in.h - 12}, Brush::Lit(s.beam, 0.3f));
            }
            for (int f = 1; f < floors; ++f)
                p.FillRect({in.x, in.y + in.h * f / floors - 3, in.w, 6}, s.beam);
            break;
    }
    // The foot of the wall.
    p.FillRect({r.x, r.yMax() - 6, r.w, 6}, Brush::Dim(s.foundation, 0.05f));
    p.FillRect({r.x, r.yMax() - 6, r.w, 2}, Brush::Lit(s.foundation, 0.3f));
}

Vec2 BuildingParts::Roof(RoofShape shape, float left, float right, float top, float height, Color c) const {
    // Each biome answers the same request in its own manner.
    switch (s.kind) {
        case ArtBiome::Desert:
            if (shape == RoofShape::Dome || shape == RoofShape::Hip || shape == RoofShape::Cone)
                return DomeRoof(left, right, top, shape == RoofShape::Cone ? height * 1.2f : height, c);
            return FlatRoof(left, right, top, height, c);
        case ArtBiome::China:
            if (shape == RoofShape::Flat) return FlatRoof(left, right, top, height, c);
            return Pagoda(left, right, top, height, c);
        case ArtBiome::Barbie:
            if (shape == RoofShape::Dome) return CandyRoof(left, right, top, height, c, true);
            if (shape == RoofShape::Flat) return FlatRoof(left, right, top, height, c);
            if (shape == RoofShape::Hip) return CandyRoof(left, right, top, height, c, true);
            return CandyRoof(left, right, top, height, c, false);
        default:
            break;
    }
    switch (shape) {
        case RoofShape::Hip:
            return HipRoof(left, right, top, height, c);
        case RoofShape::Cone:
            return Gable(left, right, top, height, c, 5);
        case RoofShape::Dome:
            return DomeRoof(left, right, top, height, c);
        case RoofShape::Flat:
            return FlatRoof(left, right, top, height, c);
        default:
            return Gable(left, right, top, height, c, std::max(7.0f, (right - left) * 0.08f));
    }
}

void BuildingParts::RoofRows(const std::vector<Vec2>& shape, float top, float bottom, Color c,
                             int rows) const {
    for (int i = 1; i <= rows; ++i) {
        const float y = top + (bottom - top) * i / (rows + 1);
        float x0, x1;
        if (!SpanAt(shape, y, x0, x1)) continue;
        b.p.Line({x0 + 3, y}, {x1 - 3, y}, 2.2f, Brush::Dim(c, 0.22f).WithAlpha(0.75f));
        b.p.Line({x0 + 3, y + 2.2f}, {x1 - 3, y + 2.2f}, 1.5f, Brush::Lit(c, 0.18f).WithAlpha(0.6f));
    }
}

void BuildingParts::SnowOnGable(Vec2 l, Vec2 apex, Vec2 r, float depth) const {
    Painter& p = b.p;
    std::vector<Vec2> snow{{l.x - 4, l.y + 2}, {apex.x, apex.y - 7}, {r.x + 4, r.y + 2}};
    // A wavy lower edge with lumps that hang over the eaves.
    const int bumps = std::max(3, static_cast<int>((r.x - l.x) / 34));
    Vec2 prev = {r.x + 4, r.y + 2};
    for (int i = 1; i <= bumps; ++i) {
        const float t = static_cast<float>(i) / bumps;
        const float x = r.x + 4 + (l.x - r.x - 8) * t;
        // Follows the roof slopes, `depth` below them.
        const float slopeY = x > apex.x ? apex.y + (x - apex.x) / (r.x - apex.x) * (r.y - apex.y)
                                        : apex.y + (apex.x - x) / (apex.x - l.x) * (l.y - apex.y);
        const float y = std::min(slopeY + depth, std::max(l.y, r.y) + 8);
        outline::CurveTo(snow, {(prev.x + x) / 2, std::max(prev.y, y) + depth * 0.45f}, {x, y}, 6);
        prev = {x, y};
    }
    b.p.FillPolygon(outline::Moved(snow, {0, 3}), kSnowShade);
    p.FillPolygon(snow, kSnow);
    StrokePath(p, snow, 2, Color::Rgb(0xa9c4de), true);
}

Vec2 BuildingParts::Gable(float left, float right, float top, float height, Color c, float o) const {
    Painter& p = b.p;
    const float mid = (left + right) / 2;
    const Vec2 L{left - o, top + 3}, A{mid, top - height}, R{right + o, top + 3};
    std::vector<Vec2> tri{L, A, R};
    p.FillPolygon(tri, c);
    p.FillPolygon({A, R, {mid, top + 3}}, Brush::Dim(c, 0.14f));
    RoofRows(tri, A.y, top + 3, c, std::max(2, static_cast<int>(height / 18)));
    // A little attic light in big gables.
    if (height > 70 && s.kind != ArtBiome::Winter)
        b.Disc({mid, top - height * 0.36f}, std::min(12.0f, height * 0.12f), s.trim);
    if (height > 70 && s.kind != ArtBiome::Winter)
        b.p.FillCircle({mid, top - height * 0.36f}, std::min(12.0f, height * 0.12f) - 5, s.glass);
    // Barge boards along both slopes give the roof its thickness.
    StrokePath(p, {L, A, R}, 7, Brush::Dim(c, 0.35f));
    StrokePath(p, {{L.x + 1, L.y - 2}, {A.x, A.y + 2}, {R.x - 1, R.y - 2}}, 2, Brush::Lit(c, 0.25f));
    StrokePath(p, tri, b.line, Brush::Ink(c), true);
    // The eaves cast a shadow on the wall.
    p.FillRect({left, top + 3, right - left, 7}, Color(0.1f, 0.05f, 0.02f, 0.16f));
    if (s.kind == ArtBiome::Winter) {
        SnowOnGable(L, A, R, std::min(24.0f, height * 0.35f));
        Icicles(L.x + 8, R.x - 8, top + 4, 9);
    }
    return A;
}

Vec2 BuildingParts::HipRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float o = std::max(7.0f, (right - left) * 0.07f),
                inset = std::min((right - left) * 0.22f, height * 0.9f);
    const Vec2 L{left - o, top + 3}, TL{left + inset, top - height}, TR{right - inset, top - height},
        R{right + o, top + 3};
    std::vector<Vec2> shape{L, TL, TR, R};
    p.FillPolygon(shape, c);
    p.FillPolygon({L, TL, {TL.x, top + 3}}, Brush::Lit(c, 0.1f));
    p.FillPolygon({TR, R, {TR.x, top + 3}}, Brush::Dim(c, 0.18f));
    RoofRows(shape, TL.y, top + 3, c, std::max(2, static_cast<int>(height / 16)));
    p.Line({TL.x, TL.y}, {TR.x, TR.y}, 6, Brush::Dim(c, 0.3f));
    StrokePath(p, shape, b.line, Brush::Ink(c), true);
    p.FillRect({left, top + 3, right - left, 7}, Color(0.1f, 0.05f, 0.02f, 0.16f));
    if (s.kind == ArtBiome::Winter) {
        std::vector<Vec2> snow{
            {L.x - 3, L.y + 1}, {TL.x - 2, TL.y - 6}, {TR.x + 2, TR.y - 6}, {R.x + 3, R.y + 1}};
        const float d = std::min(20.0f, height * 0.45f);
        outline::CurveTo(snow, {R.x - 10, R.y - d * 0.2f},
                         {(TR.x + R.x) / 2, top - height * 0.35f + d * 0.4f}, 6);
        outline::CurveTo(snow, {(L.x + R.x) / 2, top - height * 0.2f + d},
                         {(TL.x + L.x) / 2, top - height * 0.35f + d * 0.3f}, 8);
        outline::CurveTo(snow, {L.x + 6, L.y - d * 0.1f}, {L.x - 3, L.y + 1}, 6);
        p.FillPolygon(outline::Moved(snow, {0, 3}), kSnowShade);
        p.FillPolygon(snow, kSnow);
        StrokePath(p, snow, 2, Color::Rgb(0xa9c4de), true);
        Icicles(L.x + 8, R.x - 8, top + 4, 9);
    }
    return {(TL.x + TR.x) / 2, TL.y};
}

Vec2 BuildingParts::DomeRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float mid = (left + right) / 2, rx = (right - left) / 2 + 2;
    // A drum band, then the dome sitting on it.
    b.Box({left - 4, top - 8, right - left + 8, 12}, s.trim, 3);
    const float base = top - 6;
    std::vector<Vec2> dome = outline::Arc({mid, base}, {rx, height}, kPi, 2 * kPi, 28);
    b.Shape(dome, c);
    std::vector<Vec2> lit =
        outline::Arc({mid - rx * 0.12f, base}, {rx * 0.7f, height * 0.9f}, kPi, 2 * kPi, 24);
    p.FillPolygon(lit, Brush::Lit(c, 0.16f));
    p.FillEllipse({mid - rx * 0.42f, base - height * 0.58f}, {rx * 0.13f, height * 0.16f},
                  Brush::Lit(c, 0.55f).WithAlpha(0.8f));
    // Ribs.
    for (float t : {-0.5f, 0.5f}) {
        std::vector<Vec2> rib{{mid + rx * t, base}};
        outline::CurveTo(rib, {mid + rx * t * 0.9f, base - height * 0.75f}, {mid, base - height}, 8);
        StrokePath(p, rib, 2, Brush::Dim(c, 0.2f).WithAlpha(0.7f));
    }
    StrokePath(p, dome, b.line, Brush::Ink(c), true);
    // The finial: a rod with a golden ball.
    const Vec2 tip{mid, base - height};
    b.Rod(tip, {mid, tip.y - 16}, 3, Palette::GoldDark);
    b.Ball({mid, tip.y - 18}, 6, Palette::Gold);
    return {mid, tip.y - 24};
}

Vec2 BuildingParts::FlatRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float h = std::clamp(height * 0.4f, 14.0f, 30.0f);
    if (s.kind == ArtBiome::Desert) {
        // Adobe parapet with rounded merlons and the ends of roof beams poking out.
        const Color wall = c;
        std::vector<Vec2> parapet{{left - 3, top + 4}, {left - 3, top - h + 4}};
        const int merlons = std::max(2, static_cast<int>((right - left) / 40));
        const float step = (right - left + 6) / merlons;
        for (int i = 0; i < merlons; ++i) {
            const float x0 = left - 3 + i * step;
            outline::CurveTo(parapet, {x0 + step * 0.5f, top - h - 6}, {x0 + step, top - h + 4}, 8);
        }
        parapet.push_back({right + 3, top + 4});
        b.Shape(parapet, wall);
        p.FillPolygon(parapet, Brush::Lit(wall, 0.12f).WithAlpha(0.5f));
        for (float x = left + 14; x < right - 8; x += 28) {
            b.Box({x - 5, top + 5, 11, 9}, s.beam, 3);
            p.FillCircle({x + 0.5f, top + 9.5f}, 2, Brush::Dim(s.beam, 0.3f));
        }
        return {(left + right) / 2, top - h - 4};
    }
    // Elsewhere a cornice with a little railing.
    b.Box({left - 6, top - 6, right - left + 12, 12}, c, 3);
    p.FillRect({left - 3, top - 4, right - left + 6, 3}, Brush::Lit(c, 0.3f));
    b.Box({left - 2, top - h, right - left + 4, 6}, s.trim, 2);
    for (float x = left + 4; x < right - 2; x += 10) p.FillRect({x, top - h + 5, 3, h - 11}, s.trim);
    return {(left + right) / 2, top - h};
}

Vec2 BuildingParts::Pagoda(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float w = right - left, o = std::max(14.0f, w * 0.14f);
    const float ridgeY = top - height;
    const Vec2 tipL{left - o, top - height * 0.42f}, tipR{right + o, top - height * 0.42f};
    std::vector<Vec2> roof{tipL};
    outline::CurveTo(roof, {left - o * 0.1f, top + 4}, {left + w * 0.16f, top + 5}, 10);
    roof.push_back({right - w * 0.16f, top + 5});
    outline::CurveTo(roof, {right + o * 0.1f, top + 4}, tipR, 10);
    outline::CurveTo(roof, {right - w * 0.08f, ridgeY + height * 0.5f}, {right - w * 0.2f, ridgeY}, 10);
    roof.push_back({left + w * 0.2f, ridgeY});
    outline::CurveTo(roof, {left + w * 0.08f, ridgeY + height * 0.5f}, tipL, 10);
    p.FillPolygon(roof, c);
    // Tile ribs running down the roof, lighter on the sunny side, kept inside its outline.
    for (float x = left - o * 0.6f; x < right + o * 0.6f; x += 11) {
        float y0, y1;
        if (!VerticalSpanAt(roof, x, y0, y1) || y1 - y0 < 10) continue;
        const Color rib = x < (left + right) / 2 ? Brush::Lit(c, 0.2f) : Brush::Dim(c, 0.2f);
        p.Line({x, y0 + 5}, {x, y1 - 4}, 3, rib.WithAlpha(0.7f));
    }
    p.FillPolygon({{(left + right) / 2, ridgeY},
                   {right - w * 0.2f, ridgeY},
                   tipR,
                   {right - w * 0.16f, top + 5},
                   {(left + right) / 2, top + 5}},
                  Color(0, 0, 0, 0.12f));
    StrokePath(p, roof, b.line, Brush::Ink(c), true);
    // Gold trim along the eaves and the ridge, with curled ends.
    std::vector<Vec2> eave{tipL};
    outline::CurveTo(eave, {left - o * 0.1f, top + 4}, {left + w * 0.16f, top + 5}, 10);
    eave.push_back({right - w * 0.16f, top + 5});
    outline::CurveTo(eave, {right + o * 0.1f, top + 4}, tipR, 10);
    StrokePath(p, eave, 6, Palette::GoldDark);
    StrokePath(p, eave, 3, s.trim);
    b.Box({left + w * 0.16f, ridgeY - 9, w * 0.68f, 11}, Brush::Dim(c, 0.25f), 4);
    for (float x : {left + w * 0.16f, right - w * 0.16f}) b.Ball({x, ridgeY - 10}, 7, s.trim);
    b.Ball(tipL + Vec2{2, -3}, 5, s.trim);
    b.Ball(tipR + Vec2{-2, -3}, 5, s.trim);
    p.FillRect({left, top + 5, w, 7}, Color(0.1f, 0.05f, 0.02f, 0.18f));
    return {(left + right) / 2, ridgeY - 14};
}

Vec2 BuildingParts::CandyRoof(float left, float right, float top, float height, Color c, bool round) const {
    Painter& p = b.p;
    const float mid = (left + right) / 2, o = std::max(8.0f, (right - left) * 0.08f);
    std::vector<Vec2> roof{{left - o, top + 4}};
    if (round) {
        outline::CurveTo(roof, {left - o * 0.5f, top - height * 1.25f}, {mid, top - height}, 12);
        outline::CurveTo(roof, {right + o * 0.5f, top - height * 1.25f}, {right + o, top + 4}, 12);
    } else {
        // Gently bulging slopes, like a gumdrop.
        outline::CurveTo(roof, {left + (right - left) * 0.12f, top - height * 0.75f}, {mid, top - height},
                         12);
        outline::CurveTo(roof, {right - (right - left) * 0.12f, top - height * 0.75f}, {right + o, top + 4},
                         12);
    }
    p.FillPolygon(roof, c);
    std::vector<Vec2> shade{{mid, top - height}};
    for (const Vec2& v : roof)
        if (v.x > mid) shade.push_back(v);
    shade.push_back({mid, top + 4});
    p.FillPolygon(shade, Brush::Dim(c, 0.12f));
    // Sprinkles.
    ArtRandom dots(static_cast<uint64_t>(left * 17 + top * 3 + height));
    for (int i = 0; i < static_cast<int>((right - left) * height / 600); ++i) {
        const Vec2 d{dots.Range(left, right), dots.Range(top - height * 0.8f, top - 4)};
        float x0, x1;
        if (SpanAt(roof, d.y, x0, x1) && d.x > x0 + 6 && d.x < x1 - 6)
            p.FillCircle(d, 3.2f, Brush::Lit(c, 0.45f));
    }
    StrokePath(p, roof, b.line, Brush::Ink(c), true);
    // Icing along the slopes, with drips.
    std::vector<Vec2> icing(roof.begin(), roof.end());
    StrokePath(p, icing, 9, Color::White());
    for (size_t i = 3; i + 3 < icing.size(); i += 4) {
        const Vec2 v = icing[i];
        p.FillEllipse({v.x, v.y + 8}, {4, 7}, Color::White());
    }
    p.FillRect({left, top + 4, right - left, 6}, Color(0.3f, 0.05f, 0.15f, 0.15f));
    const Vec2 apex{mid, top - height};
    HeartShape({apex.x, apex.y - 10}, 22, s.accent);
    return {mid, apex.y - 22};
}

void BuildingParts::Window(Rect r, int variant) const {
    Painter& p = b.p;
    switch (s.kind) {
        case ArtBiome::Forest:
        case ArtBiome::Winter: {
            const bool winter = s.kind == ArtBiome::Winter;
            if (variant % 2 == 0 && !winter) {
                b.Box({r.x - r.w * 0.42f, r.y, r.w * 0.4f, r.h}, s.accent, 2);
                b.Box({r.xMax() + r.w * 0.02f, r.y, r.w * 0.4f, r.h}, s.accent, 2);
                for (float x : {r.x - r.w * 0.22f, r.xMax() + r.w * 0.22f})
                    p.Line({x, r.y + 5}, {x, r.yMax() - 5}, 2, Brush::Dim(s.accent, 0.25f));
            }
            b.Box(r, s.trim, 2);
            const Rect g = outline::Inset(r, 4.5f);
            const Color top = winter ? Color::Rgb(0xfff1b8) : Brush::Lit(s.glass, 0.4f);
            const Color bottom = winter ? Color::Rgb(0xf5b94a) : s.glass;
            p.VerticalGradient(g, top, bottom);
            p.Line({g.x + g.w / 2, g.y}, {g.x + g.w / 2, g.yMax()}, 3, winter ? s.beam : s.trim);
            p.Line({g.x, g.y + g.h / 2}, {g.xMax(), g.y + g.h / 2}, 3, winter ? s.beam : s.trim);
            p.Line({g.x + 3, g.y + g.h * 0.42f}, {g.x + g.w * 0.38f, g.y + 3}, 3, Color(1, 1, 1, 0.55f));
            b.Box({r.x - 4, r.yMax() - 2, r.w + 8, 7}, winter ? s.trim : Brush::Dim(s.trim, 0.1f), 2);
            if (winter) {
                p.FillRoundedRect({r.x - 5, r.yMax() - 5, r.w + 10, 7}, 3.5f, Color::White());
                p.FillRoundedRect({r.x - 3, r.y - 5, r.w + 6, 8}, 4, Color::White());
            }
            break;
        }
        case ArtBiome::Desert: {
            auto arch = outline::Arch(r, std::min(r.w * 0.5f, r.h * 0.45f));
            b.Shape(outline::Moved(
                        outline::Arch(outline::Inset(r, -4), std::min(r.w * 0.5f, r.h * 0.45f) + 4), {0, 0}),
                    s.trim);
            b.Shape(arch, s.glass);
            p.FillPolygon(outline::Arch({r.x + 3, r.y + 3, r.w * 0.45f, r.h * 0.6f}, r.w * 0.22f),
                          Brush::Lit(s.glass, 0.2f));
            if (variant % 2 == 1) {
                // A wooden grille.
                for (float x = r.x + 6; x < r.xMax() - 2; x += 7)
                    p.Line({x, r.y + r.h * 0.35f}, {x, r.yMax() - 2}, 2, s.beam);
                p.Line({r.x + 2, r.y + r.h * 0.6f}, {r.xMax() - 2, r.y + r.h * 0.6f}, 2, s.beam);
            }
            b.Box({r.x - 5, r.yMax() - 2, r.w + 10, 6}, s.trim, 2);
            break;
        }
        case ArtBiome::Boats: {
            if (variant % 2 == 0) {
                const Vec2 c = r.center();
                const float rad = std::min(r.w, r.h) / 2;
                b.Disc(c, rad, Palette::Gold);
                p.FillCircle(c, rad - 5, s.glass);
                p.FillCircle({c.x - rad * 0.2f, c.y - rad * 0.2f}, rad * 0.45f, Brush::Lit(s.glass, 0.45f));
                for (int i = 0; i < 6; ++i) {
                    const float a = i * kPi / 3;
                    p.FillCircle({c.x + std::cos(a) * (rad - 2.5f), c.y + std::sin(a) * (rad - 2.5f)}, 1.3f,
                                 Palette::GoldDark);
                }
            } else {
                b.Box(r, s.trim, 3);
                const Rect g = outline::Inset(r, 4.5f);
                p.VerticalGradient(g, Brush::Lit(s.glass, 0.4f), Brush::Dim(s.glass, 0.05f));
                p.Line({g.x + g.w / 2, g.y}, {g.x + g.w / 2, g.yMax()}, 3, s.trim);
                p.Line({g.x + 3, g.y + g.h * 0.4f}, {g.x + g.w * 0.35f, g.y + 3}, 3, Color(1, 1, 1, 0.6f));
                b.Box({r.x - 4, r.yMax() - 2, r.w + 8, 6}, s.accent, 2);
            }
            break;
        }
        case ArtBiome::Barbie: {
            if (variant % 3 == 2) {
                HeartShape({r.x + r.w / 2, r.y + r.h * 0.5f}, r.w * 1.1f, Color::White());
                HeartShape({r.x + r.w / 2, r.y + r.h * 0.5f}, r.w * 0.8f, s.glass);
                break;
            }
            const float ah = r.w * 0.5f;
            b.Shape(outline::Arch(outline::Inset(r, -4), ah + 4), Color::White());
            b.Shape(outline::Arch(r, ah), s.glass);
            // Pink curtains tied at the sides.
            std::vector<Vec2> cl{{r.x, r.y + ah * 0.6f}, {r.x + r.w * 0.45f, r.y + ah * 0.6f}};
            outline::CurveTo(cl, {r.x + r.w * 0.12f, r.y + r.h * 0.45f}, {r.x, r.yMax() - 4}, 8);
            p.FillPolygon(cl, Color::Rgb(0xf48cc0));
            p.FillPolygon(outline::MirroredX(cl, r.x + r.w / 2), Color::Rgb(0xf48cc0));
            b.Box({r.x - 6, r.yMax() - 2, r.w + 12, 7}, Color::White(), 3.5f);
            break;
        }
        case ArtBiome::China: {
            if (variant % 2 == 0) {
                const Vec2 c = r.center();
                const float rad = std::min(r.w, r.h) / 2;
                b.Disc(c, rad + 2, s.beam);
                p.FillCircle(c, rad - 4, s.glass);
                for (float d = -rad + 8; d < rad - 4; d += 8) {
                    p.Line({c.x + d, c.y - rad + 4}, {c.x + d, c.y + rad - 4}, 2, Brush::Dim(s.beam, 0.1f));
                    p.Line({c.x - rad + 4, c.y + d}, {c.x + rad - 4, c.y + d}, 2, Brush::Dim(s.beam, 0.1f));
                }
                p.StrokeCircle(c, rad - 3, 4, s.beam);
                p.StrokeCircle(c, rad + 2, 2, s.trim);
            } else {
                b.Box(r, s.beam, 2);
                const Rect g = outline::Inset(r, 4);
                p.FillRect(g, s.glass);
                for (float x = g.x + 7; x < g.xMax() - 2; x += 7) p.Line({x, g.y}, {x, g.yMax()}, 2, s.beam);
                for (float y = g.y + 7; y < g.yMax() - 2; y += 7) p.Line({g.x, y}, {g.xMax(), y}, 2, s.beam);
                p.StrokeRect(outline::Inset(r, -1), 2, s.trim);
            }
            break;
        }
    }
}

void BuildingParts::Door(Rect r) const {
    Painter& p = b.p;
    switch (s.kind) {
        case ArtBiome::China: {
            b.Box(outline::Inset(r, -4), s.trim, 2);
            b.Box(r, s.door, 1);
            p.Line({r.x + r.w / 2, r.y + 3}, {r.x + r.w / 2, r.yMax() - 2}, 2, Brush::Ink(s.door));
            for (float y = r.y + 10; y < r.yMax() - 6; y += 10)
                for (float x : {r.x + r.w * 0.25f, r.x + r.w * 0.75f}) p.FillCircle({x, y}, 2.2f, s.trim);
            b.Box({r.x + r.w * 0.2f, r.y - 16, r.w * 0.6f, 11}, Palette::GoldDark, 2);
            break;
        }
        case ArtBiome::Barbie: {
            b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), Color::White());
            b.Shape(outline::Arch(r, r.w / 2), s.door);
            HeartShape({r.x + r.w / 2, r.y + r.h * 0.45f}, r.w * 0.45f, Color::White());
            p.FillCircle({r.xMax() - 7, r.y + r.h * 0.7f}, 2.5f, Palette::Gold);
            break;
        }
        case ArtBiome::Desert: {
            b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), s.trim);
            b.Shape(outline::Arch(r, r.w / 2), s.door);
            for (float x = r.x + r.w * 0.33f; x < r.xMax() - 4; x += r.w * 0.33f)
                p.Line({x, r.y + r.w * 0.4f}, {x, r.yMax() - 2}, 2, Brush::Dim(s.door, 0.25f));
            // A striped awning over the doorway.
            const Rect a{r.x - 10, r.y - 4, r.w + 20, 14};
            std::vector<Vec2> aw{{a.x + 4, a.y}, {a.xMax() - 4, a.y}, {a.xMax(), a.yMax()}, {a.x, a.yMax()}};
            b.Shape(aw, s.accent);
            for (float x = a.x + 8; x < a.xMax() - 6; x += 12)
                p.FillRect({x, a.y + 1, 6, a.h - 2}, Color::White());
            break;
        }
        default: {
            const bool arched = s.kind == ArtBiome::Forest;
            if (arched) {
                b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), s.trim);
                b.Shape(outline::Arch(r, r.w / 2), s.door);
            } else {
                b.Box(outline::Inset(r, -4), s.trim, 2);
                b.Box(r, s.door, 2);
            }
            for (float x = r.x + r.w * 0.33f; x < r.xMax() - 4; x += r.w * 0.33f)
                p.Line({x, r.y + (arched ? r.w * 0.35f : 4)}, {x, r.yMax() - 2}, 2,
                       Brush::Dim(s.door, 0.25f));
            p.FillCircle({r.xMax() - 7, r.y + r.h * 0.58f}, 2.8f, Palette::Gold);
            if (s.kind == ArtBiome::Winter)
                p.FillRoundedRect({r.x - 6, r.y - 8, r.w + 12, 8}, 4, Color::White());
            if (s.kind == ArtBiome::Boats) {
                b.Disc({r.x + r.w / 2, r.y + r.h * 0.3f}, r.w * 0.2f, Palette::Gold);
                p.FillCircle({r.x + r.w / 2, r.y + r.h * 0.3f}, r.w * 0.2f - 4, s.glass);
            }
            break;
        }
    }
}

void BuildingParts::Chimney(float cx, float footY, float w, float h, bool smoke) const {
    // Adobe houses keep cool without fires.
    if (s.kind == ArtBiome::Desert) return;
    const Color c = s.kind == ArtBiome::Barbie
                        ? Color::Rgb(0xb07ae0)
                        : (s.kind == ArtBiome::Boats ? s.accent : Color::Rgb(0xb86a4a));
    b.LitBox({cx - w / 2, footY - h, w, h}, c, 2);
    for (float y = footY - h + 12; y < footY - 4; y += 10)
        b.p.Line({cx - w / 2 + 3, y}, {cx + w / 2 - 3, y}, 1.5f, Brush::Dim(c, 0.2f));
    b.Box({cx - w / 2 - 4, footY - h - 6, w + 8, 9}, Brush::Dim(c, 0.15f), 2);
    if (s.kind == ArtBiome::Winter)
        b.p.FillRoundedRect({cx - w / 2 - 5, footY - h - 12, w + 10, 9}, 4.5f, Color::White());
    if (smoke) Smoke({cx + 2, footY - h - 14}, w * 0.55f);
}

void BuildingParts::Smoke(Vec2 from, float size) const {
    for (int i = 0; i < 4; ++i) {
        const float r = size * (0.7f + i * 0.3f);
        const Vec2 c{from.x + i * size * 0.7f, from.y - i * size * 1.35f};
        b.p.FillCircle({c.x + 2, c.y + 2}, r, Color::Rgb(0xa9b3bf, 0.35f));
        b.p.FillCircle(c, r, Color::Rgb(0xf4f6f8, 0.85f - i * 0.15f));
    }
}

void BuildingParts::Flag(Vec2 base, float height, Color c) const {
    Painter& p = b.p;
    b.Rod(base, {base.x, base.y - height}, 3, Color::Rgb(0x8d8d96));
    b.Ball({base.x, base.y - height - 3}, 4, Palette::Gold);
    const float fw = height * 0.62f, fh = height * 0.34f, top = base.y - height + 3;
    std::vector<Vec2> flag{{base.x + 2, top}};
    outline::CurveTo(flag, {base.x + fw * 0.5f, top - fh * 0.3f}, {base.x + fw, top + fh * 0.1f}, 8);
    flag.push_back({base.x + fw * 0.82f, top + fh * 0.5f});
    flag.push_back({base.x + fw, top + fh * 0.95f});
    outline::CurveTo(flag, {base.x + fw * 0.5f, top + fh * 0.65f}, {base.x + 2, top + fh}, 8);
    b.Shape(flag, c);
    p.Line({base.x + 4, top + fh * 0.35f}, {base.x + fw * 0.55f, top + fh * 0.3f}, 3, Brush::Lit(c, 0.3f));
}

void BuildingParts::FlowerBox(float cx, float y, float w) const {
    Painter& p = b.p;
    static const Color kFlowers[] = {Color::Rgb(0xf0506e), Color::Rgb(0xffd54a), Color::Rgb(0xffffff),
                                     Color::Rgb(0xf29c38)};
    for (float x = cx - w / 2 + 5; x <= cx + w / 2 - 4; x += 8) {
        p.FillCircle({x, y - 3}, 5, Palette::Leaf);
        const Color f = kFlowers[static_cast<int>(x * 7) % 4];
        p.FillCircle({x + 1, y - 7}, 3.3f, f);
        p.FillCircle({x + 1, y - 7}, 1.2f, Palette::Sun);
    }
    b.Box({cx - w / 2, y - 2, w, 10}, s.beam, 2);
}

void BuildingParts::Bush(Vec2 base, float r, Color c) const {
    NatureParts(b).Bush(base, r, c);
}

void BuildingParts::Plants(float x0, float x1, float groundY, int count) const {
    Painter& p = b.p;
    if (count <= 0) return;
    ArtRandom local(static_cast<uint64_t>(x0 * 13 + x1 * 7 + groundY));
    const float step = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        const float x = x0 + step * (i + 0.5f) + local.Range(-step * 0.15f, step * 0.15f);
        const float y = groundY + local.Range(-2, 4);
        switch (s.kind) {
            case ArtBiome::Forest: {
                Bush({x, y}, 13, Palette::GrassDark);
                static const Color kF[] = {Color::Rgb(0xf0506e), Color::Rgb(0xffd54a), Color::Rgb(0xffffff)};
                for (int k = 0; k < 3; ++k) {
                    const Vec2 f{x + local.Range(-10, 10), y - local.Range(8, 20)};
                    p.FillCircle(f, 3.5f, kF[(i + k) % 3]);
                    p.FillCircle(f, 1.3f, Palette::Sun);
                }
                break;
            }
            case ArtBiome::Winter: {
                b.GroundShadow({x, y}, {15, 5}, 0.2f);
                b.Ball({x, y - 7}, 11, Color::White());
                p.FillCircle({x - 4, y - 12}, 2.5f, Color::Rgb(0xd94848));
                p.FillCircle({x + 3, y - 14}, 2.5f, Color::Rgb(0xd94848));
                p.Line({x - 1, y - 14}, {x - 6, y - 19}, 2, Palette::Leaf);
                break;
            }
            case ArtBiome::Desert: {
                // A little barrel cactus with a flower.
                b.GroundShadow({x, y}, {12, 4}, 0.25f);
                b.BallOval({x, y - 9}, {8, 10}, Color::Rgb(0x4f9a5a));
                p.Line({x, y - 17}, {x, y - 2}, 1.5f, Color::Rgb(0x3a7a46));
                p.FillCircle({x, y - 19}, 3.5f, Color::Rgb(0xf0708e));
                break;
            }
            case ArtBiome::Boats: {
                // Life rings hung on the pontoon rail.
                b.Disc({x, y - 12}, 9, Color::Rgb(0xe2533f));
                p.FillCircle({x, y - 12}, 4, Color::Rgb(0x8a5e36));
                p.FillRect({x - 9, y - 14, 4, 4}, Color::White());
                p.FillRect({x + 5, y - 14, 4, 4}, Color::White());
                break;
            }
            case ArtBiome::Barbie: {
                Bush({x, y}, 12, Color::Rgb(0xf48cc0));
                HeartShape({x + local.Range(-5, 5), y - 16}, 10, Color::Rgb(0xffffff));
                break;
            }
            case ArtBiome::China: {
                Bush({x, y}, 12, Color::Rgb(0x3f8a5a));
                for (int k = 0; k < 2; ++k) {
                    const Vec2 f{x + local.Range(-8, 8), y - local.Range(9, 18)};
                    p.FillCircle(f, 4.2f, Color::Rgb(0xf07aa0));
                    p.FillCircle(f, 1.6f, Color::Rgb(0xffe08a));
                }
                break;
            }
        }
    }
}

void BuildingParts::Balcony(float x0, float x1, float y) const {
    Painter& p = b.p;
    const Color rail =
        s.kind == ArtBiome::China ? s.beam : (s.kind == ArtBiome::Barbie ? Color::White() : s.trim);
    b.Box({x0 - 4, y, x1 - x0 + 8, 8}, Brush::Dim(s.foundation, 0.1f), 2);
    b.Box({x0 - 2, y - 24, x1 - x0 + 4, 5}, rail, 2);
    for (float x = x0 + 3; x < x1 - 1; x += 8) p.FillRect({x, y - 20, 3, 20}, rail);
    p.Line({x0, y - 2}, {x1, y - 2}, 1.5f, Brush::Ink(rail).WithAlpha(0.4f));
}

void BuildingParts::Lantern(Vec2 hang, float size) const {
    Painter& p = b.p;
    p.Line(hang, {hang.x, hang.y + size * 0.4f}, 2, Color::Rgb(0x5a3a1c));
    const Vec2 c{hang.x, hang.y + size * 0.4f + size * 0.55f};
    p.FillEllipse({c.x, c.y}, {size * 0.75f, size * 0.6f}, Color::Rgb(0xffb35a, 0.35f));
    b.BallOval(c, {size * 0.5f, size * 0.58f}, s.kind == ArtBiome::China ? s.accent : Palette::Gold);
    p.FillRect({c.x - size * 0.22f, c.y - size * 0.62f, size * 0.44f, size * 0.14f}, Palette::GoldDark);
    p.FillRect({c.x - size * 0.22f, c.y + size * 0.5f, size * 0.44f, size * 0.14f}, Palette::GoldDark);
    p.Line({c.x, c.y + size * 0.62f}, {c.x, c.y + size * 0.95f}, 2, Palette::Gold);
}

void BuildingParts::Palm(Vec2 base, float height) const {
    Painter& p = b.p;
    b.GroundShadow({base.x + height * 0.1f, base.y}, {height * 0.28f, height * 0.07f}, 0.25f);
    const Vec2 top{base.x + height * 0.12f, base.y - height};
    std::vector<Vec2> trunk{{base.x - 7, base.y}};
    outline::CurveTo(trunk, {base.x - 6, base.y - height * 0.5f}, {top.x - 3, top.y}, 10);
    trunk.push_back({top.x + 4, top.y});
    outline::CurveTo(trunk, {base.x + 7, base.y - height * 0.5f}, {base.x + 7, base.y}, 10);
    b.Shape(trunk, Color::Rgb(0xb4834e));
    for (float t = 0.12f; t < 0.95f; t += 0.12f) {
        const float y = base.y - height * t;
        p.Line({base.x - 6 + height * 0.1f * t * t, y}, {base.x + 6 + height * 0.1f * t * t, y - 3}, 2,
               Color::Rgb(0x8a5e36));
    }
    const Color leaf = Color::Rgb(0x4fa34a);
    for (int i = 0; i < 6; ++i) {
        const float a = kPi + i * kPi / 5 + (i > 2 ? 0.3f : -0.3f);
        const Vec2 tip{top.x + std::cos(a) * height * 0.42f,
                       top.y + std::sin(a) * height * 0.22f + height * 0.12f};
        const Vec2 ctrl{top.x + std::cos(a) * height * 0.25f, top.y - height * 0.12f};
        std::vector<Vec2> fr{top};
        outline::CurveTo(fr, ctrl, tip, 8);
        const Vec2 back{ctrl.x, ctrl.y + height * 0.07f};
        outline::CurveTo(fr, back, top, 8);
        b.Shape(fr, i % 2 ? leaf : Brush::Lit(leaf, 0.12f));
    }
    b.Ball({top.x - 5, top.y + 5}, 5, Color::Rgb(0x8a5e36));
    b.Ball({top.x + 5, top.y + 6}, 5, Color::Rgb(0x7e5230));
}

void BuildingParts::Icicles(float x0, float x1, float y, float size) const {
    ArtRandom local(static_cast<uint64_t>(x0 * 3 + x1 * 11 + y));
    for (float x = x0; x < x1; x += size * 1.3f) {
        const float len = size * local.Range(0.9f, 2.0f);
        b.p.FillPolygon({{x - size * 0.4f, y}, {x + size * 0.4f, y}, {x, y + len}}, kIce);
        b.p.Line({x - size * 0.1f, y + 1}, {x - size * 0.05f, y + len * 0.6f}, 1.2f, Color::White());
    }
}

void BuildingParts::HeartShape(Vec2 c, float size, Color col) const {
    b.Shape(outline::Heart(c, size), col);
    b.p.FillEllipse({c.x - size * 0.2f, c.y - size * 0.12f}, {size * 0.1f, size * 0.07f},
                    Brush::Lit(col, 0.6f).WithAlpha(0.8f));
}

void BuildingParts::Steps(float cx, float groundY, float w) const {
    b.Box({cx - w / 2 - 6, groundY - 4, w + 12, 8}, s.foundation, 2);
    b.Box({cx - w / 2 - 2, groundY - 9, w + 4, 6}, Brush::Lit(s.foundation, 0.15f), 2);
}

void BuildingParts::Fence(float x0, float x1, float groundY, float h, Color c) const {
    Painter& p = b.p;
    p.FillRect({x0, groundY - h * 0.7f, x1 - x0, 4}, Brush::Dim(c, 0.1f));
    p.FillRect({x0, groundY - h * 0.35f, x1 - x0, 4}, Brush::Dim(c, 0.1f));
    for (float x = x0; x <= x1; x += 11) {
        b.Shape({{x - 3, groundY},
                 {x - 3, groundY - h + 3},
                 {x, groundY - h},
                 {x + 3, groundY - h + 3},
                 {x + 3, groundY}},
                c);
    }
}

void BuildingParts::Clock(Vec2 c, float r) const {
    Painter& p = b.p;
    b.Disc(c, r + 4, Palette::GoldDark);
    b.Disc(c, r, Color::Rgb(0xfffaf0));
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        p.FillCircle({c.x + std::cos(a) * r * 0.78f, c.y + std::sin(a) * r * 0.78f}, i % 3 ? 1.3f : 2.2f,
                     Palette::Ink);
    }
    p.Line(c, {c.x, c.y - r * 0.6f}, 3, Palette::Ink);
    p.Line(c, {c.x + r * 0.42f, c.y + r * 0.1f}, 3, Palette::Ink);
    p.FillCircle(c, 3, Palette::UiRed);
}

void BuildingParts::SnowCap(Rect r) const {
    b.p.FillRoundedRect({r.x - 3, r.y - 5, r.w + 6, 12}, 6, kSnowShade);
    b.p.FillRoundedRect({r.x - 3, r.y - 7, r.w + 6, 11}, 5.5f, kSnow);
}

}  // namespace town::art
