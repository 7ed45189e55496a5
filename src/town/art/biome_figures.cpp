/*
 * Paints small free-standing props such as snowmen, trees, boats and lanterns straight onto the
 * painter held by the Brush. A prop stands on the point (cx, gy) and y grows downward, so heights
 * are subtracted from gy. Main proportions are fractions of the size or height argument, while
 * strokes, dots and trim often keep fixed sizes and look coarser on a small prop. Later calls
 * cover earlier ones, so the order of calls within a figure is its back-to-front order. Props on
 * land begin with a ground shadow, those on water use translucent blue ellipses instead. No
 * changing state is kept between calls.
 */
#include "town/art/biome_figures.h"

#include <cmath>

#include "town/art/building_parts.h"
#include "town/art/nature_parts.h"

namespace town::art::figures {

// The stroke is centred on c, with half of len to either side, and angle is in radians. Thickness
// follows length: a len of 7 gives a line about 2.9 wide.
void Sprinkle(Painter& p, Vec2 c, float len, float angle, Color col) {
    const Vec2 d{std::cos(angle) * len / 2, std::sin(angle) * len / 2};
    p.Line(c - d, c + d, len * 0.42f, col);
}

void PetalAt(Painter& p, Vec2 c, float r, float angle, Color col) {
    // d points along the petal and n is d turned by a quarter, both of unit length. The result is
    // a rhombus reaching r along d and 0.45 r along n, so r = 3.5 gives a petal 7 long and about
    // 3.2 wide.
    const Vec2 d{std::cos(angle), std::sin(angle)}, n{-d.y, d.x};
    p.FillPolygon({c - d * r, c + n * (r * 0.45f), c + d * r, c - n * (r * 0.45f)}, col);
}

void Snowman(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {size * 0.45f, size * 0.1f}, 0.3f);
    // The balls are stacked from the bottom up so each overlaps the one below. With size 100 the
    // lowest spans from 4 below gy to 48 above it and the middle one starts at 39, which leaves no
    // gap between them.
    b.Ball({cx, gy - size * 0.22f}, size * 0.26f, Color::White());
    b.Ball({cx, gy - size * 0.58f}, size * 0.19f, Color::White());
    b.Ball({cx, gy - size * 0.84f}, size * 0.14f, Color::White());
    // Buttons sit at 0.5, 0.57 and 0.64 of size, inside the middle ball, which spans 0.39 to 0.77.
    // Their radius is fixed, so below a size of 80 the spacing drops under 5.6 and they run
    // together.
    for (int i = 0; i < 3; ++i) p.FillCircle({cx, gy - size * (0.5f + i * 0.07f)}, 2.8f, Palette::Ink);
    p.FillCircle({cx - size * 0.05f, gy - size * 0.87f}, 2.5f, Palette::Ink);
    p.FillCircle({cx + size * 0.05f, gy - size * 0.87f}, 2.5f, Palette::Ink);
    b.Shape({{cx, gy - size * 0.84f}, {cx + size * 0.14f, gy - size * 0.81f}, {cx, gy - size * 0.8f}},
            Palette::UiOrange);
    // The scarf has to follow the balls because it covers the seam where head and body overlap,
    // between 0.70 and 0.77 of size.
    b.Box({cx - size * 0.17f, gy - size * 0.75f, size * 0.34f, 8}, Palette::UiRed, 4);
    b.Box({cx + size * 0.04f, gy - size * 0.75f, 8, size * 0.18f}, Palette::UiRed, 3);
    // The brim is drawn after the crown and overlaps its lower edge, so the two boxes read as one
    // hat.
    b.Box({cx - size * 0.13f, gy - size * 1.08f, size * 0.26f, size * 0.13f}, Color::Rgb(0x3b3b48), 2);
    b.Box({cx - size * 0.19f, gy - size * 0.97f, size * 0.38f, 7}, Color::Rgb(0x3b3b48), 3);
    b.Rod({cx - size * 0.18f, gy - size * 0.6f}, {cx - size * 0.42f, gy - size * 0.78f}, 3,
          Palette::WoodDark);
    b.Rod({cx + size * 0.18f, gy - size * 0.6f}, {cx + size * 0.4f, gy - size * 0.72f}, 3, Palette::WoodDark);
}

void Cactus(const Brush& b, float cx, float gy, float h) {
    const Color c = Color::Rgb(0x5aa35a);
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.07f}, 0.3f);
    const float w = h * 0.16f;
    // Each arm is an upright piece plus a horizontal connector. Both connectors run into the area
    // of the trunk, so the trunk must be drawn after them to hide their inner ends.
    b.Box({cx - h * 0.32f, gy - h * 0.62f, w * 0.8f, h * 0.3f}, c, w * 0.4f);
    b.Box({cx - h * 0.32f, gy - h * 0.4f, h * 0.3f, w * 0.7f}, c, w * 0.35f);
    b.Box({cx + h * 0.18f, gy - h * 0.8f, w * 0.8f, h * 0.36f}, c, w * 0.4f);
    b.Box({cx, gy - h * 0.5f, h * 0.3f, w * 0.7f}, c, w * 0.35f);
    b.LitBox({cx - w / 2, gy - h, w, h}, c, w / 2);
    // Spines form two columns, the right one lowered by half of the 12 step. Stopping 6 above gy
    // keeps even the lowered dots off the ground, and a cactus no taller than 16 gets none.
    for (float y = gy - h + 10; y < gy - 6; y += 12) {
        b.p.FillCircle({cx - w * 0.2f, y}, 1.4f, Color::Rgb(0xf6f0c0));
        b.p.FillCircle({cx + w * 0.2f, y + 6}, 1.4f, Color::Rgb(0xf6f0c0));
    }
    b.p.FillCircle({cx, gy - h - 2}, w * 0.32f, Color::Rgb(0xf0708e));
}

void PricklyPear(const Brush& b, float cx, float gy, float size) {
    const Color c = Color::Rgb(0x6fae5a);
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
    // Pad centres are offsets in units of size, negative y being up, and sizes holds the matching
    // radii by index. Both arrays and the loop bound of 4 must change together.
    const Vec2 pads[] = {{0, -0.22f}, {-0.26f, -0.5f}, {0.22f, -0.58f}, {0.02f, -0.84f}};
    const float sizes[] = {0.26f, 0.2f, 0.2f, 0.17f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c0{cx + pads[i].x * size, gy + pads[i].y * size};
        b.BallOval(c0, {sizes[i] * size * 0.8f, sizes[i] * size}, i % 2 ? Brush::Lit(c, 0.06f) : c);
        // The bits of k pick the four corners: odd k goes right, k below 2 goes up. An offset of
        // 0.3 of the pad's radius in both directions stays well inside the oval, even though that
        // is only 0.8 as wide as it is tall.
        for (int k = 0; k < 4; ++k)
            b.p.FillCircle({c0.x + (k % 2 ? 0.3f : -0.3f) * sizes[i] * size,
                            c0.y + (k < 2 ? -0.3f : 0.3f) * sizes[i] * size},
                           1.4f, Color::Rgb(0xf6f0c0));
    }
    // The two fruits sit on the top edges of the last and third pads. Their positions are written
    // out rather than derived from pads, so moving a pad means moving its fruit: the third pad's
    // top is at 0.58 + 0.2 = 0.78 of size.
    b.Disc({cx + 0.02f * size, gy - 1.02f * size}, size * 0.05f, Color::Rgb(0xf0506e));
    b.Disc({cx + 0.3f * size, gy - 0.78f * size}, size * 0.05f, Color::Rgb(0xffc93a));
}

void Pots(const Brush& b, float cx, float gy, float size) {
    const Color clay = Color::Rgb(0xc8643b);
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
    // x is the pot's centre line and h its height. The outline runs from the left rim down the
    // bulging side, across the base and back up the right side. The open top is then covered by a
    // rim box, wider than the neck at 0.48 h against 0.36 h.
    auto pot = [&](float x, float h, Color c) {
        std::vector<Vec2> s{{x - h * 0.18f, gy - h}};
        outline::CurveTo(s, {x - h * 0.55f, gy - h * 0.55f}, {x - h * 0.2f, gy}, 8);
        s.push_back({x + h * 0.2f, gy});
        outline::CurveTo(s, {x + h * 0.55f, gy - h * 0.55f}, {x + h * 0.18f, gy - h}, 8);
        b.Shape(s, c);
        b.p.FillEllipse({x - h * 0.15f, gy - h * 0.55f}, {h * 0.08f, h * 0.2f}, Brush::Lit(c, 0.3f));
        b.Box({x - h * 0.24f, gy - h - 6, h * 0.48f, 8}, Brush::Dim(c, 0.1f), 3);
        b.p.FillRect({x - h * 0.3f, gy - h * 0.5f, h * 0.6f, 3}, Color::Rgb(0x2fa3a0));
    };
    // The two back pots come first and the smallest last, so it stands in front of the gap between
    // them.
    pot(cx - size * 0.26f, size * 0.6f, clay);
    pot(cx + size * 0.24f, size * 0.44f, Color::Rgb(0xe0a872));
    pot(cx, size * 0.34f, Brush::Dim(clay, 0.1f));
}

// An oasis well: a round adobe wall, a wooden frame with its rope and bucket.
void Well(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    const Color adobe = Color::Rgb(0xe3ab78), wood = Palette::Wood;
    b.GroundShadow({cx, gy}, {size * 0.48f, size * 0.1f}, 0.3f);
    // The posts end 0.2 of size above the ground, in mid-air. That is hidden because the wall,
    // whose top is at 0.4, is painted over them later.
    for (float s : {-1.0f, 1.0f})
        b.LitBox({cx + s * size * 0.36f - 6, gy - size * 0.9f, 12, size * 0.7f}, wood, 3);
    b.Box({cx - size * 0.44f, gy - size * 0.94f, size * 0.88f, 12}, Brush::Dim(wood, 0.1f), 4);
    b.Shape({{cx - size * 0.5f, gy - size * 0.92f},
             {cx, gy - size * 1.12f},
             {cx + size * 0.5f, gy - size * 0.92f}},
            Color::Rgb(0xc8643b));
    p.Line({cx, gy - size * 0.9f}, {cx, gy - size * 0.55f}, 2, Color::Rgb(0xe9d9b0));
    // The bucket starts just above the rope's lower end so that it covers it. It is 16 tall
    // whatever the size: at size 100 it spans 56 to 40 above gy and just meets the wall's top, and
    // in a smaller well its lower part disappears behind the wall.
    b.Box({cx - 10, gy - size * 0.56f, 20, 16}, Brush::Dim(wood, 0.05f), 3);
    const Rect wall{cx - size * 0.4f, gy - size * 0.4f, size * 0.8f, size * 0.4f};
    b.LitBox(wall, adobe, 8);
    // A dark ellipse across the top edge turns the flat box into a round wall seen from slightly
    // above. It must follow the wall, and the lighter ring drawn on the same ellipse forms the
    // rim.
    p.FillEllipse({cx, wall.y + 2}, {wall.w / 2 - 2, 9}, Color::Rgb(0x5a3a2a));
    p.StrokeEllipse({cx, wall.y + 2}, {wall.w / 2 - 2, 9}, 4, Brush::Lit(adobe, 0.2f));
    // Starting 18 below the wall's top keeps the bricks clear of the opening, which with its ring
    // reaches about 13 below that edge.
    for (float y = wall.y + 18; y < wall.yMax() - 4; y += 14)
        for (float x = wall.x + 10 + (static_cast<int>(y) % 28 ? 10 : 0); x < wall.xMax() - 14; x += 22)
            p.FillRoundedRect({x, y, 16, 8}, 3, Brush::Dim(adobe, 0.1f));
    b.BallOval({cx + size * 0.5f, gy - size * 0.12f}, {size * 0.1f, size * 0.12f}, Color::Rgb(0xc8643b));
}

void Buoy(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    p.FillEllipse({cx, gy}, {size * 0.42f, size * 0.1f}, Color::Rgb(0x2f7fc1, 0.6f));
    b.Shape({{cx - size * 0.3f, gy - size * 0.1f},
             {cx - size * 0.12f, gy - size * 0.7f},
             {cx + size * 0.12f, gy - size * 0.7f},
             {cx + size * 0.3f, gy - size * 0.1f}},
            Palette::UiRed);
    // The white band follows the slanted sides of the red body, whose half-width falls from 0.3 at
    // height 0.1 to 0.12 at height 0.7. At height 0.3 that gives 0.3 - 0.06 = 0.24, the value used
    // here. Changing the body's corners means recomputing these.
    p.FillPolygon({{cx - size * 0.24f, gy - size * 0.3f},
                   {cx - size * 0.18f, gy - size * 0.48f},
                   {cx + size * 0.18f, gy - size * 0.48f},
                   {cx + size * 0.24f, gy - size * 0.3f}},
                  Color::White());
    b.Box({cx - size * 0.34f, gy - size * 0.16f, size * 0.68f, size * 0.12f},
          Brush::Dim(Palette::UiRed, 0.2f), 4);
    b.Rod({cx, gy - size * 0.7f}, {cx, gy - size * 0.9f}, 3, Color::Rgb(0x5a5a66));
    // The glow fades to the same yellow at zero alpha, so only its opacity changes towards the
    // edge. It goes under the lamp disc, which would otherwise be washed out.
    p.RadialGradient({cx, gy - size * 0.94f}, size * 0.18f, Color::Rgb(0xfff3a0, 0.8f),
                     Color::Rgb(0xfff3a0, 0));
    b.Disc({cx, gy - size * 0.94f}, size * 0.05f, Palette::Sun);
    for (float s : {-1.0f, 1.0f})
        p.Line({cx + s * size * 0.3f, gy + 4}, {cx + s * size * 0.46f, gy + 3}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.9f));
}

void LilyPads(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    const Color leaf = Color::Rgb(0x5fb05a);
    // Offsets and radii are paired by index, both in units of size. The pads are flattened to 0.55
    // of their width to lie on the water.
    const Vec2 pads[] = {{-0.22f, -0.16f}, {0.2f, -0.3f}, {0.05f, -0.05f}, {0.32f, 0.0f}};
    const float rs[] = {0.2f, 0.16f, 0.14f, 0.1f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c{cx + pads[i].x * size, gy + pads[i].y * size};
        const Vec2 r{rs[i] * size, rs[i] * size * 0.55f};
        p.FillEllipse({c.x + 2, c.y + 3}, r, Color::Rgb(0x2f7fc1, 0.5f));
        b.Oval(c, r, i % 2 ? leaf : Brush::Lit(leaf, 0.08f));
        // The notch in the leaf is not cut out but painted over it in the water colour. It only
        // reads as a gap where the surroundings have that same colour.
        p.FillPolygon({c, {c.x + r.x, c.y - r.y * 0.2f}, {c.x + r.x, c.y + r.y * 0.3f}}, Palette::Water);
        p.Line(c, {c.x - r.x * 0.6f, c.y - r.y * 0.3f}, 1.5f, Brush::Dim(leaf, 0.2f));
    }
    // A water lily in bloom.
    const Vec2 f{cx - size * 0.2f, gy - size * 0.22f};
    for (int i = 0; i < 6; ++i) {
        // Angles run from pi to 2 pi in steps of 36 degrees. The sine is never positive there, and
        // with y growing downward that fans the petals from left over the top to right.
        const float a = kPi + i * kPi / 5;
        b.Shape({f,
                 {f.x + std::cos(a) * size * 0.06f - 3, f.y + std::sin(a) * size * 0.11f},
                 {f.x + std::cos(a) * size * 0.12f, f.y + std::sin(a) * size * 0.16f},
                 {f.x + std::cos(a) * size * 0.06f + 3, f.y + std::sin(a) * size * 0.11f}},
                Color::Rgb(0xffc2dc));
    }
    p.FillCircle({f.x, f.y - 3}, 4, Palette::Sun);
}

void Sailboat(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    p.FillEllipse({cx + 4, gy + 2}, {size * 0.45f, size * 0.07f}, Color::Rgb(0x2f7fc1, 0.55f));
    // The hull path starts with the deck line, rounds the bow on the right, runs along the bottom
    // and curves up the stern to end on its first point. Repeat that point in the last curve if
    // the deck moves.
    std::vector<Vec2> hull{{cx - size * 0.42f, gy - size * 0.16f}, {cx + size * 0.44f, gy - size * 0.16f}};
    outline::CurveTo(hull, {cx + size * 0.34f, gy}, {cx + size * 0.2f, gy + 2}, 6);
    hull.push_back({cx - size * 0.24f, gy + 2});
    outline::CurveTo(hull, {cx - size * 0.36f, gy}, {cx - size * 0.42f, gy - size * 0.16f}, 6);
    b.Shape(hull, Color::Rgb(0xf7f3ea));
    p.FillRect({cx - size * 0.36f, gy - size * 0.1f, size * 0.74f, 5}, Palette::UiBlue);
    // The mast stands at -0.02 of size, and the sails leave a gap on either side of it, beginning
    // at 0.02 and ending at -0.06, so it stays visible between them.
    b.Rod({cx - size * 0.02f, gy - size * 0.16f}, {cx - size * 0.02f, gy - size * 0.98f}, 3,
          Palette::WoodDark);
    b.Shape({{cx + size * 0.02f, gy - size * 0.95f},
             {cx + size * 0.36f, gy - size * 0.24f},
             {cx + size * 0.02f, gy - size * 0.24f}},
            Color::White());
    b.Shape({{cx - size * 0.06f, gy - size * 0.86f},
             {cx - size * 0.06f, gy - size * 0.26f},
             {cx - size * 0.32f, gy - size * 0.26f}},
            Palette::UiRed);
    // The pennant overlaps the tip of the white sail, so it is drawn last.
    b.Shape({{cx - size * 0.02f, gy - size * 0.98f},
             {cx + size * 0.12f, gy - size * 0.94f},
             {cx - size * 0.02f, gy - size * 0.9f}},
            Palette::Sun);
}

void PierPosts(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    // Post positions and heights are paired by index. The rope and the gull below repeat these
    // numbers by hand and do not follow when the arrays change.
    const float xs[] = {-0.3f, 0.0f, 0.28f};
    const float hs[] = {0.62f, 0.8f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const float x = cx + xs[i] * size, h = hs[i] * size;
        p.FillEllipse({x + 2, gy + 2}, {size * 0.12f, size * 0.04f}, Color::Rgb(0x2f7fc1, 0.55f));
        b.LitBox({x - size * 0.06f, gy - h, size * 0.12f, h}, Palette::Wood, 4);
        for (float y = gy - h + 14; y < gy - 6; y += 16)
            p.Line({x - size * 0.05f, y}, {x + size * 0.05f, y + 2}, 1.5f, Palette::WoodDark);
        p.FillEllipse({x, gy - h + 2}, {size * 0.06f, 4}, Brush::Lit(Palette::Wood, 0.3f));
        // The foam line is a little wider than the post, 0.16 against 0.12 of size, and crosses it
        // 6 above its foot to mark the waterline.
        p.Line({x - size * 0.08f, gy - 6}, {x + size * 0.08f, gy - 6}, 2.5f, Color::Rgb(0xe6f7ff, 0.9f));
    }
    // A rope sagging between them and a gull resting on the tallest.
    std::vector<Vec2> rope{{cx - 0.3f * size, gy - 0.5f * size}};
    outline::CurveTo(rope, {cx - 0.15f * size, gy - 0.3f * size}, {cx, gy - 0.62f * size}, 8);
    outline::CurveTo(rope, {cx + 0.14f * size, gy - 0.28f * size}, {cx + 0.28f * size, gy - 0.4f * size}, 8);
    StrokePath(p, rope, 3, Color::Rgb(0xe9d9b0));
    // 0.8 is the height of the middle post, and the extra 8 lifts the bird's centre so that its
    // body rests on the top.
    const Vec2 g{cx, gy - 0.8f * size - 8};
    b.Oval(g, {size * 0.08f, size * 0.045f}, Color::White());
    b.Disc({g.x + size * 0.06f, g.y - size * 0.04f}, size * 0.035f, Color::White());
    p.FillPolygon({{g.x + size * 0.09f, g.y - size * 0.045f},
                   {g.x + size * 0.13f, g.y - size * 0.035f},
                   {g.x + size * 0.09f, g.y - size * 0.025f}},
                  Palette::UiOrange);
    p.FillPolygon({{g.x - size * 0.06f, g.y - 2},
                   {g.x - size * 0.14f, g.y - size * 0.02f},
                   {g.x - size * 0.04f, g.y + 2}},
                  Color::Rgb(0x8d96a8));
}

// Takes the building parts rather than a plain brush because the palm comes from them; the rest is
// drawn through their brush.
void Island(const BuildingParts& k, float cx, float gy, float size) {
    Painter& p = k.b.p;
    p.FillEllipse({cx + 4, gy + 2}, {size * 0.5f, size * 0.12f}, Color::Rgb(0x2f7fc1, 0.5f));
    k.b.Oval({cx, gy - size * 0.06f}, {size * 0.44f, size * 0.13f}, Palette::Sand);
    p.FillEllipse({cx - size * 0.08f, gy - size * 0.1f}, {size * 0.3f, size * 0.07f},
                  Brush::Lit(Palette::Sand, 0.3f));
    // The foam ring is slightly larger than the sand and sits a little lower, so it shows most
    // along the near shore. It precedes the palm so that it cannot cross the trunk.
    p.StrokeEllipse({cx, gy - size * 0.04f}, {size * 0.47f, size * 0.14f}, 3, Color::Rgb(0xe6f7ff, 0.9f));
    k.Palm({cx + size * 0.05f, gy - size * 0.1f}, size * 0.8f);
}

void LollipopTree(const Brush& b, float cx, float gy, float h, Color candy) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.22f, h * 0.06f}, 0.3f);
    // The stick ends at 0.6 h, behind the candy disc, which reaches down to 0.72 - 0.26 = 0.46 h.
    // The disc must therefore be drawn after it.
    b.Rod({cx, gy}, {cx, gy - h * 0.6f}, 7, Color::White());
    const Vec2 c{cx, gy - h * 0.72f};
    const float r = h * 0.26f;
    b.Disc(c, r, candy);
    // The swirl.
    std::vector<Vec2> swirl;
    // The radius grows evenly with t while the angle covers 4.5 pi, which gives two and a quarter
    // turns. The line ends at 0.85 r and is 0.16 r wide, so its outer edge stays at about 0.93 r,
    // within the disc.
    for (int i = 0; i <= 60; ++i) {
        const float t = i / 60.0f, a = t * 4.5f * kPi;
        swirl.push_back({c.x + std::cos(a) * r * 0.85f * t, c.y + std::sin(a) * r * 0.85f * t});
    }
    StrokePath(p, swirl, r * 0.16f, Color::White());
    p.FillEllipse({c.x - r * 0.4f, c.y - r * 0.45f}, {r * 0.18f, r * 0.12f}, Color(1, 1, 1, 0.7f));
    b.Shape(outline::Heart({cx + 10, gy - h * 0.44f}, 14), Palette::Heart);
}

void CandyCanes(const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.4f, h * 0.07f}, 0.3f);
    const float xs[] = {-0.22f, 0.06f, 0.28f};
    const float hs[] = {0.8f, 1.0f, 0.64f};
    for (int i = 0; i < 3; ++i) {
        // top is the highest point of the cane and r the radius of its hook, so the hook's far
        // side lies 2 r to the left of the shaft.
        const float x = cx + xs[i] * h, top = gy - hs[i] * h, r = h * 0.1f;
        std::vector<Vec2> cane{{x, gy}, {x, top + r}};
        // Angle 0 of this arc is the point (x, top + r) where the shaft ends, so the two join
        // without a kink. Going to -pi passes over the top, as negative angles point up here.
        auto hook = outline::Arc({x - r, top + r}, {r, r}, 0, -kPi, 10);
        cane.insert(cane.end(), hook.begin(), hook.end());
        cane.push_back({x - 2 * r, top + r * 1.8f});
        // Stroking the same path twice, 12 wide and then 9, leaves a dark border of 1.5 on either
        // side of the white.
        StrokePath(p, cane, 12, Brush::Ink(Color::Rgb(0xe2459a)));
        StrokePath(p, cane, 9, Color::White());
        // Stripes cover only the straight shaft: their half-width of 4.5 matches the white stroke,
        // and the loop stops where the hook begins.
        for (float y = gy - 8; y > top + r; y -= 12)
            p.Line({x - 4.5f, y}, {x + 4.5f, y - 6}, 4, Color::Rgb(0xe2459a));
        p.FillCircle({x - 2 * r, top + r * 1.8f}, 4.5f, Color::Rgb(0xe2459a));
    }
}

void CottonCandyTree(const Brush& b, float cx, float gy, float h) {
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.07f}, 0.3f);
    b.Shape({{cx - 7, gy}, {cx - 4, gy - h * 0.45f}, {cx + 4, gy - h * 0.45f}, {cx + 7, gy}},
            Color::Rgb(0xfff0f7));
    const Color fluff = Color::Rgb(0xc59af0);
    // The two side balls come first and the large one last, in front. Their lower edges reach down
    // to about 0.35 h, which hides the top of the trunk at 0.45 h.
    b.Ball({cx - h * 0.18f, gy - h * 0.55f}, h * 0.2f, Brush::Lit(fluff, 0.1f));
    b.Ball({cx + h * 0.18f, gy - h * 0.57f}, h * 0.19f, Color::Rgb(0xff9ccc));
    b.Ball({cx, gy - h * 0.76f}, h * 0.24f, Color::Rgb(0xffb3d7));
    for (const Vec2 d : {Vec2{-0.12f, -0.82f}, Vec2{0.1f, -0.7f}, Vec2{-0.2f, -0.56f}, Vec2{0.22f, -0.5f}})
        b.p.FillCircle({cx + d.x * h, gy + d.y * h}, 3, Color::White());
}

void GiftBoxes(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
    // r is the body of the box; the lid sticks out 3 at each side and 2 at the top. The ribbon is
    // painted twice because the lid covers the upper end of the first strip. Each bow loop is 9
    // from the middle with a half-width of 9, so the two meet there.
    auto box = [&](Rect r, Color c, Color ribbon) {
        b.LitBox(r, c, 4);
        b.p.FillRect({r.center().x - 4, r.y, 8, r.h}, ribbon);
        b.Box({r.x - 3, r.y - 2, r.w + 6, r.h * 0.24f}, Brush::Lit(c, 0.1f), 3);
        b.p.FillRect({r.center().x - 4, r.y - 2, 8, r.h * 0.24f}, ribbon);
        b.Oval({r.center().x - 9, r.y - 8}, {9, 6}, ribbon);
        b.Oval({r.center().x + 9, r.y - 8}, {9, 6}, ribbon);
    };
    box({cx - size * 0.42f, gy - size * 0.42f, size * 0.42f, size * 0.42f}, Color::Rgb(0xb07ae0),
        Color::White());
    box({cx + size * 0.04f, gy - size * 0.3f, size * 0.34f, size * 0.3f}, Color::Rgb(0x7fd3c0),
        Color::Rgb(0xf0609e));
    // The third box sits on top of the left one: its bottom is at 0.72 - 0.26 = 0.46 of size, just
    // above the left box's top at 0.42. Being drawn last, it covers part of that box's bow.
    box({cx - size * 0.2f, gy - size * 0.72f, size * 0.3f, size * 0.26f}, Color::Rgb(0xf0609e),
        Color::Rgb(0xffe066));
}

void Cupcake(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {size * 0.4f, size * 0.09f}, 0.3f);
    const Color wrap = Color::Rgb(0xf7a8cf);
    b.Shape({{cx - size * 0.32f, gy - size * 0.4f},
             {cx + size * 0.32f, gy - size * 0.4f},
             {cx + size * 0.24f, gy},
             {cx - size * 0.24f, gy}},
            wrap);
    // The limit of 0.23 leaves room for rounding, as repeated adding of 0.11 may land slightly
    // past 0.22 and lose the fifth pleat. The upper ends are spread by 1.2 to follow the flare of
    // the wrapper.
    for (float x = -0.22f; x <= 0.23f; x += 0.11f)
        p.Line({cx + x * size * 1.2f, gy - size * 0.38f}, {cx + x * size, gy - 2}, 2, Brush::Dim(wrap, 0.2f));
    b.Ball({cx - size * 0.16f, gy - size * 0.48f}, size * 0.18f, Color::White());
    b.Ball({cx + size * 0.16f, gy - size * 0.48f}, size * 0.18f, Color::Rgb(0xfff0f7));
    b.Ball({cx, gy - size * 0.64f}, size * 0.2f, Color::White());
    b.Ball({cx, gy - size * 0.82f}, size * 0.12f, Color::Rgb(0xfff0f7));
    b.Ball({cx + 2, gy - size * 0.98f}, size * 0.07f, Palette::UiRed);
    static const Color kDots[] = {Color::Rgb(0xffe066), Color::Rgb(0x8fe3cf), Color::Rgb(0xc59af0),
                                  Color::Rgb(0xff6fae)};
    const Vec2 dots[] = {{-0.18f, -0.52f}, {0.1f, -0.6f}, {0.2f, -0.46f}, {-0.05f, -0.75f}, {-0.06f, -0.5f}};
    // There are five sprinkles but four colours, so the index wraps and the fifth repeats the
    // first. The angle advances by 0.9 radians to keep them from lining up.
    for (int i = 0; i < 5; ++i)
        Sprinkle(p, {cx + dots[i].x * size, gy + dots[i].y * size}, 7, i * 0.9f, kDots[i % 4]);
}

void Bamboo(const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.06f}, 0.3f);
    const Color stalk = Color::Rgb(0x7fbf4a);
    // Offsets and heights are paired by index. The last stalk is the shortest and is drawn in
    // front, in a darker shade chosen by i == 3 in the loop.
    const float xs[] = {-0.18f, 0.0f, 0.16f, -0.06f};
    const float hs[] = {0.86f, 1.0f, 0.78f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const float x = cx + xs[i] * h, top = gy - hs[i] * h;
        b.LitBox({x - 5, top, 10, gy - top}, i == 3 ? Brush::Dim(stalk, 0.1f) : stalk, 4);
        // Joints are 12 wide on a stalk of 10, so they stand out by 1 on each side.
        for (float y = gy - 18; y > top + 8; y -= 24) p.FillRect({x - 6, y, 12, 3}, Brush::Dim(stalk, 0.3f));
        const Color leaf = Color::Rgb(0x4f9a3c);
        for (float y = top + 10; y < gy - h * 0.3f; y += 30) {
            // y advances by 30, so the whole quotient grows by one per leaf and its parity swaps
            // the side: y = 40 gives 1 and a leaf to the right, y = 70 gives 2 and one to the
            // left. This relies on positive y. The first side depends on the absolute position, so
            // stalks need not match.
            const float side = (static_cast<int>(y) / 30) % 2 ? 1.0f : -1.0f;
            b.Shape({{x, y}, {x + side * 26, y - 10}, {x + side * 34, y - 4}, {x + side * 12, y + 4}}, leaf);
        }
    }
}

void Sakura(const NatureParts& n, const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.34f, h * 0.07f}, 0.3f);
    // One closed outline forms a forked trunk: up the left side to the end of the left branch,
    // down into the fork and out to the right branch, then back to the ground.
    std::vector<Vec2> trunk{{cx - 8, gy}};
    outline::CurveTo(trunk, {cx - 2, gy - h * 0.3f}, {cx - h * 0.12f, gy - h * 0.55f}, 8);
    trunk.push_back({cx - h * 0.08f, gy - h * 0.58f});
    outline::CurveTo(trunk, {cx + 6, gy - h * 0.32f}, {cx + h * 0.12f, gy - h * 0.52f}, 8);
    trunk.push_back({cx + h * 0.15f, gy - h * 0.5f});
    outline::CurveTo(trunk, {cx + 8, gy - h * 0.26f}, {cx + 8, gy}, 8);
    b.Shape(trunk, Color::Rgb(0x6e4a3a));
    const Color bloom = Color::Rgb(0xffb7d0);
    b.Ball({cx - h * 0.22f, gy - h * 0.62f}, h * 0.2f, Brush::Dim(bloom, 0.05f));
    b.Ball({cx + h * 0.22f, gy - h * 0.6f}, h * 0.19f, Brush::Dim(bloom, 0.08f));
    b.Ball({cx, gy - h * 0.78f}, h * 0.24f, bloom);
    // The seed is the height with its fraction dropped, so the scatter depends neither on position
    // nor on earlier calls: heights 96.2 and 96.9 share a seed.
    ArtRandom rng(static_cast<uint64_t>(h));
    for (int i = 0; i < 16; ++i)
        n.Flower({cx + rng.Range(-0.36f, 0.36f) * h, gy - rng.Range(0.5f, 0.95f) * h}, 3.2f,
                 Color::Rgb(0xfff0f5));
    // These fallen petals draw from the same generator as the blossoms above, so changing the
    // number of blossoms also moves them. They stay within 0.08 h of the ground line.
    for (int i = 0; i < 5; ++i)
        PetalAt(p, {cx + rng.Range(-0.4f, 0.4f) * h, gy - rng.Range(0, 0.08f) * h}, 3.5f, i * 0.7f, bloom);
}

void StoneLantern(const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    const Color stone = Color::Rgb(0xb5b0a4);
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.07f}, 0.3f);
    // Four boxes build up from the ground: foot, post, shelf and lamp housing. The post starts
    // where the foot ends at 0.12 h, and the shelf, drawn after the post, overlaps its top
    // slightly.
    b.LitBox({cx - h * 0.18f, gy - h * 0.12f, h * 0.36f, h * 0.12f}, stone, 3);
    b.LitBox({cx - h * 0.07f, gy - h * 0.44f, h * 0.14f, h * 0.32f}, stone, 2);
    b.LitBox({cx - h * 0.2f, gy - h * 0.5f, h * 0.4f, h * 0.07f}, stone, 2);
    b.LitBox({cx - h * 0.14f, gy - h * 0.72f, h * 0.28f, h * 0.22f}, stone, 2);
    // The glow has a radius of 0.22 h against the housing's half-width of 0.14 h, so it spills
    // past the sides. The window goes on top of it, and the roof comes later to cover its upper
    // part.
    p.RadialGradient({cx, gy - h * 0.61f}, h * 0.22f, Color::Rgb(0xffd27a, 0.7f), Color::Rgb(0xffd27a, 0));
    p.FillRect({cx - h * 0.07f, gy - h * 0.68f, h * 0.14f, h * 0.14f}, Color::Rgb(0xffe08a));
    b.Shape({{cx - h * 0.3f, gy - h * 0.72f},
             {cx - h * 0.1f, gy - h * 0.9f},
             {cx + h * 0.1f, gy - h * 0.9f},
             {cx + h * 0.3f, gy - h * 0.72f}},
            Brush::Dim(stone, 0.1f));
    b.Ball({cx, gy - h * 0.94f}, h * 0.05f, stone);
    p.FillEllipse({cx - h * 0.1f, gy - h * 0.02f}, {h * 0.12f, h * 0.03f}, Color::Rgb(0x5a9a48, 0.8f));
}

void Bonsai(const Brush& b, float cx, float gy, float h) {
    b.GroundShadow({cx, gy}, {h * 0.4f, h * 0.07f}, 0.3f);
    std::vector<Vec2> trunk{{cx - 8, gy}};
    outline::CurveTo(trunk, {cx - h * 0.2f, gy - h * 0.3f}, {cx + h * 0.05f, gy - h * 0.55f}, 8);
    trunk.push_back({cx + h * 0.12f, gy - h * 0.52f});
    outline::CurveTo(trunk, {cx - h * 0.08f, gy - h * 0.28f}, {cx + 8, gy}, 8);
    b.Shape(trunk, Color::Rgb(0x6e4a3a));
    // Cloud-like pads of needles, each a few leafy balls.
    const Color leaf = Color::Rgb(0x2f7f5a);
    // Each entry pairs a pad's centre with its radius, both in units of h. Two darker balls go to
    // the sides and a lighter, larger one in front, reaching 0.95 r h either way: 19 for r = 0.2
    // and h = 100.
    for (const auto& [d, r] : {std::pair{Vec2{-0.24f, -0.5f}, 0.2f}, std::pair{Vec2{0.24f, -0.6f}, 0.22f},
                               std::pair{Vec2{0.0f, -0.82f}, 0.2f}}) {
        const Vec2 c{cx + d.x * h, gy + d.y * h};
        b.Ball({c.x - r * h * 0.5f, c.y + 2}, r * h * 0.45f, Brush::Dim(leaf, 0.08f));
        b.Ball({c.x + r * h * 0.5f, c.y + 2}, r * h * 0.45f, Brush::Dim(leaf, 0.12f));
        b.Ball({c.x, c.y - r * h * 0.12f}, r * h * 0.55f, leaf);
    }
    // The tray is centred on the ground line and drawn last to cover the foot of the trunk.
    b.Box({cx - h * 0.3f, gy - 4, h * 0.6f, 8}, Color::Rgb(0x8f8a80), 3);
}

void LanternPost(const BuildingParts& k, float cx, float gy, float h) {
    const Brush& b = k.b;
    b.GroundShadow({cx, gy}, {h * 0.34f, h * 0.06f}, 0.3f);
    const Color red = Color::Rgb(0xc8322c);
    for (float x : {cx - h * 0.3f, cx + h * 0.3f}) b.LitBox({x - 5, gy - h * 0.9f, 10, h * 0.9f}, red, 3);
    b.Box({cx - h * 0.4f, gy - h * 0.96f, h * 0.8f, 10}, Color::Rgb(0x2f6f66), 3);
    b.Box({cx - h * 0.34f, gy - h * 0.84f, h * 0.68f, 6}, red, 2);
    // Both lanterns start 4 below the upper edge of the lower beam, which is 6 thick, so they hang
    // from within it. They must move along with that beam.
    k.Lantern({cx - h * 0.12f, gy - h * 0.84f + 4}, h * 0.14f);
    k.Lantern({cx + h * 0.14f, gy - h * 0.84f + 4}, h * 0.12f);
}

void Mushrooms(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.45f, size * 0.1f}, 0.3f);
    // h is the height of the stem only and the cap adds to it. With h = 42 and capR = 26 the cap's
    // base is 40 above the ground and its top about 61.
    auto shroom = [&](float x, float h, float capR) {
        b.Box({x - h * 0.1f, gy - h, h * 0.2f, h}, Color::Rgb(0xfff3df), h * 0.08f);
        // From pi to 2 pi the arc covers only the upper half of the ellipse, and closing the shape
        // gives the flat underside. Its base lies 2 below the stem's top so that no gap shows.
        std::vector<Vec2> cap = outline::Arc({x, gy - h + 2}, {capR, capR * 0.8f}, kPi, 2 * kPi, 16);
        b.Shape(cap, Palette::UiRed);
        for (const Vec2 d : {Vec2{-0.45f, -0.3f}, Vec2{0.1f, -0.55f}, Vec2{0.5f, -0.25f}})
            b.p.FillCircle({x + d.x * capR, gy - h + 2 + d.y * capR * 0.8f}, capR * 0.14f, Color::White());
    };
    shroom(cx - size * 0.16f, size * 0.42f, size * 0.26f);
    shroom(cx + size * 0.2f, size * 0.26f, size * 0.17f);
    shroom(cx + size * 0.02f, size * 0.16f, size * 0.11f);
}

void LogPile(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
    const float r = size * 0.13f;
    // x is in units of size, but y is a row number: 0 on the ground, -1 and -2 above it.
    const Vec2 logs[] = {{-0.28f, 0}, {0, 0}, {0.28f, 0}, {-0.14f, -1}, {0.14f, -1}, {0, -2}};
    for (const Vec2& l : logs) {
        // The lowest row is centred one radius above the ground and rows are 1.75 radii apart, so
        // logs settle into the hollows below. Size 100 gives r = 13 and centres at 13, 35.75 and
        // 58.5 above gy.
        const Vec2 c{cx + l.x * size, gy - r - (-l.y) * r * 1.75f};
        b.Disc(c, r, Palette::Wood);
        b.p.FillCircle(c, r * 0.72f, Color::Rgb(0xe8c38e));
        b.p.StrokeCircle(c, r * 0.4f, 1.5f, Palette::WoodDark);
    }
}

void Birch(const NatureParts& n, const Brush& b, float cx, float gy, float h) {
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.06f}, 0.3f);
    b.LitBox({cx - 6, gy - h * 0.8f, 12, h * 0.8f}, Color::Rgb(0xf3f3ee), 4);
    // The bark marks are 7 wide on a trunk of 12 and start near its left edge, so they do not run
    // right across it.
    for (float y = gy - h * 0.75f; y < gy - 8; y += 16) b.p.FillRect({cx - 5, y, 7, 3}, Color::Rgb(0x3b3b48));
    // s mirrors the branches to both sides. The snow ellipses repeat the branch ends, raised by
    // 0.02 h so that they lie on the tips, and must follow if a branch is changed.
    for (float s : {-1.0f, 1.0f}) {
        b.Rod({cx, gy - h * 0.5f}, {cx + s * h * 0.22f, gy - h * 0.78f}, 3, Color::Rgb(0x6e5a4a));
        b.Rod({cx, gy - h * 0.68f}, {cx + s * h * 0.16f, gy - h * 0.95f}, 2.5f, Color::Rgb(0x6e5a4a));
        b.p.FillEllipse({cx + s * h * 0.22f, gy - h * 0.8f}, {10, 4}, Color::White());
        b.p.FillEllipse({cx + s * h * 0.16f, gy - h * 0.97f}, {8, 3.5f}, Color::White());
    }
    n.Rocks({cx + h * 0.2f, gy + 2}, h * 0.2f, Color::Rgb(0xb9c6d6), true);
}

void IceCrystals(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.45f, size * 0.1f}, 0.3f);
    const Color ice = Color::Rgb(0xaee3f7);
    // x is the middle of the base, w half its width, and lean shifts only the upper points
    // sideways, so the shard tilts while its foot stays in place.
    auto shard = [&](float x, float h, float w, float lean) {
        std::vector<Vec2> s{{x - w, gy},
                            {x - w * 0.8f + lean, gy - h * 0.8f},
                            {x + lean, gy - h},
                            {x + w * 0.8f + lean, gy - h * 0.8f},
                            {x + w, gy}};
        b.Shape(s, ice);
        // The lighter facet covers the left half only, from just inside the left edge to the line
        // between the tip and the middle of the base. It repeats lean so that it tilts with the
        // shard.
        b.p.FillPolygon({{x - w * 0.6f, gy - 4},
                         {x - w * 0.5f + lean, gy - h * 0.78f},
                         {x + lean, gy - h * 0.96f},
                         {x, gy - 4}},
                        Brush::Lit(ice, 0.4f));
    };
    shard(cx - size * 0.2f, size * 0.6f, size * 0.1f, -6);
    shard(cx + size * 0.18f, size * 0.48f, size * 0.09f, 5);
    // The tallest shard comes last, in front of the feet of the other two, and the sparkle is then
    // placed on it.
    shard(cx, size * 0.86f, size * 0.13f, 0);
    b.Sparkle({cx - size * 0.05f, gy - size * 0.7f}, 7, Color::White());
}

}  // namespace town::art::figures
