// BuildingParts' smaller details: chimneys and smoke, flags, flower boxes, plants, balconies,
// lanterns, palms, icicles, steps, fences, clocks and snow caps.
#include <cmath>
#include <vector>

#include "town/art/building_parts.h"
#include "town/art/building_snow.h"
#include "town/art/nature_parts.h"

namespace town::art {

using snow::kIce;
using snow::kSnow;
using snow::kSnowShade;

// Builds upward from footY, centred on cx, in painting order: shaft, courses, cap, snow, smoke.
// The cap is 4 pixels wider than the shaft on each side and overlaps its top by 3, so no gap
// shows. The winter snow in turn covers the cap's upper 3 pixels, and the smoke starts 2 pixels
// above that snow.
void BuildingParts::Chimney(float cx, float footY, float w, float h, bool smoke) const {
    // Adobe houses keep cool without fires.
    if (s.kind == ArtBiome::Desert) return;
    const Color c = s.kind == ArtBiome::Barbie
                        ? Color::Rgb(0xb07ae0)
                        : (s.kind == ArtBiome::Boats ? s.accent : Color::Rgb(0xb86a4a));
    b.LitBox({cx - w / 2, footY - h, w, h}, c, 2);
    // The first course sits 12 pixels down to clear the cap. With h = 40 the lines fall 28, 18 and
    // 8 pixels above the foot; a stack of 16 pixels or less gets none.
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
        // The grey copy goes down first, 2 pixels to the bottom-right, so that only its rim shows
        // as shading.
        b.p.FillCircle({c.x + 2, c.y + 2}, r, Color::Rgb(0xa9b3bf, 0.35f));
        b.p.FillCircle(c, r, Color::Rgb(0xf4f6f8, 0.85f - i * 0.15f));
    }
}

// The pole rises from base and the cloth flies to the right of it, sized from the pole: a height
// of 50 gives cloth 31 wide and 17 high.
void BuildingParts::Flag(Vec2 base, float height, Color c) const {
    Painter& p = b.p;
    b.Rod(base, {base.x, base.y - height}, 3, Color::Rgb(0x8d8d96));
    b.Ball({base.x, base.y - height - 3}, 4, Palette::Gold);
    const float fw = height * 0.62f, fh = height * 0.34f, top = base.y - height + 3;
    // The outline starts at the pole, runs along the top edge, cuts in to 82% of the width for the
    // swallowtail and returns along the bottom. Both long edges bow upward, which makes the cloth
    // look rippled; closing the polygon draws the edge along the pole.
    std::vector<Vec2> flag{{base.x + 2, top}};
    outline::CurveTo(flag, {base.x + fw * 0.5f, top - fh * 0.3f}, {base.x + fw, top + fh * 0.1f}, 8);
    flag.push_back({base.x + fw * 0.82f, top + fh * 0.5f});
    flag.push_back({base.x + fw, top + fh * 0.95f});
    outline::CurveTo(flag, {base.x + fw * 0.5f, top + fh * 0.65f}, {base.x + 2, top + fh}, 8);
    b.Shape(flag, c);
    p.Line({base.x + 4, top + fh * 0.35f}, {base.x + fw * 0.55f, top + fh * 0.3f}, 3, Brush::Lit(c, 0.3f));
}

// Leaves and blooms are painted before the box, whose top edge at y - 2 then hides the lower part
// of the leaves, so the plants seem to grow out of it.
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

// Spreads count plants evenly between x0 and x1, with a little jitter, and draws each in the
// manner of the biome. A negative or zero count draws nothing, which also keeps the division below
// from meeting a zero.
void BuildingParts::Plants(float x0, float x1, float groundY, int count) const {
    Painter& p = b.p;
    if (count <= 0) return;
    // The jitter comes from a generator seeded by the row's own place, so drawing plants takes
    // nothing from the shared rng. The cases below keep drawing from it, so an extra call in one
    // of them shifts the plants that follow in the row.
    ArtRandom local(static_cast<uint64_t>(x0 * 13 + x1 * 7 + groundY));
    const float step = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        // Each plant stands in the middle of its own slot. For x0 = 0, x1 = 90 and three plants
        // the step is 30 and the centres are 15, 45 and 75, each moved by at most 4.5, so
        // neighbours stay at least 21 apart.
        const float x = x0 + step * (i + 0.5f) + local.Range(-step * 0.15f, step * 0.15f);
        const float y = groundY + local.Range(-2, 4);
        switch (s.kind) {
            case ArtBiome::Forest: {
                Bush({x, y}, 13, Palette::GrassDark);
                static const Color kF[] = {Color::Rgb(0xf0506e), Color::Rgb(0xffd54a), Color::Rgb(0xffffff)};
                for (int k = 0; k < 3; ++k) {
                    const Vec2 f{x + local.Range(-10, 10), y - local.Range(8, 20)};
                    // Adding i starts each bush on a different colour, while its three blooms
                    // still show all three: bush 1 uses entries 1, 2 and 0.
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
                // The oval's top is at y - 19, which is where the flower is centred.
                b.BallOval({x, y - 9}, {8, 10}, Color::Rgb(0x4f9a5a));
                p.Line({x, y - 17}, {x, y - 2}, 1.5f, Color::Rgb(0x3a7a46));
                p.FillCircle({x, y - 19}, 3.5f, Color::Rgb(0xf0708e));
                break;
            }
            case ArtBiome::Boats: {
                // Life rings hung on the pontoon rail.
                b.Disc({x, y - 12}, 9, Color::Rgb(0xe2533f));
                // The hole is no real opening but a brown disc painted over the red one. The white
                // bands fit the ring left between radius 4 and radius 9.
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

// The floor's top edge is at y and everything else stands above it. The balusters reach 1 pixel up
// into the handrail, so no gap opens between them.
void BuildingParts::Balcony(float x0, float x1, float y) const {
    Painter& p = b.p;
    const Color rail =
        s.kind == ArtBiome::China ? s.beam : (s.kind == ArtBiome::Barbie ? Color::White() : s.trim);
    b.Box({x0 - 4, y, x1 - x0 + 8, 8}, Brush::Dim(s.foundation, 0.1f), 2);
    b.Box({x0 - 2, y - 24, x1 - x0 + 4, 5}, rail, 2);
    for (float x = x0 + 3; x < x1 - 1; x += 8) p.FillRect({x, y - 20, 3, 20}, rail);
    p.Line({x0, y - 2}, {x1, y - 2}, 1.5f, Brush::Ink(rail).WithAlpha(0.4f));
}

// Hangs down from the given point, about 1.9 sizes in all. With size 20 the cord is 8 long, the
// body's centre is 19 below the hook and the tassel ends at 38. The pale glow goes first so that
// it shows only around the body.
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

// Painted from the ground up: shadow, trunk, bark rings, fronds, then coconuts over the point
// where the fronds meet. The crown leans right of the base by 12% of the height.
void BuildingParts::Palm(Vec2 base, float height) const {
    Painter& p = b.p;
    b.GroundShadow({base.x + height * 0.1f, base.y}, {height * 0.28f, height * 0.07f}, 0.25f);
    const Vec2 top{base.x + height * 0.12f, base.y - height};
    std::vector<Vec2> trunk{{base.x - 7, base.y}};
    // Both control points stay near the base's x, so the trunk rises almost straight and bends
    // towards its top, narrowing from 14 pixels to 7.
    outline::CurveTo(trunk, {base.x - 6, base.y - height * 0.5f}, {top.x - 3, top.y}, 10);
    trunk.push_back({top.x + 4, top.y});
    outline::CurveTo(trunk, {base.x + 7, base.y - height * 0.5f}, {base.x + 7, base.y}, 10);
    b.Shape(trunk, Color::Rgb(0xb4834e));
    // Seven rings, at 12% to 84% of the height. Their shift grows with t squared to follow the
    // bend: on a palm 100 high the ring at 0.6 moves 3.6 pixels right.
    for (float t = 0.12f; t < 0.95f; t += 0.12f) {
        const float y = base.y - height * t;
        p.Line({base.x - 6 + height * 0.1f * t * t, y}, {base.x + 6 + height * 0.1f * t * t, y - 3}, 2,
               Color::Rgb(0x8a5e36));
    }
    const Color leaf = Color::Rgb(0x4fa34a);
    for (int i = 0; i < 6; ++i) {
        // The angles fan from pi to two pi, the upper half since y runs down. Turning the first
        // three back by 0.3 and the last three on by 0.3 opens a gap in the middle and tips the
        // outer fronds below level.
        const float a = kPi + i * kPi / 5 + (i > 2 ? 0.3f : -0.3f);
        const Vec2 tip{top.x + std::cos(a) * height * 0.42f,
                       top.y + std::sin(a) * height * 0.22f + height * 0.12f};
        const Vec2 ctrl{top.x + std::cos(a) * height * 0.25f, top.y - height * 0.12f};
        std::vector<Vec2> fr{top};
        outline::CurveTo(fr, ctrl, tip, 8);
        // The way back passes lower than the way out, so the frond is pointed at both ends and
        // widest midway, about 3.5 pixels on a palm 100 high.
        const Vec2 back{ctrl.x, ctrl.y + height * 0.07f};
        outline::CurveTo(fr, back, top, 8);
        b.Shape(fr, i % 2 ? leaf : Brush::Lit(leaf, 0.12f));
    }
    b.Ball({top.x - 5, top.y + 5}, 5, Color::Rgb(0x8a5e36));
    b.Ball({top.x + 5, top.y + 6}, 5, Color::Rgb(0x7e5230));
}

// Hangs a row of spikes from the line y, each 0.8 sizes wide with half a size between them. size
// must be above zero, or x never advances and the loop does not end. From 0 to 24 with size 6 they
// hang at 0, 7.8, 15.6 and 23.4, and the last reaches a little past x1.
void BuildingParts::Icicles(float x0, float x1, float y, float size) const {
    ArtRandom local(static_cast<uint64_t>(x0 * 3 + x1 * 11 + y));
    for (float x = x0; x < x1; x += size * 1.3f) {
        const float len = size * local.Range(0.9f, 2.0f);
        b.p.FillPolygon({{x - size * 0.4f, y}, {x + size * 0.4f, y}, {x, y + len}}, kIce);
        b.p.Line({x - size * 0.1f, y + 1}, {x - size * 0.05f, y + len * 0.6f}, 1.2f, Color::White());
    }
}

// The shine goes to the upper left, like the light in Brush, and scales with the heart.
void BuildingParts::HeartShape(Vec2 c, float size, Color col) const {
    b.Shape(outline::Heart(c, size), col);
    b.p.FillEllipse({c.x - size * 0.2f, c.y - size * 0.12f}, {size * 0.1f, size * 0.07f},
                    Brush::Lit(col, 0.6f).WithAlpha(0.8f));
}

// Two slabs, the lower wider than the upper. They overlap by a pixel, and the upper is drawn
// second so its front edge stays whole.
void BuildingParts::Steps(float cx, float groundY, float w) const {
    b.Box({cx - w / 2 - 6, groundY - 4, w + 12, 8}, s.foundation, 2);
    b.Box({cx - w / 2 - 2, groundY - 9, w + 4, 6}, Brush::Lit(s.foundation, 0.15f), 2);
}

// The rails go first so the pickets stand in front of them. Pickets are 6 wide and 11 apart,
// centred on x, so the first reaches 3 pixels left of x0. A fence 33 long gets four, the last
// exactly on x1.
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

// r is the radius of the pale face; the gold rim adds 4 pixels around it. The hands are fixed, the
// long one at twelve and the short one just below three.
void BuildingParts::Clock(Vec2 c, float r) const {
    Painter& p = b.p;
    b.Disc(c, r + 4, Palette::GoldDark);
    b.Disc(c, r, Color::Rgb(0xfffaf0));
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        // The remainder is zero at twelve, three, six and nine, which get the larger dots.
        p.FillCircle({c.x + std::cos(a) * r * 0.78f, c.y + std::sin(a) * r * 0.78f}, i % 3 ? 1.3f : 2.2f,
                     Palette::Ink);
    }
    p.Line(c, {c.x, c.y - r * 0.6f}, 3, Palette::Ink);
    p.Line(c, {c.x + r * 0.42f, c.y + r * 0.1f}, 3, Palette::Ink);
    p.FillCircle(c, 3, Palette::UiRed);
}

// Lies across the top edge of r, whose height is not used. The white layer ends 3 pixels above the
// shaded one, leaving a strip of shade along the bottom.
void BuildingParts::SnowCap(Rect r) const {
    b.p.FillRoundedRect({r.x - 3, r.y - 5, r.w + 6, 12}, 6, kSnowShade);
    b.p.FillRoundedRect({r.x - 3, r.y - 7, r.w + 6, 11}, 5.5f, kSnow);
}

}  // namespace town::art
