// The ground of a town section: BiomeArt::PaintBackground, a mottled field with each biome's
// own small detail (grass tufts, snow drifts, sand ripples, water...).
#include <cmath>

#include "platform/engine/format.h"
#include "town/art/art_random.h"
#include "town/art/biome_art.h"
#include "town/art/biome_figures.h"
#include "town/art/nature_parts.h"

namespace town::art {

using brindle::Format;

namespace {

using figures::PetalAt;
using figures::Sprinkle;

// A soft blot of colour, brightest at its centre, for the large-scale mottling of the ground.
void Blot(Painter& p, Vec2 c, float r, Color col, float alpha) {
    // The outer colour is the same one at zero alpha, so a blot fades into the field without a rim
    // or a change of hue.
    p.RadialGradient(c, r, col.WithAlpha(alpha), col.WithAlpha(0));
}

// A soft-edged ellipse built from a few layers (RadialGradient is round only).
void SoftOval(Painter& p, Vec2 c, Vec2 radii, Color col, float alpha) {
    // The layers shrink to 1, 0.78 and 0.56 of the radii and pile up toward the middle. With alpha
    // 0.5 a layer has 0.19, so the rim shows 0.19 while the centre, covered three times, reaches
    // about 0.47, close to what was asked for.
    for (int i = 0; i < 3; ++i) {
        const float k = 1.0f - i * 0.22f;
        p.FillEllipse(c, {radii.x * k, radii.y * k}, col.WithAlpha(alpha * 0.38f));
    }
}

// Goes on drawing from the generator PaintBackground has already used for the mottling, so adding
// or removing a draw here shifts the marks that come after it. Within a biome the loops run from
// bottom to top: later marks cover earlier ones.
void GroundDetail(Painter& p, ArtBiome biome, const BiomeStyle& s, ArtRandom& rng) {
    // The size sets where marks may fall but not how many there are. The loop counts are fixed, so
    // a larger target gets a sparser ground.
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    // A line width of 0 keeps the brush from adding ink outlines, which would be too heavy for
    // marks a few pixels across.
    Brush b(p, 0);
    NatureParts n(b);
    // The braces fix the order of the two draws, x before y. Points may land right at the border,
    // where a mark is cut by the edge of the texture.
    auto any = [&] { return Vec2{rng.Range(0, W), rng.Range(0, H)}; };
    switch (biome) {
        case ArtBiome::Forest: {
            for (int i = 0; i < 700; ++i)
                n.GrassTuft(any(), rng.Range(4, 8),
                            rng.Chance(0.6f) ? s.groundDark : Brush::Lit(s.ground, 0.25f));
            // Three small circles thrown within 5 pixels of one point read as a single clump of
            // leaves.
            for (int i = 0; i < 60; ++i) {
                const Vec2 c = any();
                for (int k = 0; k < 3; ++k)
                    p.FillCircle({c.x + rng.Range(-5, 5), c.y + rng.Range(-4, 4)}, 3.2f,
                                 Brush::Dim(s.ground, 0.12f));
            }
            // The count passed to Index below has to match the length of this list.
            static const Color kPetals[] = {Color::White(), Color::Rgb(0xffe066), Color::Rgb(0xff9ec4)};
            for (int i = 0; i < 160; ++i) n.Flower(any(), rng.Range(2.4f, 3.4f), kPetals[rng.Index(3)]);
            // Pebbles: the shadow goes down first, shifted right and down, so a thin dark edge is
            // left at the lower right, in keeping with light from the upper left.
            for (int i = 0; i < 50; ++i) {
                const Vec2 c = any();
                p.FillEllipse({c.x + 1, c.y + 1.5f}, {4, 2.6f}, Color(0, 0, 0, 0.15f));
                p.FillEllipse(c, {3.6f, 2.4f}, Color::Rgb(0xc9c4b8));
            }
            break;
        }
        case ArtBiome::Winter: {
            // Drifts: the white oval lies 6 pixels left and 5 up from the dark one, so the shade
            // still shows along the lower right.
            for (int i = 0; i < 50; ++i) {
                const Vec2 c = any();
                SoftOval(p, c, {rng.Range(40, 110), rng.Range(10, 22)}, s.groundDark, 0.5f);
                SoftOval(p, {c.x - 6, c.y - 5}, {rng.Range(30, 80), rng.Range(7, 14)}, Color::White(), 0.6f);
            }
            // A few soft snow mounds, lit on top, with a blue shadow to the bottom-right.
            for (int i = 0; i < 26; ++i) {
                // With r = 10 the body is 13 by 5 in radii, the shadow 15 by 5.5 and moved by (3,
                // 3.5), and the bright cap 7 by 2.5 and moved by (-3, -1.5).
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
                // Not const, because the point walks along the trail: eight prints 9 pixels apart,
                // all in the one direction drawn for this trail.
                Vec2 c = any();
                const float dir = rng.Range(0, 2 * kPi);
                for (int k = 0; k < 8; ++k) {
                    // The offset is at right angles to the walk and changes sign with k, putting
                    // left and right feet 4 pixels off the middle line. For dir = 0 the prints
                    // fall at y - 4, y + 4, y - 4 and so on.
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
                // The control point is not on the curve: the middle of the ripple rises by half of
                // `bend`, so a bend of 10 lifts it 5 pixels.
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
                // The first curve humps up and ends at c; the second starts from that last point
                // and dips, giving one S-shaped wave. Control points 4 pixels off the line move
                // the curve by 2.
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
            // Angles up to half a turn are enough, since a stroke turned by 180 degrees looks the
            // same.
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
            // Flat stepping stones, built from a shadow, a body and a paler patch toward the upper
            // left; the order matters because each layer partly hides the one before.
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

}  // namespace

// The field is cleared first, since the blots are translucent and need the base colour under them,
// and the fine detail goes on last so that the mottling does not veil it. The generator is keyed
// by the biome's name, so a renamed style would get a different scatter.
void BiomeArt::PaintBackground(Painter& p, ArtBiome biome) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    ArtRandom rng(Format("biome/{0}/background", s.name));
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    p.Clear(s.ground);
    // Odd turns lighten and even ones darken, 15 blots of either kind, so the field as a whole
    // stays near its base colour.
    for (int i = 0; i < 30; ++i) {
        const Vec2 c{rng.Range(0, W), rng.Range(0, H)};
        if (i % 2)
            Blot(p, c, rng.Range(60, 130), s.groundLight, 0.4f);
        else
            Blot(p, c, rng.Range(60, 130), s.groundDark, 0.32f);
    }
    GroundDetail(p, biome, s, rng);
}

}  // namespace town::art
