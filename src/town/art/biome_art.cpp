// BiomeArt's registry of the section pictures, and the decorations: each biome's six, as a table
// of canvas sizes and what stands on them. The ground is painted in biome_ground_art.cpp, the
// roads and the bridge in biome_road_art.cpp.
#include "town/art/biome_art.h"

#include <array>
#include <cmath>
#include <functional>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/art_random.h"
#include "town/art/biome_figures.h"
#include "town/art/building_parts.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// Pixels per world unit for the roads, the bridges and the decorations; the backgrounds use a
// scale of their own.
constexpr float U = TownArt::kWorldPpu;

// One decoration: its canvas size and the code that draws on it. Register takes the size from the
// same entry that PaintDecoration paints from, so the canvas and the drawing stay matched.
struct Deco {
    float w, h;  // canvas, world units
    // cx is the middle of the canvas and gy the line the figure stands on, both in pixels. y grows
    // downward, so parts above the ground are at gy minus something.
    std::function<void(const BuildingParts&, const NatureParts&, float cx, float gy)> paint;
};

// The six decorations of each kind, odd set first. Canvases in world units.
const Deco& DecorationFor(ArtBiome biome, bool odd, int index) {
    using namespace figures;
    using P = const BuildingParts&;
    using N = const NatureParts&;
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. Rows are picked by the numeric value of ArtBiome and must follow its order; in each
    // row, entries 0 to 2 are the odd set and 3 to 5 the even one.
    static const std::array<std::array<Deco, 6>, 6> kDecos{{
        {{{0.9f, 1.15f,
           [](P k, N n, float cx, float gy) {
               n.RoundTree({cx, gy}, U * 0.92f, Palette::Grass, Palette::UiRed);
           }},
          {0.8f, 1.15f,
           [](P k, N n, float cx, float gy) {
               n.Pine({cx - U * 0.12f, gy}, U * 0.95f, Palette::Leaf, false);
               // Painted second and 4 pixels lower, so this smaller tree overlaps the first and
               // seems to stand in front of it.
               n.Pine({cx + U * 0.16f, gy + 4}, U * 0.7f, Brush::Lit(Palette::Leaf, 0.1f), false);
           }},
          {0.8f, 0.7f,
           [](P k, N n, float cx, float gy) {
               k.Bush({cx, gy}, U * 0.22f, Palette::GrassDark);
               // The dots must follow the bush, or it would cover them. Their offsets are
               // fractions of U, with negative y going up from the ground, while the radius is not
               // scaled by U.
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
               // Here the larger tree is the one in front: it is painted later and stands 3 pixels
               // lower.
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
                   // The first bird is full size and the other two are 0.6 of it. Their x
                   // positions come out at -0.22, 0 and +0.22 U from the centre.
                   const float s = i == 0 ? 1.0f : 0.6f, x = cx - U * 0.22f + i * U * 0.22f;
                   // Painted before the body, which then covers most of it; the small shift right
                   // and down leaves an edge showing.
                   k.b.p.FillEllipse({x + 3, gy + 2}, {U * 0.12f * s, U * 0.03f * s},
                                     Color::Rgb(0x2f7fc1, 0.55f));
                   k.b.BallOval({x, gy - U * 0.06f * s}, {U * 0.12f * s, U * 0.07f * s}, Palette::Sun);
                   // The head is to the right of the body's middle and above it, so the bird faces
                   // right; the eye and beak lie further out on the same side.
                   k.b.Ball({x + U * 0.06f * s, gy - U * 0.16f * s}, U * 0.06f * s, Palette::Sun);
                   // The added half pixel keeps the smaller eyes visible: the radius is 2.7 at
                   // full size and 1.32 + 0.5 = 1.82 at 0.6.
                   k.b.p.FillCircle({x + U * 0.08f * s, gy - U * 0.175f * s}, 2.2f * s + 0.5f, Palette::Ink);
                   // The beak starts at 0.11, just inside the head's right edge at 0.06 + 0.06 =
                   // 0.12, and its tip at 0.16 sticks out (in units of U * s).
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
               // i - 1 runs through -1, 0 and 1, which spaces the hearts evenly about cx. The
               // middle one is larger, higher and of a different colour.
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
    // Index 2 of the even set reads entry 3 + 2 = 5. The index must stay within 0 to 2: a 3 in the
    // odd set would return the first even decoration, and in the even set it would run past the
    // row.
    return kDecos[static_cast<size_t>(biome)][static_cast<size_t>((odd ? 0 : 3) + index)];
}

}  // namespace

// Gives each picture a name and a callback that paints it when the ArtBook asks. Each biome gets a
// background, two roads and both sets of decorations, while the two bridges are shared by all
// biomes. The names are the lookup keys, so code that asks for a picture must spell them the same
// way.
void BiomeArt::Register() {
    // This scale both sizes the background's canvas and is handed to Paint, so changing it alters
    // the sharpness and not the size in the world.
    const float G = TownArt::kGroundPpu;
    for (ArtBiome biome : BiomeStyle::All()) {
        const std::string k = BiomeStyle::Of(biome).name;
        const std::string bg = "biome/" + k + "/background";
        // Captured by value because the name, the biome and the scale are locals that are gone by
        // the time the callback runs.
        ArtBook::Register(bg, [=] {
            return ArtBook::Paint(
                bg, static_cast<int>(kSectionWidth * G), static_cast<int>(std::lround(kSectionHeight * G)),
                [=](Painter& p) { PaintBackground(p, biome); }, G);
        });
        const std::string longRoad = "biome/" + k + "/road_long";
        // Uses the section's height like the background, so both cover the same height in the
        // world although their pixel scales differ.
        ArtBook::Register(longRoad, [=] {
            return ArtBook::Paint(
                longRoad, static_cast<int>(kRoadWidth * U), static_cast<int>(std::lround(kSectionHeight * U)),
                [=](Painter& p) { PaintRoad(p, biome, true); }, U);
        });
        const std::string path = "biome/" + k + "/road";
        // The same painter as the long road, on a smaller canvas of its own; the false flag
        // selects this form.
        ArtBook::Register(path, [=] {
            return ArtBook::Paint(
                path, static_cast<int>(kPathWidth * U), static_cast<int>(std::lround(kPathHeight * U)),
                [=](Painter& p) { PaintRoad(p, biome, false); }, U);
        });
        for (int odd = 1; odd >= 0; --odd)
            for (int i = 0; i < kDecorations; ++i) {
                // The index restarts in each set, so the name ending in "even/0" belongs to entry
                // 3 of the biome's row.
                const std::string name = Format("biome/{0}/deco/{1}/{2}", k, odd ? "odd" : "even", i);
                const Deco& d = DecorationFor(biome, odd, i);
                // d refers to an entry of the static table, not to a loop local, so the callback
                // can still read it after Register returns. A table rebuilt on each call would
                // leave it dangling.
                ArtBook::Register(name, [=, &d] {
                    return ArtBook::Paint(
                        name, static_cast<int>(d.w * U), static_cast<int>(d.h * U),
                        [=](Painter& p) { PaintDecoration(p, biome, odd, i); }, U, TownArt::kStandPivot);
                });
            }
    }
    for (bool stream : {true, false}) {
        // A pointer to a string literal, which lives as long as the program, so the copy in the
        // callback stays valid.
        const char* name = stream ? "biome/bridge" : "biome/bridge_plain";
        ArtBook::Register(name, [=] {
            return ArtBook::Paint(
                name, static_cast<int>(kBridgeWidth * U), static_cast<int>(kBridgeHeight * U),
                [=](Painter& p) { PaintBridge(p, stream); }, U);
        });
    }
}

// Looks up the style and the table entry again from its arguments, sets up both part helpers on
// the given painter, and lets the entry draw itself between them.
void BiomeArt::PaintDecoration(Painter& p, ArtBiome biome, bool odd, int index) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    const Deco& d = DecorationFor(biome, odd, index);
    // The seed depends only on the style's name, the set and the index, so a repaint starts from
    // the same seed. Changing this text changes the seed even though the picture's registered name
    // stays the same.
    BuildingParts k(p, s, ArtRandom::Hash(Format("deco/{0}/{1}/{2}", s.name, odd, index)));
    // Built on k's brush, so both helpers draw through the same one; k must therefore be made
    // first.
    NatureParts n(k.b);
    // Not cut to whole pixels as the canvas is, so W / 2 can lie up to half a pixel from the
    // canvas's true middle.
    const float W = d.w * U, H = d.h * U;
    // The pivot counts up from the bottom but canvas y counts down from the top, hence 1 - y: a
    // pivot y of 0.1 on a height of 100 would put the ground at 90. Register passes the same pivot
    // to Paint, so the figure's foot falls on the sprite's position.
    d.paint(k, n, W / 2, H * (1 - TownArt::kStandPivot.y));
}

}  // namespace town::art
