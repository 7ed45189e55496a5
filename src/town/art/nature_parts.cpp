/*
 * Draws plants, rocks, water and garden furniture as stacks of simple shapes on the painter behind
 * the brush. NatureParts only refers to a Brush owned by the caller, which has to outlive it; the
 * methods are const because they change the canvas and not the object. Outlined shapes go through
 * the brush, while highlights, snow and water go straight to b.p and get no ink line. Most methods
 * start with the ground shadow and then work from back to front, so moving a call changes what
 * covers what. FlowerBed builds on Flower and Pool on Ripples, and those two take a seed to place
 * their random details.
 */
#include "town/art/nature_parts.h"

#include <cmath>

#include "platform/render/palette.h"

namespace town::art {

void NatureParts::RoundTree(Vec2 base, float height, Color leaf, Color fruit) const {
    Painter& p = b.p;
    const float r = height * 0.3f;
    b.GroundShadow({base.x + r * 0.2f, base.y}, {r * 1.05f, r * 0.28f}, 0.3f);
    // The trunk is 9 percent of the height but never thinner than 6 pixels, a floor that takes
    // over for trees under about 67 pixels.
    const float tw = std::max(6.0f, height * 0.09f);
    b.Shape({{base.x - tw * 0.7f, base.y},
             {base.x - tw * 0.45f, base.y - height * 0.45f},
             {base.x + tw * 0.45f, base.y - height * 0.45f},
             {base.x + tw * 0.7f, base.y}},
            Palette::WoodDark);
    p.FillRect({base.x - tw * 0.35f, base.y - height * 0.42f, tw * 0.25f, height * 0.38f},
               Brush::Lit(Palette::WoodDark, 0.2f));
    // For a height of 100, r is 30 and the crown's centre lies 62.5 above the base. The lower
    // balls reach down to about 31, so they hide the top of the trunk, which ends at 45.
    const Vec2 c{base.x, base.y - height + r * 1.25f};
    b.Ball({c.x - r * 0.62f, c.y + r * 0.32f}, r * 0.72f, Brush::Dim(leaf, 0.06f));
    b.Ball({c.x + r * 0.62f, c.y + r * 0.36f}, r * 0.7f, Brush::Dim(leaf, 0.1f));
    b.Ball({c.x, c.y - r * 0.1f}, r * 0.92f, leaf);
    // The default fruit colour is fully transparent and means a tree without fruit. The spots are
    // in units of the crown radius and scale with the tree, but the fruit itself stays at least 3
    // pixels in radius.
    if (fruit.a > 0) {
        const Vec2 spots[] = {
            {-0.45f, -0.1f}, {0.35f, 0.05f}, {-0.05f, 0.45f}, {0.55f, 0.55f}, {-0.6f, 0.6f}};
        for (const Vec2& s : spots) b.Disc({c.x + s.x * r, c.y + s.y * r}, std::max(3.0f, r * 0.1f), fruit);
    }
}

// The tiers are painted from the bottom up, each overlapping the one below. With a height of 100
// they stand at 14, 23 and 32 above the base and peak at 56, 65 and 74, so the drawn tree is about
// three quarters of `height`.
void NatureParts::Pine(Vec2 base, float height, Color leaf, bool snowy) const {
    Painter& p = b.p;
    const float w = height * 0.52f;
    b.GroundShadow({base.x + w * 0.1f, base.y}, {w * 0.55f, w * 0.14f}, 0.3f);
    b.Box({base.x - height * 0.04f, base.y - height * 0.2f, height * 0.08f, height * 0.2f}, Palette::WoodDark,
          2);
    const int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        const float t = static_cast<float>(i) / tiers;
        const float y1 = base.y - height * (0.14f + t * 0.27f);
        const float y0 = y1 - height * 0.42f;
        const float hw = w * (0.5f - t * 0.13f);
        std::vector<Vec2> tri{{base.x - hw, y1}, {base.x, y0}, {base.x + hw, y1}};
        b.Shape(tri, leaf);
        // Darkens the right half of the tier, which gives a flat triangle a lit and a shaded side.
        // It has to follow the full shape and come before the snow.
        p.FillPolygon({{base.x, y0}, {base.x + hw, y1}, {base.x, y1}}, Brush::Dim(leaf, 0.15f));
        if (snowy) {
            // Halfway down, the tier is 0.5 hw wide on each side and the cap only 0.45, so the
            // snow stays within the slope. The two curves bend down to 0.62 and come back to 0.48
            // in the middle, which gives the lower edge two hanging lobes.
            std::vector<Vec2> snow{{base.x - hw * 0.45f, y0 + (y1 - y0) * 0.5f},
                                   {base.x, y0 - 2},
                                   {base.x + hw * 0.45f, y0 + (y1 - y0) * 0.5f}};
            outline::CurveTo(snow, {base.x + hw * 0.2f, y0 + (y1 - y0) * 0.62f},
                             {base.x, y0 + (y1 - y0) * 0.48f}, 5);
            outline::CurveTo(snow, {base.x - hw * 0.2f, y0 + (y1 - y0) * 0.62f},
                             {base.x - hw * 0.45f, y0 + (y1 - y0) * 0.5f}, 5);
            p.FillPolygon(snow, Color::Rgb(0xfbfdff));
            p.FillEllipse({base.x - hw * 0.7f, y1 - 3}, {hw * 0.3f, 4}, Color::Rgb(0xfbfdff));
            p.FillEllipse({base.x + hw * 0.65f, y1 - 2}, {hw * 0.28f, 3.5f}, Color::Rgb(0xe3eef8));
        }
    }
}

// `r` is a unit and not the radius of the whole bush: the balls together span about 2.4 r across
// and rise 1.65 r above the base.
void NatureParts::Bush(Vec2 base, float r, Color c) const {
    b.GroundShadow({base.x, base.y}, {r * 1.1f, r * 0.3f}, 0.25f);
    b.Ball({base.x - r * 0.55f, base.y - r * 0.55f}, r * 0.7f, c);
    b.Ball({base.x + r * 0.5f, base.y - r * 0.5f}, r * 0.66f, Brush::Dim(c, 0.05f));
    b.Ball({base.x, base.y - r * 0.85f}, r * 0.8f, c);
}

// `size` is close to the full width. For 100 the rocks span about 102 pixels, rise 48 above the
// base and sink 4 below it, so they seem to sit in the ground. Snow goes on the two larger stones
// only.
void NatureParts::Rocks(Vec2 base, float size, Color stone, bool snowy) const {
    b.GroundShadow({base.x, base.y}, {size * 0.6f, size * 0.14f}, 0.3f);
    b.BallOval({base.x - size * 0.2f, base.y - size * 0.22f}, {size * 0.34f, size * 0.26f}, stone);
    b.BallOval({base.x + size * 0.24f, base.y - size * 0.14f}, {size * 0.24f, size * 0.17f},
               Brush::Dim(stone, 0.06f));
    b.BallOval({base.x + size * 0.02f, base.y - size * 0.08f}, {size * 0.18f, size * 0.12f},
               Brush::Lit(stone, 0.08f));
    if (snowy) {
        b.p.FillEllipse({base.x - size * 0.24f, base.y - size * 0.42f}, {size * 0.22f, size * 0.08f},
                        Color::White());
        b.p.FillEllipse({base.x + size * 0.24f, base.y - size * 0.28f}, {size * 0.14f, size * 0.05f},
                        Color::White());
    }
}

void NatureParts::Flower(Vec2 c, float r, Color petals) const {
    for (int i = 0; i < 5; ++i) {
        // Starts at minus a quarter turn, which points up because y grows downwards, and goes on
        // in steps of 72 degrees. The petals do not quite meet in the middle; the yellow disc
        // painted last closes the gap.
        const float a = i * 2 * kPi / 5 - kPi / 2;
        b.p.FillCircle({c.x + std::cos(a) * r * 0.55f, c.y + std::sin(a) * r * 0.55f}, r * 0.5f, petals);
    }
    b.p.FillCircle(c, r * 0.38f, Palette::Sun);
}

// `seed` must not be negative, because (i + seed) % 6 picks the petal colour and would give a
// negative index. Both radii have to be well over 6, the width taken off for the border.
void NatureParts::FlowerBed(Vec2 c, Vec2 radii, int seed, bool hedge) const {
    Painter& p = b.p;
    ArtRandom rng(static_cast<uint64_t>(seed) * 977 + 13);
    b.GroundShadow(c, {radii.x * 1.05f, radii.y * 1.1f}, 0.22f);
    if (hedge) {
        b.Oval(c, radii, Palette::GrassDark);
        p.FillEllipse({c.x - radii.x * 0.05f, c.y - radii.y * 0.1f}, {radii.x * 0.95f, radii.y * 0.85f},
                      Brush::Lit(Palette::GrassDark, 0.15f));
    } else {
        b.Oval(c, radii, Palette::StoneDark);
    }
    const Vec2 in{radii.x - 6, radii.y - 6};
    p.FillEllipse(c, in, Color::Rgb(0x8a5a34));
    p.FillEllipse({c.x, c.y - 2}, {in.x - 2, in.y - 3}, Color::Rgb(0x9b6a40));
    static const Color kPetals[] = {Color::Rgb(0xf0506e), Color::Rgb(0xffd54a), Color::Rgb(0xffffff),
                                    Color::Rgb(0xf29c38), Color::Rgb(0xb07ae0), Color::Rgb(0xff8fb8)};
    // The number of flowers follows the size of the soil, so beds of different sizes look equally
    // full: radii of 82 and 66 leave 76 by 60 and give 65 flowers, radii of 44 and 30 give 13.
    const int n = static_cast<int>(in.x * in.y / 70);
    for (int i = 0; i < n; ++i) {
        // The square root spreads the flowers evenly over the area; a plain random distance would
        // put half of them in the inner quarter of the bed. The factor 0.85 holds their centres
        // back from the border.
        const float a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Range(0, 1)) * 0.85f;
        const Vec2 f{c.x + std::cos(a) * in.x * d, c.y + std::sin(a) * in.y * d};
        p.FillCircle({f.x, f.y + 2}, 4.5f, Palette::Leaf);
        Flower({f.x, f.y - 2}, 5.5f, kPetals[(i + seed) % 6]);
    }
}

void NatureParts::Bench(Vec2 base, float width) const {
    const Color wood = Palette::WoodLight;
    b.GroundShadow({base.x, base.y}, {width * 0.55f, 6}, 0.28f);
    for (float x : {base.x - width * 0.38f, base.x + width * 0.38f})
        b.Box({x - 3, base.y - width * 0.3f, 6, width * 0.3f}, Color::Rgb(0x4a4a52), 1);
    b.Box({base.x - width / 2, base.y - width * 0.52f, width, 8}, wood, 2);
    b.Box({base.x - width / 2, base.y - width * 0.4f, width, 8}, wood, 2);
    // The seat comes last and covers the tops of the legs. Slats and seat keep their thickness in
    // pixels at any width; only their length and height above the ground scale.
    b.Box({base.x - width / 2 - 2, base.y - width * 0.3f, width + 4, 9}, Brush::Lit(wood, 0.1f), 2);
}

// `height` is the length of the pole. The lantern and its roof have a fixed size and add 22 pixels
// on top, with the lantern reaching 2 pixels down over the pole's end.
void NatureParts::Lamp(Vec2 base, float height) const {
    Painter& p = b.p;
    b.GroundShadow(base, {10, 4}, 0.3f);
    b.Rod(base, {base.x, base.y - height}, 4, Color::Rgb(0x3f4452));
    // The glow fades to the same yellow at zero alpha, so its hue does not shift towards the rim.
    // It is painted before the lantern, which stays crisp in front of it.
    p.RadialGradient({base.x, base.y - height - 6}, height * 0.35f, Color::Rgb(0xfff3a0, 0.55f),
                     Color::Rgb(0xfff3a0, 0));
    b.Box({base.x - 7, base.y - height - 14, 14, 16}, Color::Rgb(0xfff0a0), 3);
    b.Shape({{base.x - 10, base.y - height - 13},
             {base.x, base.y - height - 22},
             {base.x + 10, base.y - height - 13}},
            Color::Rgb(0x3f4452));
}

void NatureParts::Pool(Vec2 c, Vec2 radii, bool fountain, int tiers) const {
    Painter& p = b.p;
    b.GroundShadow(c, {radii.x * 1.05f, radii.y * 1.15f}, 0.25f);
    b.Oval(c, radii, Palette::Stone);
    p.FillEllipse({c.x, c.y - 2}, {radii.x - 3, radii.y - 4}, Brush::Lit(Palette::Stone, 0.25f));
    const Vec2 water{radii.x - 10, radii.y - 9};
    p.FillEllipse({c.x, c.y + 1}, water, Palette::WaterDeep);
    p.FillEllipse({c.x - water.x * 0.05f, c.y + 3}, {water.x * 0.92f, water.y * 0.8f}, Palette::Water);
    // The seed is the pool's own width, so pools of equal width get the same pattern of ripples.
    Ripples({c.x, c.y + 2}, water, 5, static_cast<int>(radii.x));
    if (!fountain) return;
    float top = c.y;
    for (int t = 0; t < tiers; ++t) {
        // Each bowl is narrower than the one below: 0.3, 0.22 and 0.14 of the pool's radius. The
        // fifth would come out negative, so `tiers` has to stay at four or fewer, and small pools
        // allow fewer still because the water is inset by 4. With no tiers the jets rise straight
        // from the pool.
        const float w = radii.x * (0.3f - t * 0.08f);
        const float h = radii.y * 0.9f;
        b.Box({c.x - 6 + t, top - h, 12 - 2.0f * t, h}, Brush::Lit(Palette::Stone, 0.2f), 3);
        top -= h;
        b.Oval({c.x, top}, {w, w * 0.32f}, Palette::Stone);
        p.FillEllipse({c.x, top}, {w - 4, w * 0.32f - 3}, Palette::Water);
    }
    // Jets of water arching out of the top bowl.
    const Color jet = Color::Rgb(0xdff4ff, 0.9f);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> arc{{c.x, top - 4}};
        // The arc starts in the top bowl but lands at the height of the pool's centre, so the jets
        // grow longer as tiers are added.
        outline::CurveTo(arc, {c.x + side * radii.x * 0.35f, top - radii.y * 1.6f},
                         {c.x + side * radii.x * 0.55f, c.y - 2}, 12);
        StrokePath(p, arc, 4, jet);
    }
    p.Line({c.x, top - 2}, {c.x, top - radii.y * 1.3f}, 5, jet);
    p.FillCircle({c.x, top - radii.y * 1.35f}, 5, jet);
}

void NatureParts::Ripples(Vec2 c, Vec2 radii, int count, int seed) const {
    ArtRandom rng(static_cast<uint64_t>(seed) * 31 + 7);
    for (int i = 0; i < count; ++i) {
        // The limits keep the lines on the water. The farthest end lies at 0.6 + 0.22 = 0.82 of
        // the width and 0.5 of the height, and 0.82² + 0.5² is about 0.92, still under the 1 that
        // marks the ellipse's edge.
        const Vec2 at{c.x + rng.Range(-0.6f, 0.6f) * radii.x, c.y + rng.Range(-0.5f, 0.5f) * radii.y};
        const float w = radii.x * rng.Range(0.12f, 0.22f);
        b.p.Line({at.x - w, at.y}, {at.x + w, at.y}, 2.5f, Color::Rgb(0xe6f7ff, 0.8f));
    }
}

void NatureParts::GrassTuft(Vec2 base, float size, Color c) const {
    b.p.Line(base, {base.x - size * 0.5f, base.y - size}, size * 0.22f, c);
    b.p.Line(base, {base.x + size * 0.05f, base.y - size * 1.2f}, size * 0.22f, c);
    b.p.Line(base, {base.x + size * 0.55f, base.y - size * 0.9f}, size * 0.22f, c);
}

void NatureParts::Hedge(Rect r, Color leaf) const {
    b.LitBox(r, leaf, std::min(r.h * 0.45f, 12.0f));
    // Highlights of radius 6 every 14 pixels leave gaps of 2. The first starts 2 pixels inside the
    // hedge, and the loop's limit keeps the last from passing its right end.
    for (float x = r.x + 8; x < r.xMax() - 6; x += 14)
        b.p.FillCircle({x, r.y + 6}, 6, Brush::Lit(leaf, 0.15f));
}

}  // namespace town::art
