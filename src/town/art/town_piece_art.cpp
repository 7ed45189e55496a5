/*
 * Paints the plots, the bank, the lock, the building site, the alert bubble, the level badges and
 * the clouds. Register hands ArtBook a name and a closure for each picture; when run, the closure
 * turns the size in world units into whole pixels and calls the matching painter on a canvas of
 * that size. Painters work in pixels with y growing downwards and build the picture from back to
 * front, so the order of their calls decides what covers what. They keep no state between runs,
 * and the random ones start from fixed seeds, so a repainted picture repeats the same draws.
 */
#include "town/art/town_piece_art.h"

#include <cmath>
#include <string>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/art_random.h"
#include "town/art/brush.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// Also used inside the painters, where a length written as U * 0.5f means half a world unit, or
// 128 pixels.
constexpr float U = TownArt::kWorldPpu;

// Registers a world picture of `w` x `h` world units.
void World(const std::string& name, float w, float h, Vec2 pivot,
           std::function<void(Painter&, float W, float H)> paint) {
    // The closure outlives this call, so it copies the name, size, pivot and painter instead of
    // referring to them. Rounding happens before the painter sees W and H, so its layout agrees
    // with the integer canvas: 1.2 units become 307.2 and then 307 pixels, for both.
    ArtBook::Register(name, [=] {
        const float W = std::round(w * U), H = std::round(h * U);
        return ArtBook::Paint(
            name, static_cast<int>(W), static_cast<int>(H), [=](Painter& p) { paint(p, W, H); }, U, pivot);
    });
}

// ---------------------------------------------------------------------------------------------
// Plots

// A patch of turned earth: a soft-edged, slightly irregular field with rows of furrows.
void Earth(const Brush& b, Rect r, uint64_t seed) {
    Painter& p = b.p;
    ArtRandom rng(seed);
    const Color soil = Color::Rgb(0xa86f43);
    b.GroundShadow({r.center().x, r.yMax() - 8}, {r.w * 0.52f, 16}, 0.28f);
    // A rounded square (a superellipse) with a little wobble, so it reads as dug ground.
    const Vec2 c = r.center();
    // Returns the outline grown by `grow` pixels on each side, or shrunk when it is negative. A
    // fresh generator with the same seed is made on each call, so the nested outlines start from
    // the same random sequence and `rng` is left untouched for the furrows and pebbles.
    auto field = [&](float grow, float wobble) {
        std::vector<Vec2> pts;
        ArtRandom w(seed * 31 + 5);
        for (int i = 0; i < 56; ++i) {
            const float a = i * 2 * kPi / 56, cs = std::cos(a), sn = std::sin(a);
            // Scales the unit direction onto the curve |x|^4 + |y|^4 = 1. Along an axis k is 1; at
            // 45 degrees it is 0.5 to the power -0.25, about 1.19, which pushes the corner out
            // from 0.71 to 0.84 of the half size.
            const float k = std::pow(std::pow(std::fabs(cs), 4.0f) + std::pow(std::fabs(sn), 4.0f), -0.25f);
            const float j = 1 + w.Range(-wobble, wobble);
            pts.push_back({c.x + cs * k * (r.w / 2 + grow) * j, c.y + sn * k * (r.h / 2 + grow) * j});
        }
        return pts;
    };
    // Three nested layers make the patch look raised: a dark rim, the plain soil and a lighter
    // middle. The inner two are shifted up and to the left, which leaves more of the dark rim
    // showing at the lower right.
    const auto outer = field(0, 0.012f);
    p.FillPolygon(outer, Brush::Dim(soil, 0.22f));
    StrokePath(p, outer, 3, Brush::Dim(soil, 0.4f), true);
    p.FillPolygon(outline::Moved(field(-7, 0.01f), {-1, -2}), soil);
    p.FillPolygon(outline::Moved(field(-22, 0.0f), {-4, -6}), Brush::Lit(soil, 0.06f));
    // Furrows: rows of rounded ridges, lit on top.
    for (float y = r.y + 24; y < r.yMax() - 14; y += 20) {
        // Rows get shorter near the top and bottom to stay inside the rounded corners. The sixth
        // power keeps the middle rows almost full length. For the empty parcel, about 264 by 155
        // pixels, the first row lies 0.69 of the half height from the centre, so it loses 0.109 *
        // 79 = 8.6 pixels on each side and `half` is about 105.
        const float half = r.w * 0.5f - 18 - std::pow(std::fabs(y - c.y) / (r.h * 0.5f), 6.0f) * r.w * 0.3f;
        for (float x = c.x - half; x < c.x + half; x += 9) {
            const float h = rng.Range(-1.5f, 1.5f);
            p.FillEllipse({x, y + 3 + h}, {7, 4}, Brush::Dim(soil, 0.18f));
            p.FillEllipse({x, y + h}, {6.5f, 3.8f}, Brush::Lit(soil, 0.16f));
        }
    }
    for (int i = 0; i < 14; ++i) {
        // The braces guarantee that the x draw happens before the y draw. Constructor parentheses
        // would leave that order to the compiler, and the pebbles could then differ between
        // platforms.
        const Vec2 v{rng.Range(r.x + 24, r.xMax() - 24), rng.Range(r.y + 18, r.yMax() - 16)};
        p.FillEllipse({v.x + 1, v.y + 1.5f}, {4, 2.6f}, Brush::Dim(soil, 0.35f).WithAlpha(0.7f));
        p.FillEllipse(v, {3.5f, 2.3f}, Color::Rgb(0xc9c4b8));
    }
}

// `base` is the middle of the foot and `h` reaches up to the point, whose slope takes the top 5
// pixels. Keep h above 8, because the lit strip is h - 8 pixels tall.
void Stake(const Brush& b, Vec2 base, float h) {
    b.Shape({{base.x - 4, base.y},
             {base.x - 4, base.y - h + 5},
             {base.x, base.y - h},
             {base.x + 4, base.y - h + 5},
             {base.x + 4, base.y}},
            Palette::WoodLight);
    b.p.FillRect({base.x - 3, base.y - h + 6, 2.5f, h - 8}, Brush::Lit(Palette::WoodLight, 0.3f));
}

// Stakes around the edge of `r` with a rope between them.
void StakeBorder(const Brush& b, Rect r, float spacing, float h, Color rope) {
    std::vector<Vec2> posts;
    // A spacing wider than the plot still gives two gaps across and one down, which also keeps the
    // divisions below away from zero. `spacing` itself must not be zero.
    const int nx = std::max(2, static_cast<int>(r.w / spacing)),
              ny = std::max(1, static_cast<int>(r.h / spacing));
    // Walks clockwise from the top left corner, with each side leaving out the corner its
    // neighbour has already added. The rope is a closed path through the posts in this order, so
    // reordering them would tangle it. The empty parcel has nx = 5 and ny = 2, which gives 6 + 2 +
    // 5 + 1 = 14 posts.
    for (int i = 0; i <= nx; ++i) posts.push_back({r.x + r.w * i / nx, r.y});
    for (int j = 1; j <= ny; ++j) posts.push_back({r.xMax(), r.y + r.h * j / ny});
    for (int i = nx - 1; i >= 0; --i) posts.push_back({r.x + r.w * i / nx, r.yMax()});
    for (int j = ny - 1; j >= 1; --j) posts.push_back({r.x, r.y + r.h * j / ny});
    // Back stakes first, then the rope, then the front ones over it.
    for (const Vec2& v : posts)
        if (v.y < r.yMax()) Stake(b, v, h * (v.y <= r.y ? 0.8f : 0.9f));
    std::vector<Vec2> line;
    for (const Vec2& v : posts) line.push_back({v.x, v.y - h * 0.55f});
    // A wide dark stroke under a narrower coloured one gives the rope its outline. The points sit
    // 0.55 of the full stake height above each foot, which is below the tops of even the shortest
    // stakes at 0.8.
    StrokePath(b.p, line, 3.5f, Brush::Ink(rope), true);
    StrokePath(b.p, line, 2, rope, true);
    for (const Vec2& v : posts)
        if (v.y >= r.yMax()) Stake(b, v, h);
}

void SignBoard(const Brush& b, Vec2 base, float w, float h) {
    b.Rod(base, {base.x, base.y - h}, 6, Palette::WoodDark);
    // The board is 0.68 w tall but starts only 0.62 w above the post's top, so it overlaps the
    // post by 0.06 w. At w = 64 that is 3.8 pixels, enough to hide the join.
    b.Box({base.x - w / 2, base.y - h - w * 0.62f, w, w * 0.68f}, Palette::WoodLight, 6);
    b.p.FillRect({base.x - w / 2 + 5, base.y - h - w * 0.35f, w - 10, 2},
                 Brush::Dim(Palette::WoodLight, 0.2f));
}

void ParcelEmpty(Painter& p, float W, float H) {
    Brush b(p, 3);
    const float gy = H * (1 - TownArt::kStandPivot.y);
    // The height is chosen so that the bottom edge lands at gy + 6, six pixels below the plot
    // point that the pivot marks. The top edge stays at a fifth of the picture's height.
    const Rect r{W * 0.07f, H * 0.2f, W * 0.86f, gy - H * 0.2f + 6};
    Earth(b, r, 11);
    StakeBorder(b, {r.x + 10, r.y + 12, r.w - 20, r.h - 22}, 46, 26, Color::Rgb(0xf6e7c8));
    // A little sign with a house and a green plus: "build here".
    const Vec2 base{r.x + r.w * 0.24f, r.y + r.h * 0.66f};
    SignBoard(b, base, 64, 34);
    const Vec2 c{base.x, base.y - 34 - 64 * 0.3f};
    b.Shape({{c.x - 15, c.y + 2}, {c.x, c.y - 12}, {c.x + 15, c.y + 2}}, Palette::RoofRed);
    b.Box({c.x - 11, c.y + 1, 22, 14}, Palette::Wall, 1);
    b.Disc({c.x + 16, c.y + 9}, 9, Palette::UiGreen);
    p.FillRect({c.x + 11.5f, c.y + 7.5f, 9, 3}, Color::White());
    p.FillRect({c.x + 14.5f, c.y + 4.5f, 3, 9}, Color::White());
}

void SpecialPlot(Painter& p, float W, float H) {
    Brush b(p, 3);
    NatureParts n(b);
    const float gy = H * (1 - TownArt::kStandPivot.y);
    const Rect r{W * 0.05f, H * 0.16f, W * 0.9f, gy - H * 0.16f + 8};
    Earth(b, r, 23);
    // A foundation of pale stone slabs waiting for the landmark.
    const Rect base{r.x + r.w * 0.2f, r.y + r.h * 0.22f, r.w * 0.6f, r.h * 0.5f};
    b.Box(base, Color::Rgb(0xd9d2c3), 8);
    // The margin of 4 stops the loop before the slab's right edge, leaving three upright joints.
    // With the one horizontal joint they divide the foundation into eight slabs.
    for (float x = base.x + base.w / 4; x < base.xMax() - 4; x += base.w / 4)
        p.Line({x, base.y + 4}, {x, base.yMax() - 4}, 2, Color::Rgb(0xb5ad9c));
    p.Line({base.x + 4, base.center().y}, {base.xMax() - 4, base.center().y}, 2, Color::Rgb(0xb5ad9c));
    // A white fence on posts around it, open at the front where the gate is.
    const Color fence = Color::Rgb(0xfbf6ec);
    const Rect f{r.x + 14, r.y + 16, r.w - 28, r.h - 26};
    // Front posts closer than this to the middle are left out. Posts are an eighth of the width
    // apart, so i = 3, 4 and 5, at distances 0.125, 0 and 0.125, fall under 0.14, and the opening
    // runs from i = 6 to i = 2.
    const float gateHalf = f.w * 0.14f;
    std::vector<Vec2> posts;
    for (int i = 0; i <= 8; ++i) posts.push_back({f.x + f.w * i / 8, f.y});
    for (int j = 1; j <= 3; ++j) posts.push_back({f.xMax(), f.y + f.h * j / 3});
    for (int i = 7; i >= 0; --i) {
        const float x = f.x + f.w * i / 8;
        if (std::fabs(x - f.center().x) < gateHalf) continue;
        posts.push_back({x, f.yMax()});
    }
    for (int j = 2; j >= 1; --j) posts.push_back({f.x, f.y + f.h * j / 3});
    auto post = [&](Vec2 v, float h) {
        b.Shape(
            {{v.x - 5, v.y}, {v.x - 5, v.y - h + 5}, {v.x, v.y - h}, {v.x + 5, v.y - h + 5}, {v.x + 5, v.y}},
            fence);
    };
    // Joins neighbouring posts, and the modulo closes the ring from the last post to the first.
    // `front` picks the rails whose two ends both stand on the front edge, so the other rails can
    // be drawn before the sign and these after it.
    auto rails = [&](bool front) {
        for (size_t i = 0; i < posts.size(); ++i) {
            const Vec2 a = posts[i], c = posts[(i + 1) % posts.size()];
            const bool isFront = a.y >= f.yMax() && c.y >= f.yMax();
            // The distance test keeps rails out of the gate, where the gap is half of f.w, but it
            // must still let the side rails through. At this picture's size the side posts are
            // 58.9 pixels apart and the limit is 60.6, so a slightly taller or narrower plot would
            // lose its side rails.
            if (isFront != front || Vec2::Distance(a, c) > f.w / 6) continue;
            for (float h : {10.0f, 20.0f}) {
                p.Line({a.x, a.y - h}, {c.x, c.y - h}, 5, Brush::Ink(fence));
                p.Line({a.x, a.y - h}, {c.x, c.y - h}, 3, fence);
            }
        }
    };
    for (const Vec2& v : posts)
        if (v.y < f.yMax()) post(v, 28);
    rails(false);
    // Festive pennants on the back corners: a special building will stand here.
    for (const Vec2& v : {Vec2{f.x, f.y}, Vec2{f.xMax(), f.y}}) {
        b.Rod(v, {v.x, v.y - 56}, 3, Palette::WoodDark);
        b.Shape({{v.x + 2, v.y - 56}, {v.x + 26, v.y - 48}, {v.x + 2, v.y - 40}},
                v.x < W / 2 ? Palette::UiRed : Palette::UiBlue);
    }
    // The star sign in the middle.
    const Vec2 sb{W / 2, base.yMax() - 6};
    b.Rod(sb, {sb.x, sb.y - 40}, 7, Palette::WoodDark);
    b.Box({sb.x - 46, sb.y - 40 - 62, 92, 66}, Palette::UiCream, 10);
    p.StrokeRoundedRect({sb.x - 40, sb.y - 40 - 56, 80, 54}, 7, 3, Palette::GoldDark.WithAlpha(0.6f));
    const Vec2 sc{sb.x, sb.y - 40 - 29};
    p.RadialGradient(sc, 40, Color::Rgb(0xfff3a0, 0.7f), Color::Rgb(0xfff3a0, 0));
    b.Shape(outline::Star(sc, 24, 11), Palette::Star);
    p.FillPolygon(outline::Star({sc.x - 3, sc.y - 3}, 12, 5.5f), Palette::GoldLight);
    b.Sparkle({sc.x + 32, sc.y - 22}, 8, Color::White());
    b.Sparkle({sc.x - 34, sc.y - 10}, 6, Color::White());
    // Drawn after the pennants and the star sign so that the front of the fence overlaps whatever
    // stands behind it.
    for (const Vec2& v : posts)
        if (v.y >= f.yMax()) post(v, 30);
    rails(true);
    n.Flower({f.center().x - gateHalf - 12, f.yMax() + 6}, 6, Color::Rgb(0xffd54a));
    n.Flower({f.center().x + gateHalf + 12, f.yMax() + 5}, 6, Color::Rgb(0xf0506e));
}

// ---------------------------------------------------------------------------------------------
// Bank

void Coin(const Brush& b, Vec2 c, float r) {
    // Sizes are fractions of the radius, so one function serves both the large emblem and the
    // loose coins. Only the inner ring has a floor: below r = 15 its line stays 1.5 pixels wide so
    // that it does not fade away.
    b.Disc(c, r, Palette::GoldDark);
    b.p.FillCircle({c.x - r * 0.06f, c.y - r * 0.08f}, r * 0.78f, Palette::Gold);
    b.p.StrokeCircle({c.x - r * 0.06f, c.y - r * 0.08f}, r * 0.55f, std::max(1.5f, r * 0.1f),
                     Palette::GoldDark.WithAlpha(0.6f));
    b.p.FillEllipse({c.x - r * 0.35f, c.y - r * 0.4f}, {r * 0.2f, r * 0.12f}, Palette::GoldLight);
}

// Stacks from the bottom up, each coin covering part of the one below and leaning 1.5 pixels to
// alternate sides. The gold face has a vertical radius of r * 0.4 - 4, so r must be above 10; the
// 13 used by the bank leaves 1.2. A count of zero draws nothing.
void CoinStack(const Brush& b, Vec2 base, float r, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec2 c{base.x + ((i % 2) ? 1.5f : -1.5f), base.y - r * 0.35f - i * r * 0.42f};
        b.Oval(c, {r, r * 0.4f}, Palette::GoldDark);
        b.p.FillEllipse({c.x, c.y - 2}, {r - 4, r * 0.4f - 4}, Palette::Gold);
    }
}

// One painter serves each level: sizes grow linearly with `level`, and the tests on it add parts
// on top of those of lower levels, except that level 0 has an awning and sign where the others
// have a pediment.
void Bank(Painter& p, float W, float H, int level) {
    Brush b(p, 3);
    NatureParts n(b);
    const float cx = W / 2, gy = H * (1 - TownArt::kStandPivot.y);
    const Color marble = Color::Rgb(0xf6f1e6), roof = Color::Rgb(0x3d9a74), trim = Palette::Gold;
    // Half the width of the hall. It runs from 77 pixels at level 0 to 138 at level 4, where the
    // canvas has 166 on each side and the left coin stack already reaches about 155. A further
    // level would need a wider picture in Register.
    const float half = U * (0.3f + level * 0.06f);
    b.GroundShadow({cx, gy + 4}, {half * 1.1f, 16}, 0.3f);
    p.FillEllipse({cx, gy + 6}, {half * 1.02f, 12}, Color::Rgb(0x5aa443, 0.5f));
    if (level >= 3) {
        // A golden dome above the hall.
        const float dw = U * (0.26f + (level - 3) * 0.06f);
        // The dome sets the height limit of the picture. At level 4 `top` is 326.4 - 240.6 = 85.8;
        // the dome takes another 49.2 and the pole 26, which leaves the tip about 10 pixels below
        // the canvas edge.
        const float top = gy - U * (0.5f + level * 0.04f) - U * 0.28f;
        b.LitBox({cx - dw * 0.6f, top, dw * 1.2f, U * 0.14f}, marble, 3);
        auto dome = outline::Arc({cx, top + 2}, {dw * 0.55f, dw * 0.6f}, kPi, 2 * kPi, 24);
        b.Shape(dome, Palette::Gold);
        p.FillPolygon(outline::Arc({cx - dw * 0.08f, top + 2}, {dw * 0.36f, dw * 0.52f}, kPi, 2 * kPi, 20),
                      Palette::GoldLight);
        b.Rod({cx, top - dw * 0.6f}, {cx, top - dw * 0.6f - 26}, 3, Palette::GoldDark);
        if (level == 4) {
            b.Shape({{cx + 2, top - dw * 0.6f - 26},
                     {cx + 34, top - dw * 0.6f - 18},
                     {cx + 2, top - dw * 0.6f - 10}},
                    Palette::UiGreen);
        } else {
            b.Ball({cx, top - dw * 0.6f - 28}, 6, Palette::Gold);
        }
    }
    const float hallH = U * (0.42f + level * 0.04f);
    const Rect hall{cx - half, gy - hallH, half * 2, hallH};
    b.LitBox(hall, marble, 3);
    p.FillRect({hall.x, hall.yMax() - 10, hall.w, 10}, Brush::Dim(marble, 0.12f));
    // Columns across the front.
    const int cols = level == 0 ? 0 : 2 + level;
    const float colTop = hall.y + 16;
    for (int i = 0; i < cols; ++i) {
        const float x = hall.x + hall.w * (i + 0.5f) / cols;
        // An odd count puts a column exactly on the centre line, where the vault door goes, so
        // that one is skipped. Levels 1 and 3 therefore show 2 and 4 columns.
        if (cols % 2 == 1 && i == cols / 2) continue;
        b.LitBox({x - 8, colTop, 16, hall.yMax() - 12 - colTop}, Color::White(), 3);
        b.Box({x - 11, colTop - 4, 22, 7}, marble, 2);
        b.Box({x - 11, hall.yMax() - 14, 22, 6}, marble, 2);
    }
    if (level == 0) {
        // A plain kiosk with an awning and a coin sign.
        b.Box({hall.x + 18, hall.y + 26, hall.w - 36, hall.h * 0.36f}, Palette::Window, 4);
        std::vector<Vec2> aw{{hall.x - 6, hall.y + 22},
                             {hall.xMax() + 6, hall.y + 22},
                             {hall.xMax() - 2, hall.y + 4},
                             {hall.x + 2, hall.y + 4}};
        b.Shape(aw, roof);
        for (float x = hall.x + 8; x < hall.xMax() - 6; x += 18)
            p.FillRect({x, hall.y + 6, 9, 15}, Color::White());
        b.Box({hall.x + 12, hall.yMax() - hall.h * 0.34f, hall.w - 24, 12}, Palette::Wood, 3);
        Coin(b, {cx, hall.y - 16}, 20);
        b.Rod({cx, hall.y + 4}, {cx, hall.y - 2}, 3, Palette::GoldDark);
    } else {
        // A pediment with the coin emblem.
        const float pedH = U * (0.14f + level * 0.02f);
        std::vector<Vec2> ped{{hall.x - 10, hall.y + 2}, {cx, hall.y - pedH}, {hall.xMax() + 10, hall.y + 2}};
        b.Shape(ped, roof);
        p.FillPolygon({{cx, hall.y - pedH}, {hall.xMax() + 10, hall.y + 2}, {cx, hall.y + 2}},
                      Brush::Dim(roof, 0.12f));
        StrokePath(p, ped, 5, trim);
        // This beam ends at hall.y + 12, exactly where the column capitals begin (colTop - 4), so
        // the two measures have to change together.
        b.Box({hall.x - 8, hall.y, hall.w + 16, 12}, marble, 2);
        p.FillRect({hall.x - 4, hall.y + 4, hall.w + 8, 3}, trim);
        Coin(b, {cx, hall.y - pedH * 0.4f}, pedH * 0.3f);
    }
    // The vault door.
    const float dw = 30 + level * 4;
    b.Shape(outline::Arch({cx - dw / 2, hall.yMax() - 12 - dw * 1.4f, dw, dw * 1.4f}, dw / 2),
            Color::Rgb(0x6d7f99));
    b.Disc({cx, hall.yMax() - 12 - dw * 0.7f}, dw * 0.22f, Palette::Gold);
    b.Box({cx - dw / 2 - 10, hall.yMax() - 12, dw + 20, 8}, marble, 2);
    b.Box({cx - dw / 2 - 16, hall.yMax() - 5, dw + 32, 7}, Brush::Dim(marble, 0.06f), 2);
    // Money spilling out as the bank grows.
    if (level >= 1) CoinStack(b, {hall.x - 2, gy + 4}, 13, 2 + level);
    if (level >= 2) CoinStack(b, {hall.xMax() + 2, gy + 4}, 13, 1 + level);
    if (level >= 3) {
        Coin(b, {hall.x + 18, gy + 8}, 11);
        Coin(b, {hall.xMax() - 20, gy + 9}, 10);
    }
    if (level >= 4) {
        b.Sparkle({hall.x + 10, hall.y + 20}, 10, Color::White());
        b.Sparkle({hall.xMax() - 8, hall.y - 10}, 12, Color::White());
        b.Sparkle({cx + 50, hall.y - 60}, 9, Palette::GoldLight);
    }
    if (level >= 2) {
        n.Bush({hall.x + 26, gy + 6}, 12, Palette::GrassDark);
        n.Bush({hall.xMax() - 26, gy + 6}, 12, Palette::GrassDark);
    }
}

// ---------------------------------------------------------------------------------------------
// Lock

void LockPanel(Painter& p, float W, float H) {
    Brush b(p, 3.5f);
    // Centres the board on the pivot. The pivot's row is H * (1 - pivot.y), and a board from
    // boardTop to twice that row minus boardTop has its middle exactly there, so a padlock placed
    // at the same point sits in the centre. Changing the pivot resizes the board too.
    const float boardTop = 12, boardBottom = H * (1 - TownPieceArt::kLockPanelPivot.y) * 2 - boardTop;
    for (float x : {W * 0.2f, W * 0.8f}) {
        b.GroundShadow({x, H - 8}, {22, 6}, 0.3f);
        // The legs start 20 pixels above the board's lower edge, and the board is painted over
        // them, which hides their tops.
        b.LitBox({x - 10, boardBottom - 20, 20, H - 8 - (boardBottom - 20)}, Palette::WoodDark, 4);
    }
    const Rect board{8, boardTop, W - 16, boardBottom - boardTop};
    p.DropShadow({board.x + 4, board.y + 8, board.w, board.h}, 16, 8, Color(0, 0, 0, 0.3f));
    b.Box(board, Palette::Wood, 16);
    const Rect face = outline::Inset(board, 10);
    p.VerticalGradient(face, Palette::WoodLight, Brush::Dim(Palette::WoodLight, 0.06f), 10);
    for (float y = face.y + face.h / 3; y < face.yMax() - 4; y += face.h / 3)
        p.Line({face.x + 6, y}, {face.xMax() - 6, y}, 2, Brush::Dim(Palette::WoodLight, 0.14f));
    for (const Vec2 c : {Vec2{board.x + 18, board.y + 18}, Vec2{board.xMax() - 18, board.y + 18},
                         Vec2{board.x + 18, board.yMax() - 18}, Vec2{board.xMax() - 18, board.yMax() - 18}}) {
        b.Disc(c, 5, Color::Rgb(0xa9a9b3));
    }
}

void Padlock(Painter& p, float W, float H, bool open) {
    Brush b(p, 3.5f);
    const float cx = W / 2;
    const Rect body{W * 0.14f, H * 0.46f, W * 0.72f, H * 0.5f};
    // The shackle: raised and swung aside when open.
    const float sw = body.w * 0.62f, sh = H * 0.3f;
    const float lift = open ? H * 0.08f : 0;
    // The points run up the left leg, over the arc and down the right leg as one line. When
    // closed, both legs end 6 pixels below the body's top edge, and the body is drawn later to
    // cover those ends.
    std::vector<Vec2> shackle{{cx - sw / 2, body.y + 6 - lift}};
    auto arc = outline::Arc({cx, body.y - sh + sw / 2 + 6 - lift}, {sw / 2, sw / 2}, kPi, 2 * kPi, 16);
    shackle.insert(shackle.end(), arc.begin(), arc.end());
    // When open, the right leg ends a further 0.12 H higher than the left, so it clearly hangs
    // free. For the 128-pixel picture it stops 25.6 pixels above its closed position, against 10.2
    // for the left.
    shackle.push_back({cx + sw / 2, body.y + 6 - (open ? lift + H * 0.12f : 0)});
    if (open) shackle = outline::Moved(shackle, {-sw * 0.18f, 0});
    StrokePath(p, shackle, W * 0.15f, Color::Rgb(0x6d6d78));
    StrokePath(p, shackle, W * 0.1f, Color::Rgb(0xc9ccd6));
    StrokePath(p, outline::Moved(shackle, {-2, -2}), W * 0.03f, Color::White().WithAlpha(0.7f));
    // Open locks turn green, so despite its name this holds the body colour of either state. The
    // shading and the keyhole are derived from it and follow along.
    const Color gold = open ? Palette::UiGreen : Palette::Gold;
    b.Box(body, Brush::Dim(gold, 0.25f), 14);
    p.VerticalGradient(outline::Inset(body, 4), Brush::Lit(gold, 0.25f), gold, 11);
    p.FillRoundedRect({body.x + 10, body.y + 8, body.w * 0.3f, 8}, 4, Color(1, 1, 1, 0.45f));
    // The keyhole.
    const Vec2 k{cx, body.y + body.h * 0.45f};
    p.FillCircle(k, W * 0.08f, Brush::Ink(gold));
    p.FillPolygon({{k.x - W * 0.04f, k.y},
                   {k.x + W * 0.04f, k.y},
                   {k.x + W * 0.06f, k.y + body.h * 0.32f},
                   {k.x - W * 0.06f, k.y + body.h * 0.32f}},
                  Brush::Ink(gold));
    if (open) {
        b.Sparkle({W * 0.86f, H * 0.2f}, 10, Palette::GoldLight);
        b.Sparkle({W * 0.12f, H * 0.3f}, 7, Palette::GoldLight);
    }
}

// ---------------------------------------------------------------------------------------------
// Construction

void Construction(Painter& p, float W, float H) {
    Brush b(p, 2.5f);
    const float gy = H * (1 - TownArt::kStandPivot.y);
    const Color pole = Color::Rgb(0x8d8d96), plank = Palette::WoodLight, crane = Color::Rgb(0xf6b93b);
    // Scaffolding in front of the plot.
    const float x0 = W * 0.14f, x1 = W * 0.66f, top = gy - U * 0.78f;
    const int bays = 3;
    for (int i = 0; i <= bays; ++i) {
        const float x = x0 + (x1 - x0) * i / bays;
        b.Rod({x, gy}, {x, top}, 5, pole);
    }
    for (int l = 1; l <= 3; ++l) {
        const float y = gy - (gy - top) * l / 3.2f;
        b.Box({x0 - 8, y, x1 - x0 + 16, 10}, plank, 2);
        for (int i = 0; i < bays; ++i) {
            const float xa = x0 + (x1 - x0) * i / bays, xb = x0 + (x1 - x0) * (i + 1) / bays;
            // Each brace starts just under its own deck and ends 2 pixels above the level of the
            // next one down, or of the ground for the lowest deck.
            p.Line({xa + 4, y + 12}, {xb - 4, y + (gy - top) / 3.2f - 2}, 3, pole.WithAlpha(0.8f));
        }
    }
    // The crane: a lattice mast, a jib and a hanging beam.
    const float mx = W * 0.8f, mTop = gy - U * 1.08f;
    b.Box({mx - 16, gy - 10, 32, 12}, Color::Rgb(0x5a5a66), 2);
    for (float s : {-1.0f, 1.0f}) b.Rod({mx + s * 8, gy - 8}, {mx + s * 8, mTop}, 4, crane);
    // Each step draws two strokes that climb 11 pixels each, one to the right and one back to the
    // left. The step of 22 must equal their sum for the zigzag to join up.
    for (float y = gy - 20; y > mTop + 8; y -= 22) {
        p.Line({mx - 8, y}, {mx + 8, y - 11}, 3, Brush::Dim(crane, 0.2f));
        p.Line({mx + 8, y - 11}, {mx - 8, y - 22}, 3, Brush::Dim(crane, 0.2f));
    }
    const float jibY = mTop + 4;
    b.Box({W * 0.12f, jibY - 6, mx - W * 0.12f + 36, 12}, crane, 3);
    for (float x = W * 0.15f; x < mx; x += 18)
        p.Line({x, jibY - 4}, {x + 9, jibY + 4}, 2, Brush::Dim(crane, 0.25f));
    b.Box({mx + 10, jibY - 4, 24, 20}, Color::Rgb(0x5a5a66), 3);
    b.Shape({{mx - 8, jibY - 6}, {mx, jibY - 26}, {mx + 8, jibY - 6}}, crane);
    const float hx = W * 0.3f, hy = gy - U * 0.62f;
    p.Line({hx, jibY + 6}, {hx, hy - 14}, 2, Color::Rgb(0x3b3b48));
    b.Shape({{hx - 5, hy - 14}, {hx + 5, hy - 14}, {hx + 3, hy - 8}, {hx - 3, hy - 8}}, Color::Rgb(0x5a5a66));
    p.Line({hx, hy - 10}, {hx - 28, hy}, 2, Color::Rgb(0x3b3b48));
    p.Line({hx, hy - 10}, {hx + 28, hy}, 2, Color::Rgb(0x3b3b48));
    b.LitBox({hx - 36, hy, 72, 14}, Palette::Wood, 2);
    // A striped barrier and cones at the front.
    const Rect bar{W * 0.18f, gy - 30, W * 0.44f, 14};
    for (float x : {bar.x + 8, bar.xMax() - 8}) b.Rod({x, gy}, {x, bar.y}, 4, Color::Rgb(0x5a5a66));
    b.Box(bar, Color::White(), 3);
    for (float x = bar.x + 6; x < bar.xMax() - 8; x += 22)
        p.FillPolygon({{x, bar.yMax() - 3}, {x + 8, bar.y + 3}, {x + 16, bar.y + 3}, {x + 8, bar.yMax() - 3}},
                      Palette::UiRed);
    for (float x : {W * 0.08f, W * 0.7f}) {
        b.GroundShadow({x, gy + 2}, {14, 4}, 0.3f);
        b.Shape({{x - 12, gy}, {x - 3, gy - 30}, {x + 3, gy - 30}, {x + 12, gy}}, Palette::UiOrange);
        // The band is cut to the cone's slope. The cone is about 7.8 pixels wide on each side at
        // 14 above the ground and 5.7 at 21, so 7.5 and 5 keep the white just inside the outline.
        p.FillPolygon({{x - 7.5f, gy - 14}, {x - 5, gy - 21}, {x + 5, gy - 21}, {x + 7.5f, gy - 14}},
                      Color::White());
        b.Box({x - 15, gy - 4, 30, 6}, Brush::Dim(Palette::UiOrange, 0.2f), 2);
    }
    // Bricks waiting to be laid.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3 - r; ++c)
            b.Box({W * 0.44f + c * 22 + r * 11, gy - 12 - r * 11, 21, 11}, Color::Rgb(0xc8643b), 1);
}

// ---------------------------------------------------------------------------------------------
// Badges and clouds

void Alert(Painter& p, float W, float H) {
    Brush b(p, 4);
    const Vec2 c{W / 2, H * 0.44f};
    const float r = W * 0.4f;
    p.DropShadow({c.x - r + 3, c.y - r + 6, 2 * r, 2 * r}, r, 6, Color(0, 0, 0, 0.3f));
    // The bubble's tail is drawn before the disc, which covers its slanted top and leaves only the
    // tip showing below.
    b.Shape({{c.x - r * 0.3f, c.y + r * 0.8f}, {c.x, H - 4}, {c.x + r * 0.35f, c.y + r * 0.75f}},
            Color::White());
    b.Disc(c, r, Color::White());
    b.Disc(c, r - 7, Palette::UiRed);
    p.FillCircle({c.x, c.y}, r - 11, Brush::Lit(Palette::UiRed, 0.08f));
    p.FillEllipse({c.x - r * 0.3f, c.y - r * 0.45f}, {r * 0.3f, r * 0.16f}, Color(1, 1, 1, 0.35f));
    // The exclamation mark.
    b.Shape({{c.x - r * 0.14f, c.y - r * 0.58f},
             {c.x + r * 0.14f, c.y - r * 0.58f},
             {c.x + r * 0.08f, c.y + r * 0.18f},
             {c.x - r * 0.08f, c.y + r * 0.18f}},
            Color::White());
    b.Disc({c.x, c.y + r * 0.44f}, r * 0.13f, Color::White());
}

void LevelBadge(Painter& p, float W, float H, int stars) {
    Brush b(p, 3);
    const Rect pill{4, H * 0.16f, W - 8, H * 0.7f};
    p.DropShadow({pill.x + 2, pill.y + 5, pill.w, pill.h}, pill.h / 2, 5, Color(0, 0, 0, 0.3f));
    b.Box(pill, Color::Rgb(0x4a5fb8), pill.h / 2);
    // Insetting by 5 and taking 5 off the radius keeps the inner pill's round ends parallel to the
    // outer ones.
    p.VerticalGradient(outline::Inset(pill, 5), Color::Rgb(0x7d93e8), Color::Rgb(0x5a72d0), pill.h / 2 - 5);
    const float r = H * 0.3f;
    for (int i = 0; i < stars; ++i) {
        // Centres the row for odd and even counts alike: three stars get offsets of -1, 0 and 1
        // steps, two get -0.5 and 0.5. A step is 29.1 pixels, while Register widens the badge by
        // about 28.2 per star, so the side margins shrink slightly as stars are added.
        const float x = W / 2 + (i - (stars - 1) / 2.0f) * r * 1.9f;
        const Vec2 c{x, H * 0.5f};
        b.Shape(outline::Star(c, r, r * 0.46f), Palette::Star);
        p.FillPolygon(outline::Star({c.x - r * 0.12f, c.y - r * 0.14f}, r * 0.5f, r * 0.23f),
                      Palette::GoldLight);
    }
}

void Cloud(Painter& p, float W, float H, int index) {
    ArtRandom rng(static_cast<uint64_t>(index) * 7919 + 3);
    // The index sets both the seed and the number of puffs, giving 5, 6 and 7 for the three
    // clouds.
    const int puffs = 5 + index;
    struct Puff {
        Vec2 c;
        float r;
    };
    std::vector<Puff> list;
    for (int i = 0; i < puffs; ++i) {
        const float t = (i + 0.5f) / puffs;
        // The sine makes the middle puffs largest. With five puffs the outer ones are about 0.27 H
        // and the middle one 0.38 H, before the random factor. Adding or reordering random draws
        // in this loop would change the shape of the clouds.
        const float r = H * (0.22f + 0.16f * std::sin(t * kPi)) * rng.Range(0.85f, 1.1f);
        list.push_back({{W * (0.12f + 0.76f * t), H * 0.62f - r * 0.5f + rng.Range(-4, 4)}, r});
    }
    // A soft halo, the grey-blue underside, then the sunny tops.
    for (const Puff& q : list) p.RadialGradient(q.c, q.r * 1.3f, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0));
    for (const Puff& q : list)
        p.FillCircle({q.c.x + q.r * 0.06f, q.c.y + q.r * 0.12f}, q.r, Color::Rgb(0xd3e2f0, 0.92f));
    // Fills the gaps between the puffs so that the lower part reads as one body.
    p.FillRoundedRect({W * 0.1f, H * 0.5f, W * 0.8f, H * 0.26f}, H * 0.13f, Color::Rgb(0xd3e2f0, 0.92f));
    for (const Puff& q : list)
        p.FillCircle({q.c.x - q.r * 0.06f, q.c.y - q.r * 0.06f}, q.r * 0.9f, Color::Rgb(0xfbfdff, 0.96f));
    for (const Puff& q : list)
        p.FillEllipse({q.c.x - q.r * 0.3f, q.c.y - q.r * 0.42f}, {q.r * 0.34f, q.r * 0.2f},
                      Color(1, 1, 1, 0.9f));
}

}  // namespace

// The pivot given here has to agree with the painter: those that stand on the ground work out
// their ground line from kStandPivot, and LockPanel works out its board from kLockPanelPivot.
void TownPieceArt::Register() {
    World("parcel/empty", 1.2f, 0.9f, TownArt::kStandPivot, ParcelEmpty);
    World("town/special_plot", 1.7f, 1.1f, TownArt::kStandPivot, SpecialPlot);
    for (int level = 0; level < kBankLevels; ++level)
        World(Format("town/bank/{0}", level), 1.3f, 1.5f, TownArt::kStandPivot,
              [level](Painter& p, float W, float H) { Bank(p, W, H, level); });
    World("town/lock/panel", 1.6f, 0.7f, kLockPanelPivot, LockPanel);
    // Both padlocks share one size and a central pivot, so one can replace the other without
    // moving.
    World("town/lock/padlock_locked", 0.4f, 0.5f, {0.5f, 0.5f},
          [](Painter& p, float W, float H) { Padlock(p, W, H, false); });
    World("town/lock/padlock_unlocked", 0.4f, 0.5f, {0.5f, 0.5f},
          [](Painter& p, float W, float H) { Padlock(p, W, H, true); });
    World("town/construction", 1.3f, 1.4f, TownArt::kStandPivot, Construction);
    World("town/alert", 0.4f, 0.46f, {0.5f, 0.5f}, Alert);
    // The name's index is one less than the number of stars: "town/level_badge/0" shows one star
    // on a picture 0.22 units wide.
    for (int i = 0; i < kBadges; ++i)
        World(Format("town/level_badge/{0}", i), 0.22f + 0.11f * i, 0.2f, {0.5f, 0.5f},
              [i](Painter& p, float W, float H) { LevelBadge(p, W, H, i + 1); });
    // Clouds are soft all over, so they keep to the ground's resolution.
    const float cloudSizes[kClouds][2] = {{2.0f, 0.9f}, {2.6f, 1.1f}, {1.6f, 0.75f}};
    for (int i = 0; i < kClouds; ++i) {
        const std::string name = Format("town/cloud/{0}", i);
        const float w = cloudSizes[i][0], h = cloudSizes[i][1];
        ArtBook::Register(name, [=] {
            // Repeats what World does at 128 pixels per unit, since World is fixed to the finer
            // scale. The first cloud comes out at 256 by 115 pixels.
            const float G = TownArt::kGroundPpu, W = std::round(w * G), H = std::round(h * G);
            return ArtBook::Paint(
                name, static_cast<int>(W), static_cast<int>(H), [=](Painter& p) { Cloud(p, W, H, i); }, G);
        });
    }
}

}  // namespace town::art
