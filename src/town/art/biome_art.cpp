#include "town/art/biome_art.h"

#include <cmath>
#include <functional>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/art_random.h"
#include "town/art/building_parts.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

constexpr float U = TownArt::kWorldPpu;

// ---------------------------------------------------------------------------------------------
// Ground

// A soft blot of colour, brightest at its centre, for the large-scale mottling of the ground.
void Blot(Painter& p, Vec2 c, float r, Color col, float alpha) {
    p.RadialGradient(c, r, col.WithAlpha(alpha), col.WithAlpha(0));
}

// A soft-edged ellipse built from a few layers (RadialGradient is round only).
void SoftOval(Painter& p, Vec2 c, Vec2 radii, Color col, float alpha) {
    for (int i = 0; i < 3; ++i) {
        const float k = 1.0f - i * 0.22f;
        p.FillEllipse(c, {radii.x * k, radii.y * k}, col.WithAlpha(alpha * 0.38f));
    }
}

void Sprinkle(Painter& p, Vec2 c, float len, float angle, Color col) {
    const Vec2 d{std::cos(angle) * len / 2, std::sin(angle) * len / 2};
    p.Line(c - d, c + d, len * 0.42f, col);
}

void PetalAt(Painter& p, Vec2 c, float r, float angle, Color col) {
    const Vec2 d{std::cos(angle), std::sin(angle)}, n{-d.y, d.x};
    p.FillPolygon({c - d * r, c + n * (r * 0.45f), c + d * r, c - n * (r * 0.45f)}, col);
}

void GroundDetail(Painter& p, ArtBiome biome, const BiomeStyle& s, ArtRandom& rng) {
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    Brush b(p, 0);
    NatureParts n(b);
    auto any = [&] { return Vec2{rng.Range(0, W), rng.Range(0, H)}; };
    switch (biome) {
        case ArtBiome::Forest: {
            for (int i = 0; i < 700; ++i)
                n.GrassTuft(any(), rng.Range(4, 8),
                            rng.Chance(0.6f) ? s.groundDark : Brush::Lit(s.ground, 0.25f));
            for (int i = 0; i < 60; ++i) {
                const Vec2 c = any();
                for (int k = 0; k < 3; ++k)
                    p.FillCircle({c.x + rng.Range(-5, 5), c.y + rng.Range(-4, 4)}, 3.2f,
                                 Brush::Dim(s.ground, 0.12f));
            }
            static const Color kPetals[] = {Color::White(), Color::Rgb(0xffe066), Color::Rgb(0xff9ec4)};
            for (int i = 0; i < 160; ++i) n.Flower(any(), rng.Range(2.4f, 3.4f), kPetals[rng.Index(3)]);
            for (int i = 0; i < 50; ++i) {
                const Vec2 c = any();
                p.FillEllipse({c.x + 1, c.y + 1.5f}, {4, 2.6f}, Color(0, 0, 0, 0.15f));
                p.FillEllipse(c, {3.6f, 2.4f}, Color::Rgb(0xc9c4b8));
            }
            break;
        }
        case ArtBiome::Winter: {
            for (int i = 0; i < 50; ++i) {
                const Vec2 c = any();
                SoftOval(p, c, {rng.Range(40, 110), rng.Range(10, 22)}, s.groundDark, 0.5f);
                SoftOval(p, {c.x - 6, c.y - 5}, {rng.Range(30, 80), rng.Range(7, 14)}, Color::White(), 0.6f);
            }
            // A few soft snow mounds, lit on top, with a blue shadow to the bottom-right.
            for (int i = 0; i < 26; ++i) {
                const Vec2 c = any();
                const float r = rng.Range(8, 16);
                SoftOval(p, {c.x + r * 0.3f, c.y + r * 0.35f}, {r * 1.5f, r * 0.55f}, s.groundDetail, 0.55f);
                p.FillEllipse(c, {r * 1.3f, r * 0.5f}, Color::Rgb(0xf6faff));
                p.FillEllipse({c.x - r * 0.3f, c.y - r * 0.15f}, {r * 0.7f, r * 0.25f}, Color::White());
            }
            // Little twigs and footprints poking through the snow.
            for (int i = 0; i < 30; ++i) {
                const Vec2 c = any();
                p.Line(c, {c.x + rng.Range(-6, 6), c.y - rng.Range(4, 8)}, 1.5f, Color::Rgb(0x8a7a6a, 0.8f));
            }
            for (int i = 0; i < 6; ++i) {
                Vec2 c = any();
                const float dir = rng.Range(0, 2 * kPi);
                for (int k = 0; k < 8; ++k) {
                    const Vec2 side{-std::sin(dir) * 4 * (k % 2 ? 1 : -1),
                                    std::cos(dir) * 4 * (k % 2 ? 1 : -1)};
                    p.FillEllipse(c + side, {2.2f, 3}, s.groundDetail.WithAlpha(0.5f));
                    c += Vec2{std::cos(dir), std::sin(dir)} * 9;
                }
            }
            for (int i = 0; i < 260; ++i)
                b.Sparkle(any(), rng.Range(1.5f, 3.5f), Color::Rgb(0xffffff, 0.95f));
            for (int i = 0; i < 140; ++i)
                p.FillCircle(any(), rng.Range(0.8f, 1.6f), Color::Rgb(0x9fc0e0, 0.6f));
            break;
        }
        case ArtBiome::Desert: {
            for (int i = 0; i < 150; ++i) {
                const Vec2 c = any();
                const float w = rng.Range(30, 80), bend = rng.Range(5, 10);
                std::vector<Vec2> arc{{c.x - w, c.y}};
                outline::CurveTo(arc, {c.x, c.y - bend}, {c.x + w, c.y}, 10);
                StrokePath(p, arc, 2.2f, Brush::Lit(s.ground, 0.35f).WithAlpha(0.8f));
                StrokePath(p, outline::Moved(arc, {0, 3}), 2.2f, s.groundDark.WithAlpha(0.55f));
            }
            for (int i = 0; i < 120; ++i) {
                const Vec2 c = any();
                p.FillEllipse({c.x + 1, c.y + 1.5f}, {3.5f, 2.2f}, Color(0, 0, 0, 0.15f));
                p.FillEllipse(c, {3, 2}, rng.Chance(0.5f) ? Color::Rgb(0xc9a070) : Color::Rgb(0xe3c9a0));
            }
            for (int i = 0; i < 40; ++i) n.GrassTuft(any(), rng.Range(4, 7), Color::Rgb(0xb59a52));
            break;
        }
        case ArtBiome::Boats: {
            for (int i = 0; i < 40; ++i)
                SoftOval(p, any(), {rng.Range(50, 120), rng.Range(16, 40)}, s.groundDark, 0.4f);
            for (int i = 0; i < 420; ++i) {
                const Vec2 c = any();
                const float w = rng.Range(6, 13);
                std::vector<Vec2> wave{{c.x - w, c.y}};
                outline::CurveTo(wave, {c.x - w / 2, c.y - 4}, c, 4);
                outline::CurveTo(wave, {c.x + w / 2, c.y + 4}, {c.x + w, c.y}, 4);
                StrokePath(p, wave, 2, (rng.Chance(0.6f) ? s.groundLight : s.groundDetail).WithAlpha(0.85f));
            }
            for (int i = 0; i < 120; ++i) b.Sparkle(any(), rng.Range(1.5f, 3), Color::Rgb(0xffffff, 0.9f));
            break;
        }
        case ArtBiome::Barbie: {
            static const Color kSprinkles[] = {Color::White(),       Color::Rgb(0xffe066),
                                               Color::Rgb(0x8fe3cf), Color::Rgb(0xc59af0),
                                               Color::Rgb(0xff6fae), Color::Rgb(0x8fd0ff)};
            for (int i = 0; i < 520; ++i)
                Sprinkle(p, any(), rng.Range(5, 8), rng.Range(0, kPi), kSprinkles[rng.Index(6)]);
            for (int i = 0; i < 70; ++i) {
                const Vec2 c = any();
                p.FillPolygon(outline::Heart(c, rng.Range(7, 11)), Brush::Lit(s.ground, 0.35f));
            }
            for (int i = 0; i < 200; ++i)
                p.FillCircle(any(), rng.Range(1.2f, 2.2f), Color::Rgb(0xffffff, 0.7f));
            break;
        }
        case ArtBiome::China: {
            for (int i = 0; i < 620; ++i)
                n.GrassTuft(any(), rng.Range(4, 7),
                            rng.Chance(0.6f) ? s.groundDark : Brush::Lit(s.ground, 0.22f));
            for (int i = 0; i < 200; ++i)
                PetalAt(p, any(), rng.Range(2.5f, 4), rng.Range(0, kPi),
                        rng.Chance(0.5f) ? Color::Rgb(0xffc2d6) : Color::Rgb(0xff9fbe));
            for (int i = 0; i < 26; ++i) {
                const Vec2 c = any();
                p.FillEllipse({c.x + 1, c.y + 2}, {9, 5}, Color(0, 0, 0, 0.15f));
                p.FillEllipse(c, {8.5f, 5}, Color::Rgb(0xb5b8a8));
                p.FillEllipse({c.x - 2, c.y - 1}, {5, 2.6f}, Color::Rgb(0xcfd2c4));
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Roads

// Staggered stones or bricks over `r`; `along` is the size along the road, `across` across it.
void Paving(Painter& p, Rect r, bool vertical, float along, float across, const std::vector<Color>& colours,
            Color gap, float radius, ArtRandom& rng) {
    p.FillRect(r, gap);
    const float bw = vertical ? across : along, bh = vertical ? along : across;
    int row = 0;
    for (float y = r.y - bh; y < r.yMax(); y += bh, ++row) {
        const float shift = (row % 2) ? bw * 0.5f : 0;
        for (float x = r.x - bw + shift; x < r.xMax(); x += bw) {
            const Color c = colours[static_cast<size_t>(rng.Index(static_cast<int>(colours.size())))];
            const Rect stone{std::max(r.x, x + 2), std::max(r.y, y + 2), 0, 0};
            const float x1 = std::min(r.xMax(), x + bw - 2), y1 = std::min(r.yMax(), y + bh - 2);
            if (x1 - stone.x < 3 || y1 - stone.y < 3) continue;
            const Rect s{stone.x, stone.y, x1 - stone.x, y1 - stone.y};
            p.FillRoundedRect(s, radius, c);
            p.FillRoundedRect({s.x + 2, s.y + 1.5f, s.w - 4, std::min(4.0f, s.h * 0.3f)}, radius * 0.5f,
                              Brush::Lit(c, 0.22f).WithAlpha(0.8f));
            p.FillRoundedRect({s.x + 1, s.yMax() - 3, s.w - 2, 3}, 1.5f,
                              Brush::Dim(c, 0.15f).WithAlpha(0.8f));
        }
    }
}

void PaintRoadBody(Painter& p, ArtBiome biome, bool vertical) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    ArtRandom rng(Format("road/{0}/{1}", s.name, vertical ? 1 : 0));
    Brush b(p, 0);
    // Along-road length and across width in texture pixels, and a helper that maps road
    // coordinates (t along, q across, both pixels) onto the texture.
    const float len = vertical ? H : W, wid = vertical ? W : H;
    auto at = [&](float t, float q) { return vertical ? Vec2{q, t} : Vec2{t, q}; };
    auto band = [&](float q0, float q1) {
        return vertical ? Rect{q0, 0, q1 - q0, H} : Rect{0, q0, W, q1 - q0};
    };
    const float margin = wid * 0.1f;
    switch (biome) {
        case ArtBiome::Forest:
        case ArtBiome::Winter: {
            const bool snow = biome == ArtBiome::Winter;
            // A soft-edged earth or packed-snow path with a lumpy rim.
            p.FillRect(band(margin, wid - margin), s.roadEdge);
            for (float t = 0; t < len; t += 9)
                for (float q : {margin, wid - margin})
                    p.FillCircle(at(t + rng.Range(-3, 3), q + rng.Range(-3, 3)), rng.Range(5, 9), s.roadEdge);
            p.FillRect(band(margin + 4, wid - margin - 4), s.road);
            for (int i = 0; i < static_cast<int>(len / 14); ++i) {
                const Vec2 c = at(rng.Range(0, len), rng.Range(margin + 8, wid - margin - 8));
                if (snow) {
                    p.FillEllipse(c, {3, 2}, s.roadDetail);
                } else {
                    p.FillEllipse({c.x + 1, c.y + 1.5f}, {4, 2.8f}, Color(0, 0, 0, 0.15f));
                    p.FillEllipse(c, {3.6f, 2.5f}, rng.Chance(0.5f) ? Color::Rgb(0xe8d2a8) : s.roadDetail);
                }
            }
            if (snow) {
                // Sled tracks and the white banks either side.
                for (float q : {wid * 0.38f, wid * 0.62f})
                    p.FillRect(band(q - 2, q + 2), s.roadEdge.WithAlpha(0.8f));
                for (float t = 0; t < len; t += 10)
                    for (float q : {margin - 2, wid - margin + 2}) {
                        p.FillCircle(at(t + rng.Range(-3, 3), q), rng.Range(6, 10), Color::Rgb(0xf4f8fc));
                        p.FillCircle(at(t + rng.Range(-3, 3), q), rng.Range(3, 6), Color::White());
                    }
            } else {
                for (float t = 0; t < len; t += 12)
                    for (float q : {margin - 3, wid - margin + 3})
                        NatureParts(b).GrassTuft(
                            at(t + rng.Range(-4, 4), q + rng.Range(-2, 2)), rng.Range(5, 8),
                            s.kind == ArtBiome::Forest ? Color::Rgb(0x5aa443) : s.roadEdge);
            }
            break;
        }
        case ArtBiome::Desert:
            Paving(p, band(margin, wid - margin), vertical, 34, wid * 0.27f,
                   {s.road, Brush::Lit(s.road, 0.08f), Brush::Dim(s.road, 0.06f)}, Color::Rgb(0xe8c48a), 5,
                   rng);
            p.FillRect(band(margin - 5, margin + 2), s.roadEdge);
            p.FillRect(band(wid - margin - 2, wid - margin + 5), s.roadEdge);
            break;
        case ArtBiome::Boats: {
            // A boardwalk: planks across the way on two side beams, with posts into the water.
            p.FillRect(band(margin - 2, wid - margin + 2), Brush::Dim(s.roadEdge, 0.2f));
            const float plank = 22;
            for (float t = 0; t < len; t += plank) {
                const Color c = Brush::Mix(s.road, rng.Chance(0.5f) ? Palette::WoodLight : s.roadDetail,
                                           rng.Range(0, 0.4f));
                const Rect r = vertical ? Rect{margin, t + 1.5f, wid - 2 * margin, plank - 3}
                                        : Rect{t + 1.5f, margin, plank - 3, wid - 2 * margin};
                p.FillRoundedRect(r, 3, c);
                p.FillRect(vertical ? Rect{r.x + 2, r.y + 2, r.w - 4, 3} : Rect{r.x + 2, r.y + 2, 3, r.h - 4},
                           Brush::Lit(c, 0.25f));
                for (float q : {margin + 8, wid - margin - 8})
                    p.FillCircle(at(t + plank / 2, q), 2, s.roadEdge);
            }
            for (float q : {margin - 1, wid - margin + 1}) p.FillRect(band(q - 3, q + 3), s.roadEdge);
            for (float t = 40; t < len; t += 160)
                for (float q : {margin - 1, wid - margin + 1})
                    b.p.FillCircle(at(t, q), 7, Brush::Dim(s.roadEdge, 0.15f));
            break;
        }
        case ArtBiome::Barbie:
            Paving(p, band(margin, wid - margin), vertical, 26, wid * 0.2f,
                   {Color::White(), Color::Rgb(0xffd6ea), Color::Rgb(0xe9d6fb), Color::Rgb(0xfff3c9)},
                   s.roadEdge, 6, rng);
            for (float q : {margin, wid - margin}) p.FillRect(band(q - 4, q + 4), Color::Rgb(0xf0609e));
            for (float t = 6; t < len; t += 16)
                for (float q : {margin, wid - margin}) p.FillCircle(at(t, q), 2.5f, Color::White());
            break;
        case ArtBiome::China:
            Paving(p, band(margin, wid - margin), vertical, 44, wid * 0.4f,
                   {s.road, Brush::Lit(s.road, 0.06f), s.roadDetail}, s.roadEdge, 3, rng);
            for (float q : {margin, wid - margin}) {
                p.FillRect(band(q - 5, q + 5), Color::Rgb(0x8f8a80));
                p.FillRect(band(q - 1.5f, q + 1.5f), Color::Rgb(0xc8322c));
            }
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Decorations

struct Deco {
    float w, h;  // canvas, world units
    std::function<void(const BuildingParts&, const NatureParts&, float cx, float gy)> paint;
};

void Snowman(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {size * 0.45f, size * 0.1f}, 0.3f);
    b.Ball({cx, gy - size * 0.22f}, size * 0.26f, Color::White());
    b.Ball({cx, gy - size * 0.58f}, size * 0.19f, Color::White());
    b.Ball({cx, gy - size * 0.84f}, size * 0.14f, Color::White());
    for (int i = 0; i < 3; ++i) p.FillCircle({cx, gy - size * (0.5f + i * 0.07f)}, 2.8f, Palette::Ink);
    p.FillCircle({cx - size * 0.05f, gy - size * 0.87f}, 2.5f, Palette::Ink);
    p.FillCircle({cx + size * 0.05f, gy - size * 0.87f}, 2.5f, Palette::Ink);
    b.Shape({{cx, gy - size * 0.84f}, {cx + size * 0.14f, gy - size * 0.81f}, {cx, gy - size * 0.8f}},
            Palette::UiOrange);
    b.Box({cx - size * 0.17f, gy - size * 0.75f, size * 0.34f, 8}, Palette::UiRed, 4);
    b.Box({cx + size * 0.04f, gy - size * 0.75f, 8, size * 0.18f}, Palette::UiRed, 3);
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
    b.Box({cx - h * 0.32f, gy - h * 0.62f, w * 0.8f, h * 0.3f}, c, w * 0.4f);
    b.Box({cx - h * 0.32f, gy - h * 0.4f, h * 0.3f, w * 0.7f}, c, w * 0.35f);
    b.Box({cx + h * 0.18f, gy - h * 0.8f, w * 0.8f, h * 0.36f}, c, w * 0.4f);
    b.Box({cx, gy - h * 0.5f, h * 0.3f, w * 0.7f}, c, w * 0.35f);
    b.LitBox({cx - w / 2, gy - h, w, h}, c, w / 2);
    for (float y = gy - h + 10; y < gy - 6; y += 12) {
        b.p.FillCircle({cx - w * 0.2f, y}, 1.4f, Color::Rgb(0xf6f0c0));
        b.p.FillCircle({cx + w * 0.2f, y + 6}, 1.4f, Color::Rgb(0xf6f0c0));
    }
    b.p.FillCircle({cx, gy - h - 2}, w * 0.32f, Color::Rgb(0xf0708e));
}

void PricklyPear(const Brush& b, float cx, float gy, float size) {
    const Color c = Color::Rgb(0x6fae5a);
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
    const Vec2 pads[] = {{0, -0.22f}, {-0.26f, -0.5f}, {0.22f, -0.58f}, {0.02f, -0.84f}};
    const float sizes[] = {0.26f, 0.2f, 0.2f, 0.17f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c0{cx + pads[i].x * size, gy + pads[i].y * size};
        b.BallOval(c0, {sizes[i] * size * 0.8f, sizes[i] * size}, i % 2 ? Brush::Lit(c, 0.06f) : c);
        for (int k = 0; k < 4; ++k)
            b.p.FillCircle({c0.x + (k % 2 ? 0.3f : -0.3f) * sizes[i] * size,
                            c0.y + (k < 2 ? -0.3f : 0.3f) * sizes[i] * size},
                           1.4f, Color::Rgb(0xf6f0c0));
    }
    b.Disc({cx + 0.02f * size, gy - 1.02f * size}, size * 0.05f, Color::Rgb(0xf0506e));
    b.Disc({cx + 0.3f * size, gy - 0.78f * size}, size * 0.05f, Color::Rgb(0xffc93a));
}

void Pots(const Brush& b, float cx, float gy, float size) {
    const Color clay = Color::Rgb(0xc8643b);
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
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
    pot(cx - size * 0.26f, size * 0.6f, clay);
    pot(cx + size * 0.24f, size * 0.44f, Color::Rgb(0xe0a872));
    pot(cx, size * 0.34f, Brush::Dim(clay, 0.1f));
}

// An oasis well: a round adobe wall, a wooden frame with its rope and bucket.
void Well(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    const Color adobe = Color::Rgb(0xe3ab78), wood = Palette::Wood;
    b.GroundShadow({cx, gy}, {size * 0.48f, size * 0.1f}, 0.3f);
    for (float s : {-1.0f, 1.0f})
        b.LitBox({cx + s * size * 0.36f - 6, gy - size * 0.9f, 12, size * 0.7f}, wood, 3);
    b.Box({cx - size * 0.44f, gy - size * 0.94f, size * 0.88f, 12}, Brush::Dim(wood, 0.1f), 4);
    b.Shape({{cx - size * 0.5f, gy - size * 0.92f},
             {cx, gy - size * 1.12f},
             {cx + size * 0.5f, gy - size * 0.92f}},
            Color::Rgb(0xc8643b));
    p.Line({cx, gy - size * 0.9f}, {cx, gy - size * 0.55f}, 2, Color::Rgb(0xe9d9b0));
    b.Box({cx - 10, gy - size * 0.56f, 20, 16}, Brush::Dim(wood, 0.05f), 3);
    const Rect wall{cx - size * 0.4f, gy - size * 0.4f, size * 0.8f, size * 0.4f};
    b.LitBox(wall, adobe, 8);
    p.FillEllipse({cx, wall.y + 2}, {wall.w / 2 - 2, 9}, Color::Rgb(0x5a3a2a));
    p.StrokeEllipse({cx, wall.y + 2}, {wall.w / 2 - 2, 9}, 4, Brush::Lit(adobe, 0.2f));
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
    p.FillPolygon({{cx - size * 0.24f, gy - size * 0.3f},
                   {cx - size * 0.18f, gy - size * 0.48f},
                   {cx + size * 0.18f, gy - size * 0.48f},
                   {cx + size * 0.24f, gy - size * 0.3f}},
                  Color::White());
    b.Box({cx - size * 0.34f, gy - size * 0.16f, size * 0.68f, size * 0.12f},
          Brush::Dim(Palette::UiRed, 0.2f), 4);
    b.Rod({cx, gy - size * 0.7f}, {cx, gy - size * 0.9f}, 3, Color::Rgb(0x5a5a66));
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
    const Vec2 pads[] = {{-0.22f, -0.16f}, {0.2f, -0.3f}, {0.05f, -0.05f}, {0.32f, 0.0f}};
    const float rs[] = {0.2f, 0.16f, 0.14f, 0.1f};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c{cx + pads[i].x * size, gy + pads[i].y * size};
        const Vec2 r{rs[i] * size, rs[i] * size * 0.55f};
        p.FillEllipse({c.x + 2, c.y + 3}, r, Color::Rgb(0x2f7fc1, 0.5f));
        b.Oval(c, r, i % 2 ? leaf : Brush::Lit(leaf, 0.08f));
        p.FillPolygon({c, {c.x + r.x, c.y - r.y * 0.2f}, {c.x + r.x, c.y + r.y * 0.3f}}, Palette::Water);
        p.Line(c, {c.x - r.x * 0.6f, c.y - r.y * 0.3f}, 1.5f, Brush::Dim(leaf, 0.2f));
    }
    // A water lily in bloom.
    const Vec2 f{cx - size * 0.2f, gy - size * 0.22f};
    for (int i = 0; i < 6; ++i) {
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
    std::vector<Vec2> hull{{cx - size * 0.42f, gy - size * 0.16f}, {cx + size * 0.44f, gy - size * 0.16f}};
    outline::CurveTo(hull, {cx + size * 0.34f, gy}, {cx + size * 0.2f, gy + 2}, 6);
    hull.push_back({cx - size * 0.24f, gy + 2});
    outline::CurveTo(hull, {cx - size * 0.36f, gy}, {cx - size * 0.42f, gy - size * 0.16f}, 6);
    b.Shape(hull, Color::Rgb(0xf7f3ea));
    p.FillRect({cx - size * 0.36f, gy - size * 0.1f, size * 0.74f, 5}, Palette::UiBlue);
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
    b.Shape({{cx - size * 0.02f, gy - size * 0.98f},
             {cx + size * 0.12f, gy - size * 0.94f},
             {cx - size * 0.02f, gy - size * 0.9f}},
            Palette::Sun);
}

void PierPosts(const Brush& b, float cx, float gy, float size) {
    Painter& p = b.p;
    const float xs[] = {-0.3f, 0.0f, 0.28f};
    const float hs[] = {0.62f, 0.8f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const float x = cx + xs[i] * size, h = hs[i] * size;
        p.FillEllipse({x + 2, gy + 2}, {size * 0.12f, size * 0.04f}, Color::Rgb(0x2f7fc1, 0.55f));
        b.LitBox({x - size * 0.06f, gy - h, size * 0.12f, h}, Palette::Wood, 4);
        for (float y = gy - h + 14; y < gy - 6; y += 16)
            p.Line({x - size * 0.05f, y}, {x + size * 0.05f, y + 2}, 1.5f, Palette::WoodDark);
        p.FillEllipse({x, gy - h + 2}, {size * 0.06f, 4}, Brush::Lit(Palette::Wood, 0.3f));
        p.Line({x - size * 0.08f, gy - 6}, {x + size * 0.08f, gy - 6}, 2.5f, Color::Rgb(0xe6f7ff, 0.9f));
    }
    // A rope sagging between them and a gull resting on the tallest.
    std::vector<Vec2> rope{{cx - 0.3f * size, gy - 0.5f * size}};
    outline::CurveTo(rope, {cx - 0.15f * size, gy - 0.3f * size}, {cx, gy - 0.62f * size}, 8);
    outline::CurveTo(rope, {cx + 0.14f * size, gy - 0.28f * size}, {cx + 0.28f * size, gy - 0.4f * size}, 8);
    StrokePath(p, rope, 3, Color::Rgb(0xe9d9b0));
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

void Island(const BuildingParts& k, float cx, float gy, float size) {
    Painter& p = k.b.p;
    p.FillEllipse({cx + 4, gy + 2}, {size * 0.5f, size * 0.12f}, Color::Rgb(0x2f7fc1, 0.5f));
    k.b.Oval({cx, gy - size * 0.06f}, {size * 0.44f, size * 0.13f}, Palette::Sand);
    p.FillEllipse({cx - size * 0.08f, gy - size * 0.1f}, {size * 0.3f, size * 0.07f},
                  Brush::Lit(Palette::Sand, 0.3f));
    p.StrokeEllipse({cx, gy - size * 0.04f}, {size * 0.47f, size * 0.14f}, 3, Color::Rgb(0xe6f7ff, 0.9f));
    k.Palm({cx + size * 0.05f, gy - size * 0.1f}, size * 0.8f);
}

void LollipopTree(const Brush& b, float cx, float gy, float h, Color candy) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.22f, h * 0.06f}, 0.3f);
    b.Rod({cx, gy}, {cx, gy - h * 0.6f}, 7, Color::White());
    const Vec2 c{cx, gy - h * 0.72f};
    const float r = h * 0.26f;
    b.Disc(c, r, candy);
    // The swirl.
    std::vector<Vec2> swirl;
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
        const float x = cx + xs[i] * h, top = gy - hs[i] * h, r = h * 0.1f;
        std::vector<Vec2> cane{{x, gy}, {x, top + r}};
        auto hook = outline::Arc({x - r, top + r}, {r, r}, 0, -kPi, 10);
        cane.insert(cane.end(), hook.begin(), hook.end());
        cane.push_back({x - 2 * r, top + r * 1.8f});
        StrokePath(p, cane, 12, Brush::Ink(Color::Rgb(0xe2459a)));
        StrokePath(p, cane, 9, Color::White());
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
    b.Ball({cx - h * 0.18f, gy - h * 0.55f}, h * 0.2f, Brush::Lit(fluff, 0.1f));
    b.Ball({cx + h * 0.18f, gy - h * 0.57f}, h * 0.19f, Color::Rgb(0xff9ccc));
    b.Ball({cx, gy - h * 0.76f}, h * 0.24f, Color::Rgb(0xffb3d7));
    for (const Vec2 d : {Vec2{-0.12f, -0.82f}, Vec2{0.1f, -0.7f}, Vec2{-0.2f, -0.56f}, Vec2{0.22f, -0.5f}})
        b.p.FillCircle({cx + d.x * h, gy + d.y * h}, 3, Color::White());
}

void GiftBoxes(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.5f, size * 0.1f}, 0.3f);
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
    for (int i = 0; i < 5; ++i)
        Sprinkle(p, {cx + dots[i].x * size, gy + dots[i].y * size}, 7, i * 0.9f, kDots[i % 4]);
}

void Bamboo(const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.06f}, 0.3f);
    const Color stalk = Color::Rgb(0x7fbf4a);
    const float xs[] = {-0.18f, 0.0f, 0.16f, -0.06f};
    const float hs[] = {0.86f, 1.0f, 0.78f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const float x = cx + xs[i] * h, top = gy - hs[i] * h;
        b.LitBox({x - 5, top, 10, gy - top}, i == 3 ? Brush::Dim(stalk, 0.1f) : stalk, 4);
        for (float y = gy - 18; y > top + 8; y -= 24) p.FillRect({x - 6, y, 12, 3}, Brush::Dim(stalk, 0.3f));
        const Color leaf = Color::Rgb(0x4f9a3c);
        for (float y = top + 10; y < gy - h * 0.3f; y += 30) {
            const float side = (static_cast<int>(y) / 30) % 2 ? 1.0f : -1.0f;
            b.Shape({{x, y}, {x + side * 26, y - 10}, {x + side * 34, y - 4}, {x + side * 12, y + 4}}, leaf);
        }
    }
}

void Sakura(const NatureParts& n, const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    b.GroundShadow({cx, gy}, {h * 0.34f, h * 0.07f}, 0.3f);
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
    ArtRandom rng(static_cast<uint64_t>(h));
    for (int i = 0; i < 16; ++i)
        n.Flower({cx + rng.Range(-0.36f, 0.36f) * h, gy - rng.Range(0.5f, 0.95f) * h}, 3.2f,
                 Color::Rgb(0xfff0f5));
    for (int i = 0; i < 5; ++i)
        PetalAt(p, {cx + rng.Range(-0.4f, 0.4f) * h, gy - rng.Range(0, 0.08f) * h}, 3.5f, i * 0.7f, bloom);
}

void StoneLantern(const Brush& b, float cx, float gy, float h) {
    Painter& p = b.p;
    const Color stone = Color::Rgb(0xb5b0a4);
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.07f}, 0.3f);
    b.LitBox({cx - h * 0.18f, gy - h * 0.12f, h * 0.36f, h * 0.12f}, stone, 3);
    b.LitBox({cx - h * 0.07f, gy - h * 0.44f, h * 0.14f, h * 0.32f}, stone, 2);
    b.LitBox({cx - h * 0.2f, gy - h * 0.5f, h * 0.4f, h * 0.07f}, stone, 2);
    b.LitBox({cx - h * 0.14f, gy - h * 0.72f, h * 0.28f, h * 0.22f}, stone, 2);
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
    for (const auto& [d, r] : {std::pair{Vec2{-0.24f, -0.5f}, 0.2f}, std::pair{Vec2{0.24f, -0.6f}, 0.22f},
                               std::pair{Vec2{0.0f, -0.82f}, 0.2f}}) {
        const Vec2 c{cx + d.x * h, gy + d.y * h};
        b.Ball({c.x - r * h * 0.5f, c.y + 2}, r * h * 0.45f, Brush::Dim(leaf, 0.08f));
        b.Ball({c.x + r * h * 0.5f, c.y + 2}, r * h * 0.45f, Brush::Dim(leaf, 0.12f));
        b.Ball({c.x, c.y - r * h * 0.12f}, r * h * 0.55f, leaf);
    }
    b.Box({cx - h * 0.3f, gy - 4, h * 0.6f, 8}, Color::Rgb(0x8f8a80), 3);
}

void LanternPost(const BuildingParts& k, float cx, float gy, float h) {
    const Brush& b = k.b;
    b.GroundShadow({cx, gy}, {h * 0.34f, h * 0.06f}, 0.3f);
    const Color red = Color::Rgb(0xc8322c);
    for (float x : {cx - h * 0.3f, cx + h * 0.3f}) b.LitBox({x - 5, gy - h * 0.9f, 10, h * 0.9f}, red, 3);
    b.Box({cx - h * 0.4f, gy - h * 0.96f, h * 0.8f, 10}, Color::Rgb(0x2f6f66), 3);
    b.Box({cx - h * 0.34f, gy - h * 0.84f, h * 0.68f, 6}, red, 2);
    k.Lantern({cx - h * 0.12f, gy - h * 0.84f + 4}, h * 0.14f);
    k.Lantern({cx + h * 0.14f, gy - h * 0.84f + 4}, h * 0.12f);
}

void Mushrooms(const Brush& b, float cx, float gy, float size) {
    b.GroundShadow({cx, gy}, {size * 0.45f, size * 0.1f}, 0.3f);
    auto shroom = [&](float x, float h, float capR) {
        b.Box({x - h * 0.1f, gy - h, h * 0.2f, h}, Color::Rgb(0xfff3df), h * 0.08f);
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
    const Vec2 logs[] = {{-0.28f, 0}, {0, 0}, {0.28f, 0}, {-0.14f, -1}, {0.14f, -1}, {0, -2}};
    for (const Vec2& l : logs) {
        const Vec2 c{cx + l.x * size, gy - r - (-l.y) * r * 1.75f};
        b.Disc(c, r, Palette::Wood);
        b.p.FillCircle(c, r * 0.72f, Color::Rgb(0xe8c38e));
        b.p.StrokeCircle(c, r * 0.4f, 1.5f, Palette::WoodDark);
    }
}

void Birch(const NatureParts& n, const Brush& b, float cx, float gy, float h) {
    b.GroundShadow({cx, gy}, {h * 0.3f, h * 0.06f}, 0.3f);
    b.LitBox({cx - 6, gy - h * 0.8f, 12, h * 0.8f}, Color::Rgb(0xf3f3ee), 4);
    for (float y = gy - h * 0.75f; y < gy - 8; y += 16) b.p.FillRect({cx - 5, y, 7, 3}, Color::Rgb(0x3b3b48));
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
    auto shard = [&](float x, float h, float w, float lean) {
        std::vector<Vec2> s{{x - w, gy},
                            {x - w * 0.8f + lean, gy - h * 0.8f},
                            {x + lean, gy - h},
                            {x + w * 0.8f + lean, gy - h * 0.8f},
                            {x + w, gy}};
        b.Shape(s, ice);
        b.p.FillPolygon({{x - w * 0.6f, gy - 4},
                         {x - w * 0.5f + lean, gy - h * 0.78f},
                         {x + lean, gy - h * 0.96f},
                         {x, gy - 4}},
                        Brush::Lit(ice, 0.4f));
    };
    shard(cx - size * 0.2f, size * 0.6f, size * 0.1f, -6);
    shard(cx + size * 0.18f, size * 0.48f, size * 0.09f, 5);
    shard(cx, size * 0.86f, size * 0.13f, 0);
    b.Sparkle({cx - size * 0.05f, gy - size * 0.7f}, 7, Color::White());
}

// The six decorations of each kind, odd set first. Canvases in world units.
const Deco& DecorationFor(ArtBiome biome, bool odd, int index) {
    using P = const BuildingParts&;
    using N = const NatureParts&;
    static const std::array<std::array<Deco, 6>, 6> kDecos{{
        {{{0.9f, 1.15f,
           [](P k, N n, float cx, float gy) {
               n.RoundTree({cx, gy}, U * 0.92f, Palette::Grass, Palette::UiRed);
           }},
          {0.8f, 1.15f,
           [](P k, N n, float cx, float gy) {
               n.Pine({cx - U * 0.12f, gy}, U * 0.95f, Palette::Leaf, false);
               n.Pine({cx + U * 0.16f, gy + 4}, U * 0.7f, Brush::Lit(Palette::Leaf, 0.1f), false);
           }},
          {0.8f, 0.7f,
           [](P k, N n, float cx, float gy) {
               k.Bush({cx, gy}, U * 0.22f, Palette::GrassDark);
               for (const Vec2 d :
                    {Vec2{-0.1f, -0.25f}, Vec2{0.08f, -0.32f}, Vec2{0.16f, -0.18f}, Vec2{-0.02f, -0.12f}})
                   k.b.Disc({cx + d.x * U, gy + d.y * U}, 5, Color::Rgb(0x5a6ee0));
           }},
          {0.8f, 0.6f,
           [](P k, N n, float cx, float gy) {
               n.Rocks({cx, gy}, U * 0.62f, Palette::Stone, false);
           }},
          {0.7f, 0.6f, [](P k, N n, float cx, float gy) { Mushrooms(k.b, cx, gy, U * 0.62f); }},
          {0.8f, 0.6f, [](P k, N n, float cx, float gy) { LogPile(k.b, cx, gy, U * 0.66f); }}}},
        {{{0.8f, 1.15f,
           [](P k, N n, float cx, float gy) {
               n.Pine({cx, gy}, U * 0.98f, Color::Rgb(0x2f7a5a), true);
           }},
          {0.7f, 0.95f, [](P k, N n, float cx, float gy) { Snowman(k.b, cx, gy, U * 0.72f); }},
          {0.8f, 0.6f,
           [](P k, N n, float cx, float gy) {
               n.Rocks({cx, gy}, U * 0.62f, Color::Rgb(0xb9c6d6), true);
           }},
          {0.8f, 1.1f, [](P k, N n, float cx, float gy) { Birch(n, k.b, cx, gy, U * 0.9f); }},
          {0.7f, 0.9f, [](P k, N n, float cx, float gy) { IceCrystals(k.b, cx, gy, U * 0.7f); }},
          {0.8f, 1.0f,
           [](P k, N n, float cx, float gy) {
               n.Pine({cx - U * 0.14f, gy}, U * 0.62f, Color::Rgb(0x2f7a5a), true);
               n.Pine({cx + U * 0.14f, gy + 3}, U * 0.8f, Color::Rgb(0x3a8a66), true);
           }}}},
        {{{0.7f, 1.1f, [](P k, N n, float cx, float gy) { Cactus(k.b, cx, gy, U * 0.86f); }},
          {0.9f, 1.15f,
           [](P k, N n, float cx, float gy) {
               k.Palm({cx - U * 0.08f, gy}, U * 0.9f);
           }},
          {0.8f, 0.6f,
           [](P k, N n, float cx, float gy) {
               n.Rocks({cx, gy}, U * 0.62f, Color::Rgb(0xd9a066), false);
           }},
          {0.7f, 0.75f, [](P k, N n, float cx, float gy) { PricklyPear(k.b, cx, gy, U * 0.6f); }},
          {0.7f, 0.65f, [](P k, N n, float cx, float gy) { Pots(k.b, cx, gy, U * 0.6f); }},
          {0.8f, 0.9f, [](P k, N n, float cx, float gy) { Well(k.b, cx, gy, U * 0.7f); }}}},
        {{{0.6f, 0.95f, [](P k, N n, float cx, float gy) { Buoy(k.b, cx, gy, U * 0.74f); }},
          {0.8f, 0.55f, [](P k, N n, float cx, float gy) { LilyPads(k.b, cx, gy, U * 0.7f); }},
          {0.9f, 1.1f, [](P k, N n, float cx, float gy) { Sailboat(k.b, cx, gy, U * 0.86f); }},
          {0.8f, 1.05f, [](P k, N n, float cx, float gy) { PierPosts(k.b, cx, gy, U * 0.74f); }},
          {0.9f, 0.7f,
           [](P k, N n, float cx, float gy) {
               // A rubber duck and its ducklings.
               for (int i = 0; i < 3; ++i) {
                   const float s = i == 0 ? 1.0f : 0.6f, x = cx - U * 0.22f + i * U * 0.22f;
                   k.b.p.FillEllipse({x + 3, gy + 2}, {U * 0.12f * s, U * 0.03f * s},
                                     Color::Rgb(0x2f7fc1, 0.55f));
                   k.b.BallOval({x, gy - U * 0.06f * s}, {U * 0.12f * s, U * 0.07f * s}, Palette::Sun);
                   k.b.Ball({x + U * 0.06f * s, gy - U * 0.16f * s}, U * 0.06f * s, Palette::Sun);
                   k.b.p.FillCircle({x + U * 0.08f * s, gy - U * 0.175f * s}, 2.2f * s + 0.5f, Palette::Ink);
                   k.b.Shape({{x + U * 0.11f * s, gy - U * 0.15f * s},
                              {x + U * 0.16f * s, gy - U * 0.14f * s},
                              {x + U * 0.11f * s, gy - U * 0.12f * s}},
                             Palette::UiOrange);
               }
           }},
          {1.0f, 1.0f, [](P k, N n, float cx, float gy) { Island(k, cx, gy, U * 0.95f); }}}},
        {{{0.6f, 1.05f,
           [](P k, N n, float cx, float gy) { LollipopTree(k.b, cx, gy, U * 0.9f, Color::Rgb(0xf0609e)); }},
          {0.9f, 0.65f,
           [](P k, N n, float cx, float gy) {
               for (int i = 0; i < 3; ++i)
                   k.HeartShape({cx + (i - 1) * U * 0.22f, gy - U * (i == 1 ? 0.26f : 0.2f)},
                                U * (i == 1 ? 0.3f : 0.24f),
                                i == 1 ? Color::Rgb(0xf0609e) : Color::Rgb(0xf48cc0));
               k.b.GroundShadow({cx, gy}, {U * 0.4f, U * 0.05f}, 0.3f);
           }},
          {0.7f, 0.9f, [](P k, N n, float cx, float gy) { CandyCanes(k.b, cx, gy, U * 0.74f); }},
          {0.8f, 1.05f, [](P k, N n, float cx, float gy) { CottonCandyTree(k.b, cx, gy, U * 0.92f); }},
          {0.8f, 0.8f, [](P k, N n, float cx, float gy) { GiftBoxes(k.b, cx, gy, U * 0.66f); }},
          {0.6f, 0.75f, [](P k, N n, float cx, float gy) { Cupcake(k.b, cx, gy, U * 0.56f); }}}},
        {{{0.7f, 1.1f, [](P k, N n, float cx, float gy) { Bamboo(k.b, cx, gy, U * 0.95f); }},
          {0.9f, 1.05f, [](P k, N n, float cx, float gy) { Sakura(n, k.b, cx, gy, U * 0.9f); }},
          {0.6f, 0.9f, [](P k, N n, float cx, float gy) { StoneLantern(k.b, cx, gy, U * 0.72f); }},
          {0.8f, 0.8f, [](P k, N n, float cx, float gy) { Bonsai(k.b, cx, gy, U * 0.66f); }},
          {0.8f, 0.6f,
           [](P k, N n, float cx, float gy) {
               n.Rocks({cx, gy}, U * 0.62f, Color::Rgb(0x9aa39a), false);
           }},
          {0.9f, 0.9f, [](P k, N n, float cx, float gy) { LanternPost(k, cx, gy, U * 0.72f); }}}},
    }};
    return kDecos[static_cast<size_t>(biome)][static_cast<size_t>((odd ? 0 : 3) + index)];
}

}  // namespace

void BiomeArt::Register() {
    const float G = TownArt::kGroundPpu;
    for (ArtBiome biome : BiomeStyle::All()) {
        const std::string k = BiomeStyle::Of(biome).name;
        const std::string bg = "biome/" + k + "/background";
        ArtBook::Register(bg, [=] {
            return ArtBook::Paint(
                bg, static_cast<int>(kSectionWidth * G), static_cast<int>(std::lround(kSectionHeight * G)),
                [=](Painter& p) { PaintBackground(p, biome); }, G);
        });
        const std::string longRoad = "biome/" + k + "/road_long";
        ArtBook::Register(longRoad, [=] {
            return ArtBook::Paint(
                longRoad, static_cast<int>(kRoadWidth * U), static_cast<int>(std::lround(kSectionHeight * U)),
                [=](Painter& p) { PaintRoad(p, biome, true); }, U);
        });
        const std::string path = "biome/" + k + "/road";
        ArtBook::Register(path, [=] {
            return ArtBook::Paint(
                path, static_cast<int>(kPathWidth * U), static_cast<int>(std::lround(kPathHeight * U)),
                [=](Painter& p) { PaintRoad(p, biome, false); }, U);
        });
        for (int odd = 1; odd >= 0; --odd)
            for (int i = 0; i < kDecorations; ++i) {
                const std::string name = Format("biome/{0}/deco/{1}/{2}", k, odd ? "odd" : "even", i);
                const Deco& d = DecorationFor(biome, odd, i);
                ArtBook::Register(name, [=, &d] {
                    return ArtBook::Paint(
                        name, static_cast<int>(d.w * U), static_cast<int>(d.h * U),
                        [=](Painter& p) { PaintDecoration(p, biome, odd, i); }, U, TownArt::kStandPivot);
                });
            }
    }
    for (bool stream : {true, false}) {
        const char* name = stream ? "biome/bridge" : "biome/bridge_plain";
        ArtBook::Register(name, [=] {
            return ArtBook::Paint(
                name, static_cast<int>(kBridgeWidth * U), static_cast<int>(kBridgeHeight * U),
                [=](Painter& p) { PaintBridge(p, stream); }, U);
        });
    }
}

void BiomeArt::PaintBackground(Painter& p, ArtBiome biome) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    ArtRandom rng(Format("biome/{0}/background", s.name));
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    p.Clear(s.ground);
    for (int i = 0; i < 30; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(0, H)};
        if (i % 2)
            Blot(p, c, rng.Range(60, 130), s.groundLight, 0.4f);
        else
            Blot(p, c, rng.Range(60, 130), s.groundDark, 0.32f);
    }
    GroundDetail(p, biome, s, rng);
}

void BiomeArt::PaintRoad(Painter& p, ArtBiome biome, bool vertical) {
    PaintRoadBody(p, biome, vertical);
}

void BiomeArt::PaintDecoration(Painter& p, ArtBiome biome, bool odd, int index) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    const Deco& d = DecorationFor(biome, odd, index);
    BuildingParts k(p, s, ArtRandom::Hash(Format("deco/{0}/{1}/{2}", s.name, odd, index)));
    NatureParts n(k.b);
    const float W = d.w * U, H = d.h * U;
    d.paint(k, n, W / 2, H * (1 - TownArt::kStandPivot.y));
}

void BiomeArt::PaintBridge(Painter& p, bool stream) {
    const float W = kBridgeWidth * U, H = kBridgeHeight * U;
    Brush b(p, 3);
    // A stream running down the picture, fading out at both ends so it meets any ground.
    const float sx = W / 2, sw = W * 0.34f;
    for (int y = 0; stream && y < static_cast<int>(H); y += 2) {
        const float t = y / H;
        const float fade = std::min(1.0f, std::min(t, 1 - t) * 5.0f);
        const float wob = std::sin(t * 7.0f) * 6;
        p.FillRect({sx - sw / 2 - 8 + wob, static_cast<float>(y), sw + 16, 2},
                   Color::Rgb(0x8a6a44, 0.9f * fade));
        p.FillRect({sx - sw / 2 + wob, static_cast<float>(y), sw, 2}, Palette::WaterDeep.WithAlpha(fade));
        p.FillRect({sx - sw / 2 + 8 + wob, static_cast<float>(y), sw - 16, 2},
                   Palette::Water.WithAlpha(fade));
    }
    for (int i = 0; stream && i < 7; ++i) {
        const float y = H * (0.12f + i * 0.12f), wob = std::sin(y / H * 7.0f) * 6;
        p.Line({sx - sw * 0.25f + wob + (i % 2) * 12, y}, {sx + wob + (i % 2) * 12, y + 1}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
    }
    // The arched wooden bridge from the side.
    const float deckY = H * 0.46f, x0 = W * 0.04f, x1 = W * 0.96f;
    b.GroundShadow({W / 2, deckY + 40}, {W * 0.42f, 12}, 0.25f);
    std::vector<Vec2> arch{{x0, deckY + 20}};
    outline::CurveTo(arch, {W / 2, deckY - 44}, {x1, deckY + 20}, 20);
    std::vector<Vec2> under(arch.rbegin(), arch.rend());
    std::vector<Vec2> body = arch;
    for (const Vec2& v : under) body.push_back({v.x, v.y + 22});
    b.Shape(body, Palette::Wood);
    StrokePath(p, outline::Moved(arch, {0, 4}), 3, Palette::WoodLight);
    for (size_t i = 2; i + 2 < arch.size(); i += 2)
        p.Line(arch[i], {arch[i].x, arch[i].y + 20}, 2, Palette::WoodDark);
    // Posts and rails.
    for (size_t i = 0; i < arch.size(); i += 4)
        b.Box({arch[i].x - 4, arch[i].y - 34, 8, 36}, Palette::WoodDark, 2);
    StrokePath(p, outline::Moved(arch, {0, -32}), 7, Palette::Ink);
    StrokePath(p, outline::Moved(arch, {0, -32}), 4, Palette::Wood);
    StrokePath(p, outline::Moved(arch, {0, -16}), 4, Palette::WoodDark);
    for (float x : {x0 + 4, x1 - 4}) b.Box({x - 6, deckY - 20, 12, 44}, Palette::WoodDark, 3);
}

}  // namespace town::art
