/*
 * Paints the pictures of the lawn game in code and files them in ArtBook under "mowing/..." names.
 * Register pairs a name, a canvas size and a pixel density with one of the painters below, and
 * ArtBook::Paint later gives that painter a canvas to fill. The painters keep no state between
 * calls: a picture depends on its arguments and, for tall grass and meadow, on a random sequence
 * seeded with its name. Sizes are canvas pixels with y pointing down, and later strokes cover
 * earlier ones, so the order of calls is the order of depth. Names spells the same names out again
 * and has to be kept in step with Register.
 */
#include "town/art/mowing_art.h"

#include <cmath>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/art_random.h"
#include "town/art/brush.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// One lawn cell is 0.78 world units: 200 pixels at the town's world resolution. Grass and
// mowed tiles are painted a few pixels wider so neighbours overlap and no seam shows between.
constexpr int kTile = 200, kGroundTile = 208;
// Fences, stones, beds and bushes are laid out on T, with the middle of the cell at T / 2 = 100;
// tall and mowed grass fill G, which is 8 pixels more.
constexpr float T = static_cast<float>(kTile), G = static_cast<float>(kGroundTile);
constexpr int kMeadowPixels = 392;  // a little over the 3 units they are laid apart

constexpr Color kTallGrass = Color::Rgb(0x5aa843);
constexpr Color kTallDark = Color::Rgb(0x468f35);
constexpr Color kTallLight = Color::Rgb(0x78c258);
// The two mowed shades are the stripe colours both of the tiles and of the preview, so changing
// them here keeps the two alike.
constexpr Color kMowedLight = Color::Rgb(0xb4e386);
constexpr Color kMowedDark = Color::Rgb(0x92cc66);
constexpr Color kMeadow = Color::Rgb(0x78b955);
constexpr Color kFence = Color::Rgb(0xfaf6ee);
// Serves twice: as it is for the shaded side of a rail, and through Brush::Ink for the outline
// around it.
constexpr Color kFenceShade = Color::Rgb(0xd9d0c2);

// Seeding with the picture's name gives each variant its own scatter of blades. The draws come
// from one sequence, so adding or removing a draw shifts everything painted after it.
void TallGrass(Painter& p, const std::string& name) {
    Brush b(p, 3);
    ArtRandom rng(name);
    p.FillRect({0, 0, G, G}, kTallGrass);
    // Blades all over, kept off the edges so neighbouring tiles meet on the plain base colour.
    for (int i = 0; i < 46; ++i) {
        // The margins leave room for the longest blades. At the left, 16 - 6 - 7 puts a tip at x =
        // 3, and the 4 pixel stroke reaches x = 1; at the right, 192 + 6 + 7 + 2 = 207 stays
        // within 208. At the top, 30 - 28 leaves the tip at y = 2.
        const Vec2 base{rng.Range(16, G - 16), rng.Range(30, G - 8)};
        const float h = rng.Range(16, 28);
        const Color c = i % 3 == 0 ? kTallLight : kTallDark;
        const float lean = rng.Range(-7, 7);
        p.Line(base, {base.x - 6 + lean, base.y - h * 0.8f}, 4, c);
        p.Line(base, {base.x + lean * 0.4f, base.y - h}, 4, c);
        p.Line(base, {base.x + 6 + lean, base.y - h * 0.75f}, 4, c);
    }
    for (int i = 0; i < 10; ++i)
        p.FillCircle({rng.Range(14, G - 14), rng.Range(14, G - 14)}, 2.5f, Brush::Lit(kTallLight, 0.25f));
}

void Mowed(Painter& p, bool vertical, bool light) {
    const Color base = light ? kMowedLight : kMowedDark;
    p.FillRect({0, 0, G, G}, base);
    // Fine streaks along the mower's lane.
    for (int i = 0; i < 16; ++i) {
        // The sixteen streaks start at 6, 19, 32 and so on to 201, and the last one ends at 204,
        // inside the 208 pixel tile. They run the full length the other way, so they carry on into
        // the next tile of the same lane.
        const float at = 6 + i * 13.0f;
        const Color c =
            i % 2 ? Brush::Lit(base, 0.12f).WithAlpha(0.5f) : Brush::Dim(base, 0.06f).WithAlpha(0.45f);
        if (vertical)
            p.FillRect({at, 0, 3, G}, c);
        else
            p.FillRect({0, at, G, 3}, c);
    }
}

// Sized by kMeadowPixels rather than by G, and registered at the ground density instead of the
// world one. Tufts and flowers stay at least 16 pixels from the edges, so only the plain base
// colour meets the next tile.
void Meadow(Painter& p, const std::string& name) {
    Brush b(p, 3);
    NatureParts n(b);
    ArtRandom rng(name);
    const float S = static_cast<float>(kMeadowPixels);
    p.FillRect({0, 0, S, S}, kMeadow);
    for (int i = 0; i < 26; ++i)
        n.GrassTuft({rng.Range(24, S - 24), rng.Range(30, S - 16)}, rng.Range(9, 14), Color::Rgb(0x5f9f43));
    for (int i = 0; i < 7; ++i) {
        const Vec2 c{rng.Range(24, S - 24), rng.Range(24, S - 24)};
        n.Flower(c, 5, i % 2 ? Color::Rgb(0xffffff) : Color::Rgb(0xffd54a));
    }
}

// A white fence: a post in the middle of its cell and rails out to each neighbour that is a
// fence too. A run along a row shows its two rails from the front; a run along a column shows
// the top of its rail.
void Fence(Painter& p, int mask) {
    Brush b(p, 3);
    const float c = T / 2;
    const bool up = mask & 1, right = mask & 2, down = mask & 4, left = mask & 8;
    const bool across = left || right || mask == 0;
    if (up || down) {
        const float y0 = up ? 0 : c, y1 = down ? T : c;
        b.GroundShadow({c + 6, (y0 + y1) / 2 + 8}, {14, (y1 - y0) / 2 + 6}, 0.2f);
        // The outline is a wider rectangle behind the rail, showing 3 pixels on each side but
        // nothing at the ends. An outlined box would draw a dark line across the rail at every
        // cell border.
        p.FillRect({c - 9, y0, 18, y1 - y0}, Brush::Ink(kFenceShade));
        p.FillRect({c - 6, y0, 12, y1 - y0}, kFence);
        p.FillRect({c + 1, y0, 5, y1 - y0}, kFenceShade);
    }
    if (across) {
        // A rail ends at the cell's edge where there is a neighbour and at the post, c, where
        // there is none. The lone piece spans c - 70 to c + 70, that is 30 to 170.
        const float x0 = left || mask == 0 ? (mask == 0 ? c - 70 : 0) : c;
        const float x1 = right || mask == 0 ? (mask == 0 ? c + 70 : T) : c;
        b.GroundShadow({(x0 + x1) / 2 + 6, c + 30}, {(x1 - x0) / 2 + 4, 10}, 0.22f);
        for (float y : {c - 34, c - 6}) {
            p.FillRect({x0, y - 2, x1 - x0, 16}, Brush::Ink(kFenceShade));
            p.FillRect({x0, y, x1 - x0, 12}, kFence);
            p.FillRect({x0, y + 8, x1 - x0, 4}, kFenceShade);
        }
        // Pickets between the posts.
        for (float x = x0 + 25; x < x1 - 10; x += 50) {
            if (std::fabs(x - c) < 20) continue;
            b.Box({x - 7, c - 52, 14, 70}, kFence, 3);
        }
    }
    // The post.
    b.GroundShadow({c + 6, c + 24}, {22, 8}, 0.3f);
    b.LitBox({c - 14, c - 60, 28, 82}, kFence, 5);
    b.Shape({{c - 14, c - 58}, {c, c - 74}, {c + 14, c - 58}}, kFence);
}

void Stone(Painter& p, int variant) {
    Brush b(p, 3);
    NatureParts n(b);
    const float c = T / 2;
    switch (variant) {
        case 0:
            n.Rocks({c, c + 56}, 170, Palette::Stone, false);
            break;
        case 1: {
            b.GroundShadow({c + 8, c + 52}, {78, 20}, 0.3f);
            b.BallOval({c, c + 6}, {76, 58}, Brush::Dim(Palette::Stone, 0.04f));
            b.BallOval({c + 34, c + 36}, {28, 20}, Brush::Lit(Palette::Stone, 0.06f));
            // Moss on its top.
            p.FillEllipse({c - 22, c - 34}, {26, 10}, Color::Rgb(0x7cb85a, 0.85f));
            break;
        }
        default:
            // The farther pile comes first, so the nearer one, lower on the canvas, overlaps it.
            n.Rocks({c - 12, c + 30}, 120, Brush::Dim(Palette::Stone, 0.08f), false);
            n.Rocks({c + 30, c + 66}, 90, Palette::Stone, false);
            break;
    }
}

void FlowerBed(Painter& p, int variant) {
    Brush b(p, 3);
    NatureParts n(b);
    const float c = T / 2;
    // The seed, 40 to 42, places the flowers and also shifts the order of the petal colours. Only
    // variant 1 has the hedge border; the others have stone.
    n.FlowerBed({c, c + 8}, {82, 66}, 40 + variant, variant == 1);
}

void Bush(Painter& p, int variant) {
    Brush b(p, 3);
    NatureParts n(b);
    const float c = T / 2;
    n.Bush({c, c + 62}, 62, variant == 0 ? Palette::GrassDark : Palette::Leaf);
    // The berry offsets are measured from the bush's base, not its centre, and lie within the
    // three balls that NatureParts::Bush draws for a radius of 62. A new radius needs new offsets.
    if (variant == 1)
        for (Vec2 d : {Vec2{-30, -50}, Vec2{18, -78}, Vec2{36, -34}, Vec2{-6, -30}})
            b.Disc({c + d.x, c + 62 + d.y}, 6, Palette::UiRed);
}

// The mower from above, facing up: a red deck on four wheels, the engine on top and the handle
// behind. `at` is the deck's centre, `k` a scale.
void MowerShape(Painter& p, Vec2 at, float k) {
    Brush b(p, 3 * k);
    // Lets the parts be written in unscaled pixels from the deck's centre. It scales only the
    // rectangle, so corner radii, rods and discs have to be multiplied by k at each call.
    auto R = [&](float x, float y, float w, float h) {
        return Rect{at.x + x * k, at.y + y * k, w * k, h * k};
    };
    b.GroundShadow({at.x + 6 * k, at.y + 10 * k}, {70 * k, 74 * k}, 0.3f);
    // The handle, behind the deck.
    const Color metal = Color::Rgb(0x9aa3ad);
    b.Rod({at.x - 34 * k, at.y + 40 * k}, {at.x - 34 * k, at.y + 92 * k}, 7 * k, metal);
    b.Rod({at.x + 34 * k, at.y + 40 * k}, {at.x + 34 * k, at.y + 92 * k}, 7 * k, metal);
    b.Box(R(-44, 86, 88, 14), Color::Rgb(0x2f3136), 6 * k);
    // Wheels at the corners.
    const Color tyre = Color::Rgb(0x2f3136);
    // The wheels reach from 44 to 62 on either side while the deck ends at 50, so the deck,
    // painted afterwards, covers their inner 6 pixels and leaves 12 showing.
    for (float x : {-62.0f, 44.0f})
        for (float y : {-56.0f, 22.0f}) b.Box(R(x, y, 18, 36), tyre, 5 * k);
    // The deck.
    b.LitBox(R(-50, -66, 100, 122), Palette::UiRed, 26 * k);
    b.Box(R(-50, -66, 100, 18), Palette::RoofRedDark, 12 * k);
    // The engine and its cap.
    b.Ball({at.x, at.y - 4 * k}, 30 * k, Color::Rgb(0x4a4f58));
    b.Disc({at.x, at.y - 4 * k}, 16 * k, Color::Rgb(0x6a717c));
    b.Disc({at.x + 14 * k, at.y + 22 * k}, 7 * k, Palette::Sun);
}

void Mower(Painter& p) {
    // The centre is set so that the whole shape fits the 180 by 200 canvas: the deck starts at 84
    // - 66 = 18 and the handle ends at 84 + 100 = 184.
    MowerShape(p, {90, 84}, 1.0f);
}

void Clipping(Painter& p) {
    p.Line({6, 26}, {22, 6}, 6, kTallLight);
    p.Line({8, 24}, {20, 8}, 2, Brush::Lit(kTallLight, 0.2f));
}

// The offer's picture: a fenced lawn half mowed in stripes, the mower on its way.
void Preview(Painter& p) {
    Brush b(p, 4);
    NatureParts n(b);
    const float W = 560, H = 420;
    b.Box({8, 8, W - 16, H - 16}, kMeadow, 36);
    const Rect lawn{50, 50, W - 100, H - 110};
    p.FillRoundedRect(lawn, 10, kTallGrass);
    // The lawn is 460 wide, so a stripe is 57.5. Five of the eight are mowed, and the tall grass
    // painted beneath shows from x = 337.5 on.
    const float stripe = lawn.w / 8;
    for (int i = 0; i < 5; ++i)
        p.FillRect({lawn.x + i * stripe, lawn.y, stripe, lawn.h}, i % 2 ? kMowedDark : kMowedLight);
    ArtRandom rng("mowing/preview");
    for (int i = 0; i < 40; ++i) {
        // Blades are kept 8 pixels inside the unmowed part, so that none of them leans over the
        // last mowed stripe.
        const Vec2 at{rng.Range(lawn.x + 5 * stripe + 8, lawn.xMax() - 8),
                      rng.Range(lawn.y + 20, lawn.yMax() - 6)};
        p.Line(at, {at.x - 4, at.y - 14}, 3, i % 3 ? kTallDark : kTallLight);
        p.Line(at, {at.x + 4, at.y - 16}, 3, i % 3 ? kTallDark : kTallLight);
    }
    // The fence around it.
    for (float y : {lawn.y - 8, lawn.yMax() - 8}) {
        p.FillRect({lawn.x - 12, y - 2, lawn.w + 24, 14}, Brush::Ink(kFenceShade));
        p.FillRect({lawn.x - 12, y, lawn.w + 24, 10}, kFence);
    }
    for (float x : {lawn.x - 8, lawn.xMax() - 4}) {
        p.FillRect({x - 8, lawn.y, 16, lawn.h}, Brush::Ink(kFenceShade));
        p.FillRect({x - 5, lawn.y, 10, lawn.h}, kFence);
    }
    // Steps of a quarter of the lawn's width give five posts in each row, at x = 42, 157, 272, 387
    // and 502.
    for (float x = lawn.x - 8; x <= lawn.xMax(); x += lawn.w / 4) {
        b.LitBox({x - 9, lawn.y - 30, 18, 34}, kFence, 4);
        b.LitBox({x - 9, lawn.yMax() - 30, 18, 34}, kFence, 4);
    }
    n.Rocks({lawn.xMax() - 50, lawn.y + 70}, 70, Palette::Stone, false);
    n.FlowerBed({lawn.xMax() - 70, lawn.yMax() - 52}, {44, 30}, 5, false);
    // At scale 0.8 the deck is 40 pixels wide on each side of its centre, so setting the centre 40
    // back puts the deck's right edge exactly on the border between mowed and tall grass.
    MowerShape(p, {lawn.x + 5 * stripe - 40, lawn.y + lawn.h * 0.45f}, 0.8f);
}

// The callback holds its own copies of the name and the painter, so it does not depend on the
// caller's loop variables still being there when ArtBook runs it.
void RegisterPicture(const std::string& name, int w, int h, float ppu, std::function<void(Painter&)> paint) {
    ArtBook::Register(name, [name, w, h, ppu, paint] { return ArtBook::Paint(name, w, h, paint, ppu); });
}

}  // namespace

// The names are the keys the pictures are looked up by, and those with a number run from 0 to the
// count in the header. Raising a count also needs a look at the painter: Stone sends each variant
// from 2 up to the same default branch, and Bush has berries only for variant 1.
void MowingArt::Register() {
    const float U = TownArt::kWorldPpu;
    for (int v = 0; v < kGrassVariants; ++v) {
        const std::string name = Format("mowing/grass/{0}", v);
        RegisterPicture(name, kGroundTile, kGroundTile, U, [name](Painter& p) { TallGrass(p, name); });
    }
    for (bool vertical : {false, true})
        for (bool light : {true, false})
            RegisterPicture(Format("mowing/mowed/{0}/{1}", vertical ? "v" : "h", light ? "light" : "dark"),
                            kGroundTile, kGroundTile, U,
                            [vertical, light](Painter& p) { Mowed(p, vertical, light); });
    for (int mask = 0; mask < kFenceMasks; ++mask)
        RegisterPicture(Format("mowing/fence/{0}", mask), kTile, kTile, U,
                        [mask](Painter& p) { Fence(p, mask); });
    for (int v = 0; v < kStoneVariants; ++v)
        RegisterPicture(Format("mowing/stone/{0}", v), kTile, kTile, U, [v](Painter& p) { Stone(p, v); });
    for (int v = 0; v < kFlowerVariants; ++v)
        RegisterPicture(Format("mowing/flowers/{0}", v), kTile, kTile, U,
                        [v](Painter& p) { FlowerBed(p, v); });
    for (int v = 0; v < kBushVariants; ++v)
        RegisterPicture(Format("mowing/bush/{0}", v), kTile, kTile, U, [v](Painter& p) { Bush(p, v); });
    for (int v = 0; v < kMeadowVariants; ++v) {
        const std::string name = Format("mowing/meadow/{0}", v);
        RegisterPicture(name, kMeadowPixels, kMeadowPixels, TownArt::kGroundPpu,
                        [name](Painter& p) { Meadow(p, name); });
    }
    RegisterPicture("mowing/mower", 180, 200, U, Mower);
    RegisterPicture("mowing/clipping", 28, 32, U, Clipping);
    RegisterPicture("mowing/preview", 560, 420, TownArt::kUiPpu, Preview);
}

// Gives 38 names with the present counts: 4 grass, 4 mowed, 16 fences, 3 stones, 3 flower beds, 2
// bushes, 3 meadows and 3 single pictures. The strings are built here separately, so a picture
// added to Register is missing from this list until it is added here too.
std::vector<std::string> MowingArt::Names() {
    std::vector<std::string> names;
    for (int v = 0; v < kGrassVariants; ++v) names.push_back(Format("mowing/grass/{0}", v));
    for (const char* dir : {"h", "v"})
        for (const char* shade : {"light", "dark"})
            names.push_back(Format("mowing/mowed/{0}/{1}", dir, shade));
    for (int mask = 0; mask < kFenceMasks; ++mask) names.push_back(Format("mowing/fence/{0}", mask));
    for (int v = 0; v < kStoneVariants; ++v) names.push_back(Format("mowing/stone/{0}", v));
    for (int v = 0; v < kFlowerVariants; ++v) names.push_back(Format("mowing/flowers/{0}", v));
    for (int v = 0; v < kBushVariants; ++v) names.push_back(Format("mowing/bush/{0}", v));
    for (int v = 0; v < kMeadowVariants; ++v) names.push_back(Format("mowing/meadow/{0}", v));
    for (const char* n : {"mowing/mower", "mowing/clipping", "mowing/preview"}) names.push_back(n);
    return names;
}

}  // namespace town::art
