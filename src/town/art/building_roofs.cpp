// BuildingParts::Roof and the roof of each shape, in each biome's manner.
#include <algorithm>
#include <vector>

#include "town/art/building_parts.h"
#include "town/art/building_snow.h"

namespace town::art {

using snow::kSnow;
using snow::kSnowShade;

namespace {

// Where a line across an outline enters and leaves it; false when it misses. A horizontal line
// at y = `at` gives the x span, a vertical one at x = `at` the y span.
bool SpanAcross(const std::vector<Vec2>& shape, bool vertical, float at, float& lo, float& hi) {
    auto along = [vertical](Vec2 v) { return vertical ? v.x : v.y; };   // where the line lies
    auto across = [vertical](Vec2 v) { return vertical ? v.y : v.x; };  // what the span measures
    lo = 1e9f, hi = -1e9f;
    const size_t n = shape.size();
    // The outline is closed: `(i + 1) % n` joins the last point back to the first, so callers pass
    // their points without repeating the start.
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = shape[i], c = shape[(i + 1) % n];
        // Each edge counts its lower end but not its upper one. With edges running 0 to 10 and 10
        // to 20, a line at 10 crosses only the second, so a shared corner is not counted twice. An
        // edge lying along the line fails both tests, which keeps the division below away from
        // zero.
        if ((along(a) <= at && at < along(c)) || (along(c) <= at && at < along(a))) {
            const float v = across(a) + (at - along(a)) * (across(c) - across(a)) / (along(c) - along(a));
            // Only the outermost crossings are kept, so on an outline with a notch the span runs
            // straight over the gap.
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    }
    // With no crossing the limits are still 1e9 and -1e9, so the test fails. A line that touches a
    // single point gives equal limits and counts as a miss too.
    return hi > lo;
}

}  // namespace

// The biome is asked first and the shape second. Biomes without a case of their own fall through
// to the second switch, Winter among them: its snow is added inside Gable and HipRoof.
Vec2 BuildingParts::Roof(RoofShape shape, float left, float right, float top, float height, Color c) const {
    // Each biome answers the same request in its own manner.
    switch (s.kind) {
        case ArtBiome::Desert:
            // Gable and Steep have no desert form and end up as the flat parapet. A cone becomes a
            // dome one fifth taller.
            if (shape == RoofShape::Dome || shape == RoofShape::Hip || shape == RoofShape::Cone)
                return DomeRoof(left, right, top, shape == RoofShape::Cone ? height * 1.2f : height, c);
            return FlatRoof(left, right, top, height, c);
        case ArtBiome::China:
            if (shape == RoofShape::Flat) return FlatRoof(left, right, top, height, c);
            return Pagoda(left, right, top, height, c);
        case ArtBiome::Barbie:
            if (shape == RoofShape::Dome) return CandyRoof(left, right, top, height, c, true);
            if (shape == RoofShape::Flat) return FlatRoof(left, right, top, height, c);
            // Hip shares the rounded candy roof with Dome; Gable, Steep and Cone get the bulging
            // slopes below.
            if (shape == RoofShape::Hip) return CandyRoof(left, right, top, height, c, true);
            return CandyRoof(left, right, top, height, c, false);
        default:
            break;
    }
    switch (shape) {
        case RoofShape::Hip:
            return HipRoof(left, right, top, height, c);
        case RoofShape::Cone:
            // A cone is a gable whose overhang stays at 5 pixels, however wide the wall is.
            return Gable(left, right, top, height, c, 5);
        case RoofShape::Dome:
            return DomeRoof(left, right, top, height, c);
        case RoofShape::Flat:
            return FlatRoof(left, right, top, height, c);
        default:
            // Gable and Steep both land here, so a steep roof is only as steep as the height
            // passed in. The overhang is 8% of the width but at least 7: a 200 pixel wall gets 16,
            // a 60 pixel wall gets 7 instead of 4.8.
            return Gable(left, right, top, height, c, std::max(7.0f, (right - left) * 0.08f));
    }
}

void BuildingParts::RoofRows(const std::vector<Vec2>& shape, float top, float bottom, Color c,
                             int rows) const {
    for (int i = 1; i <= rows; ++i) {
        // Dividing by rows + 1 keeps the lines off both the ridge and the eaves: from 0 to 100
        // with 4 rows they fall at 20, 40, 60 and 80.
        const float y = top + (bottom - top) * i / (rows + 1);
        float x0, x1;
        if (!SpanAcross(shape, false, y, x0, x1)) continue;
        b.p.Line({x0 + 3, y}, {x1 - 3, y}, 2.2f, Brush::Dim(c, 0.22f).WithAlpha(0.75f));
        // The pale line directly under the dark one makes each row look like a raised tile edge.
        b.p.Line({x0 + 3, y + 2.2f}, {x1 - 3, y + 2.2f}, 1.5f, Brush::Lit(c, 0.18f).WithAlpha(0.6f));
    }
}

// The outline runs over the top from left to right, then returns along the lower edge from right
// to left. `apex.x` must lie strictly between `l.x` and `r.x`, because both slope formulas divide
// by those distances.
void BuildingParts::SnowOnGable(Vec2 l, Vec2 apex, Vec2 r, float depth) const {
    Painter& p = b.p;
    std::vector<Vec2> snow{{l.x - 4, l.y + 2}, {apex.x, apex.y - 7}, {r.x + 4, r.y + 2}};
    // A wavy lower edge with lumps that hang over the eaves.
    const int bumps = std::max(3, static_cast<int>((r.x - l.x) / 34));
    Vec2 prev = {r.x + 4, r.y + 2};
    for (int i = 1; i <= bumps; ++i) {
        const float t = static_cast<float>(i) / bumps;
        // At t = 1 this gives l.x - 4, the x of the first outline point, so the lower edge ends
        // right under the place where the outline began.
        const float x = r.x + 4 + (l.x - r.x - 8) * t;
        // Follows the roof slopes, `depth` below them.
        const float slopeY = x > apex.x ? apex.y + (x - apex.x) / (r.x - apex.x) * (r.y - apex.y)
                                        : apex.y + (apex.x - x) / (apex.x - l.x) * (l.y - apex.y);
        // Near the eaves the slope plus `depth` would run far down the wall, so the edge stops 8
        // pixels below the lower eave.
        const float y = std::min(slopeY + depth, std::max(l.y, r.y) + 8);
        // The control point sits below the lower of the two ends, which makes the edge sag into a
        // lump between them.
        outline::CurveTo(snow, {(prev.x + x) / 2, std::max(prev.y, y) + depth * 0.45f}, {x, y}, 6);
        prev = {x, y};
    }
    // The shaded copy goes first and 3 pixels lower, so only a thin bluish rim shows beneath the
    // white snow.
    b.p.FillPolygon(outline::Moved(snow, {0, 3}), kSnowShade);
    p.FillPolygon(snow, kSnow);
    StrokePath(p, snow, 2, Color::Rgb(0xa9c4de), true);
}

// Paints in layers: fill, shaded right half, tile rows, attic light, barge boards, ink outline,
// eave shadow and, in winter, snow and icicles. Each layer covers part of the one before, so the
// order matters. `o` is the overhang beyond the wall on each side.
Vec2 BuildingParts::Gable(float left, float right, float top, float height, Color c, float o) const {
    Painter& p = b.p;
    const float mid = (left + right) / 2;
    const Vec2 L{left - o, top + 3}, A{mid, top - height}, R{right + o, top + 3};
    std::vector<Vec2> tri{L, A, R};
    p.FillPolygon(tri, c);
    p.FillPolygon({A, R, {mid, top + 3}}, Brush::Dim(c, 0.14f));
    // One row for each 18 pixels of height, at least 2: a height of 90 gives 5.
    RoofRows(tri, A.y, top + 3, c, std::max(2, static_cast<int>(height / 18)));
    // A little attic light in big gables.
    if (height > 70 && s.kind != ArtBiome::Winter)
        b.Disc({mid, top - height * 0.36f}, std::min(12.0f, height * 0.12f), s.trim);
    // The glass is 5 pixels smaller than the trim disc. Above a height of 70 the disc's radius is
    // at least 8.4, so the glass radius stays positive.
    if (height > 70 && s.kind != ArtBiome::Winter)
        b.p.FillCircle({mid, top - height * 0.36f}, std::min(12.0f, height * 0.12f) - 5, s.glass);
    // Barge boards along both slopes give the roof its thickness.
    StrokePath(p, {L, A, R}, 7, Brush::Dim(c, 0.35f));
    StrokePath(p, {{L.x + 1, L.y - 2}, {A.x, A.y + 2}, {R.x - 1, R.y - 2}}, 2, Brush::Lit(c, 0.25f));
    StrokePath(p, tri, b.line, Brush::Ink(c), true);
    // The eaves cast a shadow on the wall.
    p.FillRect({left, top + 3, right - left, 7}, Color(0.1f, 0.05f, 0.02f, 0.16f));
    if (s.kind == ArtBiome::Winter) {
        // Snow depth grows with the roof and stops at 24: a height of 60 gives 21. It is painted
        // after the outline so that it lies over the boards and tiles.
        SnowOnGable(L, A, R, std::min(24.0f, height * 0.35f));
        Icicles(L.x + 8, R.x - 8, top + 4, 9);
    }
    return A;
}

Vec2 BuildingParts::HipRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    // The ridge is drawn in by 22% of the width or 90% of the height, whichever is less. A wall
    // 200 wide with a roof 40 high gets 36 on each side, leaving a 128 pixel ridge. The 22% limit
    // also keeps the two ridge ends from crossing.
    const float o = std::max(7.0f, (right - left) * 0.07f),
                inset = std::min((right - left) * 0.22f, height * 0.9f);
    const Vec2 L{left - o, top + 3}, TL{left + inset, top - height}, TR{right - inset, top - height},
        R{right + o, top + 3};
    std::vector<Vec2> shape{L, TL, TR, R};
    p.FillPolygon(shape, c);
    // The sloping ends are set apart from the middle by tone alone: lighter on the left, darker on
    // the right, as if lit from the left.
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
        // These three curves trace the lower edge of the snow from right to left. The last one
        // ends exactly on the first outline point; move one and the other must follow.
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
    // A hip roof has no peak, so the middle of the ridge is returned.
    return {(TL.x + TR.x) / 2, TL.y};
}

Vec2 BuildingParts::DomeRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float mid = (left + right) / 2, rx = (right - left) / 2 + 2;
    // A drum band, then the dome sitting on it.
    b.Box({left - 4, top - 8, right - left + 8, 12}, s.trim, 3);
    const float base = top - 6;
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the ellipse.
    std::vector<Vec2> dome = outline::Arc({mid, base}, {rx, height}, kPi, 2 * kPi, 28);
    b.Shape(dome, c);
    // The highlight is narrower, lower and shifted left. It spans from -0.82 to 0.58 of `rx`
    // around the middle, so it stays inside the dome.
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
    // Stroked after the highlight and ribs so that they cannot cover the ink edge.
    StrokePath(p, dome, b.line, Brush::Ink(c), true);
    // The finial: a rod with a golden ball.
    const Vec2 tip{mid, base - height};
    b.Rod(tip, {mid, tip.y - 16}, 3, Palette::GoldDark);
    b.Ball({mid, tip.y - 18}, 6, Palette::Gold);
    // The top of the golden ball: its centre is 18 above the tip and its radius is 6.
    return {mid, tip.y - 24};
}

Vec2 BuildingParts::FlatRoof(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    // Only 40% of the requested height is used, held between 14 and 30: 50 gives 20, and 100 gives
    // 30.
    const float h = std::clamp(height * 0.4f, 14.0f, 30.0f);
    if (s.kind == ArtBiome::Desert) {
        // Adobe parapet with rounded merlons and the ends of roof beams poking out.
        const Color wall = c;
        std::vector<Vec2> parapet{{left - 3, top + 4}, {left - 3, top - h + 4}};
        const int merlons = std::max(2, static_cast<int>((right - left) / 40));
        // The parapet reaches 3 pixels past the wall on both sides, and the step is stretched to
        // fill it exactly. A 194 pixel wall gets 4 merlons of 50 pixels each.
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
    // The balusters run from just under the handrail to the top of the cornice, at top - 6. As `h`
    // is at least 14, they are at least 3 pixels tall.
    for (float x = left + 4; x < right - 2; x += 10) p.FillRect({x, top - h + 5, 3, h - 11}, s.trim);
    return {(left + right) / 2, top - h};
}

Vec2 BuildingParts::Pagoda(float left, float right, float top, float height, Color c) const {
    Painter& p = b.p;
    const float w = right - left, o = std::max(14.0f, w * 0.14f);
    const float ridgeY = top - height;
    // The eave tips are lifted by 42% of the height while the middle of the eaves lies at top + 5,
    // which gives the upward sweep.
    const Vec2 tipL{left - o, top - height * 0.42f}, tipR{right + o, top - height * 0.42f};
    // The outline goes from the left tip along the eaves to the right tip, up the right slope,
    // back along the ridge and down to the left tip.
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
        // The rib is shortened by 5 pixels at the top and 4 at the bottom, so a span under 10
        // would leave next to nothing or turn it upside down.
        if (!SpanAcross(roof, true, x, y0, y1) || y1 - y0 < 10) continue;
        const Color rib = x < (left + right) / 2 ? Brush::Lit(c, 0.2f) : Brush::Dim(c, 0.2f);
        p.Line({x, y0 + 5}, {x, y1 - 4}, 3, rib.WithAlpha(0.7f));
    }
    // This translucent shade comes after the ribs so that it darkens them together with the right
    // half of the roof.
    p.FillPolygon({{(left + right) / 2, ridgeY},
                   {right - w * 0.2f, ridgeY},
                   tipR,
                   {right - w * 0.16f, top + 5},
                   {(left + right) / 2, top + 5}},
                  Color(0, 0, 0, 0.12f));
    StrokePath(p, roof, b.line, Brush::Ink(c), true);
    // Gold trim along the eaves and the ridge, with curled ends.
    std::vector<Vec2> eave{tipL};
    // Repeats the eave points of the roof outline above. Change both together, or the gold trim
    // leaves the edge of the tiles.
    outline::CurveTo(eave, {left - o * 0.1f, top + 4}, {left + w * 0.16f, top + 5}, 10);
    eave.push_back({right - w * 0.16f, top + 5});
    outline::CurveTo(eave, {right + o * 0.1f, top + 4}, tipR, 10);
    StrokePath(p, eave, 6, Palette::GoldDark);
    StrokePath(p, eave, 3, s.trim);
    // The ridge beam covers 16% to 84% of the width, while the ridge itself covers 20% to 80%, so
    // it sticks out a little at both ends.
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
        // The control points lie above the apex and out near the eaves, which swells the sides
        // into a dome. The other branch keeps them lower and over the wall.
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
    // The outline runs from left to right, so the points past the middle come in order from the
    // apex down to the right eave and can be joined into a polygon as they are.
    for (const Vec2& v : roof)
        if (v.x > mid) shade.push_back(v);
    shade.push_back({mid, top + 4});
    p.FillPolygon(shade, Brush::Dim(c, 0.12f));
    // Sprinkles.
    ArtRandom dots(static_cast<uint64_t>(left * 17 + top * 3 + height));
    // One try for every 600 square pixels of the bounding box: 200 by 90 gives 30. Tries that land
    // outside the outline are dropped, so fewer dots appear.
    for (int i = 0; i < static_cast<int>((right - left) * height / 600); ++i) {
        const Vec2 d{dots.Range(left, right), dots.Range(top - height * 0.8f, top - 4)};
        float x0, x1;
        // The 6 pixel margin is wider than the dot's radius of 3.2, which keeps dots off the
        // sloping edges.
        if (SpanAcross(roof, false, d.y, x0, x1) && d.x > x0 + 6 && d.x < x1 - 6)
            p.FillCircle(d, 3.2f, Brush::Lit(c, 0.45f));
    }
    StrokePath(p, roof, b.line, Brush::Ink(c), true);
    // Icing along the slopes, with drips.
    std::vector<Vec2> icing(roof.begin(), roof.end());
    // Left open, unlike the ink outline before it, so the icing follows the slopes and leaves the
    // eaves bare.
    StrokePath(p, icing, 9, Color::White());
    // Drips hang from every fourth point and keep away from both eaves. With 25 points they fall
    // at 3, 7, 11, 15 and 19.
    for (size_t i = 3; i + 3 < icing.size(); i += 4) {
        const Vec2 v = icing[i];
        p.FillEllipse({v.x, v.y + 8}, {4, 7}, Color::White());
    }
    p.FillRect({left, top + 4, right - left, 6}, Color(0.3f, 0.05f, 0.15f, 0.15f));
    const Vec2 apex{mid, top - height};
    HeartShape({apex.x, apex.y - 10}, 22, s.accent);
    // The returned point is 12 pixels above the centre of the heart, so whatever stands there
    // starts higher than the bare apex.
    return {mid, apex.y - 22};
}

}  // namespace town::art
