/*
 * Paints the puzzle's own pictures in code and hands the painters to ArtBook under fixed names.
 * Each registered function works out a pixel size, then calls ArtBook::Paint with a painter that
 * draws in those same pixels. The y axis runs downward, so things standing on the ground are
 * placed by subtracting from the height.
 */
#include "minigames/puzzle_art.h"

#include <cmath>
#include <vector>

#include "minigames/lvl_template.h"
#include "platform/render/art_book.h"
#include "platform/render/palette.h"
#include "town/art/brush.h"
#include "town/art/town_art.h"

using namespace brindle;
using town::art::Brush;
using town::art::TownArt;

namespace {

constexpr float U = TownArt::kWorldPpu;

// Twelve soft wedges of sunlight fading out from the centre.
void Rays(Painter& p, float size) {
    const Vec2 c{size / 2, size / 2};
    const int wedges = 12;
    // Wedges sit 30 degrees apart and are 16.5 degrees wide (half is 15 * 0.55 = 8.25), which
    // leaves gaps of 13.5. Their outer corners lie a full picture size from the centre, so the
    // straight outer edge falls outside the canvas.
    for (int i = 0; i < wedges; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / wedges, half = kPi / wedges * 0.55f;
        p.FillPolygon({c, c + Vec2{std::cos(a - half), std::sin(a - half)} * size,
                       c + Vec2{std::cos(a + half), std::sin(a + half)} * size},
                      Palette::Sun.WithAlpha(0.55f));
    }
    p.RadialGradient(c, size * 0.22f, Color::Rgb(0xfff6c8, 0.7f), Color::Rgb(0xfff6c8, 0));
    // Fade the wedges toward the edge, so the picture has no rim.
    Texture& t = p.target();
    auto& px = t.MutablePixels();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Measured from the pixel's centre: 0 in the middle, 1 at the midpoint of a side. The
            // corners exceed 1, and the clamp below makes them fully clear.
            const float d = Vec2::Distance({x + 0.5f, y + 0.5f}, c) / (size / 2);
            const float keep = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t& a =
                px[(static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4 +
                   3];
            // Squaring makes the fade steeper: halfway out keep is 0.5, so an alpha of 140 drops
            // to 35. Only the alpha byte changes, not the colour.
            a = static_cast<uint8_t>(static_cast<float>(a) * keep * keep);
        }
}

// A pallet with a stack of bricks.
void Bricks(Painter& p, float w, float h) {
    Brush b(p, 3);
    b.GroundShadow({w / 2, h - 10}, {w * 0.45f, 9});
    b.Box({6, h - 26, w - 12, 14}, Palette::Wood, 3);
    const Color brick = Color::Rgb(0xc8614a);
    const float bw = (w - 20) / 3, bh = 16;
    // Rows go upward from the pallet's top at h - 26. The middle row shifts by half a brick so the
    // joints do not line up, and the top row has two bricks instead of three. The 2 pixels taken
    // off each brick leave the joints open.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - (row == 2 ? 1 : 0); ++i) {
            const float x = 10 + i * bw + (row % 2 ? bw / 2 : 0);
            b.LitBox({x, h - 26 - (row + 1) * bh, bw - 2, bh - 2}, brick, 2);
        }
}

// A wheelbarrow with sand in it.
void Barrow(Painter& p, float w, float h) {
    Brush b(p, 3);
    b.GroundShadow({w / 2, h - 8}, {w * 0.42f, 8});
    // The handle is drawn before the tub, which then covers its inner end; the sand and the wheel
    // come later so that they lie over the tub.
    b.Rod({w * 0.55f, h * 0.55f}, {w - 6, h * 0.78f}, 7, Palette::WoodDark);
    b.Shape({{8, h * 0.32f}, {w * 0.72f, h * 0.32f}, {w * 0.6f, h * 0.66f}, {w * 0.2f, h * 0.66f}},
            Color::Rgb(0x5b9bd5));
    b.Oval({w * 0.4f, h * 0.32f}, {w * 0.3f, 8}, Palette::Sand);
    b.Disc({w * 0.3f, h - 16}, 13, Color::Rgb(0x3b3b44));
    b.Disc({w * 0.3f, h - 16}, 5, Palette::Stone);
}

void RegisterOnce(const std::string& name, ArtBook::PaintFn fn) {
    if (!ArtBook::Has(name)) ArtBook::Register(name, std::move(fn));
}

}  // namespace

void PuzzleArt::Register() {
    // The tray the loose pieces lie on: a shaded board with a light rim, so white and pale
    // pieces stand out on snow and sand as on grass; painted at its size (a
    // translucent picture nine-sliced shows its seams).
    RegisterOnce("puzzle/tray", [] {
        // The tray gets 0.2 units more than the board's tray size, at 100 pixels per unit: 3 units
        // would give 320 pixels. Rounding first keeps the integer cast from cutting off a pixel
        // when the float product lands just under a whole number.
        const float w = std::round((PuzzleBoard::kTraySize.x + 0.2f) * 100),
                    h = std::round((PuzzleBoard::kTraySize.y + 0.2f) * 100);
        return ArtBook::Paint(
            "puzzle/tray", static_cast<int>(w), static_cast<int>(h),
            [=](Painter& p) {
                const Rect r{4, 4, w - 8, h - 8};
                p.FillRoundedRect(r, 40, Color(0.12f, 0.18f, 0.3f, 0.3f));
                p.StrokeRoundedRect(r, 40, 6, Color(1, 1, 1, 0.85f));
            },
            100);
    });
    RegisterOnce("puzzle/rays", [] {
        const int size = 512;
        return ArtBook::Paint(
            "puzzle/rays", size, size, [=](Painter& p) { Rays(p, static_cast<float>(size)); }, 100);
    });
    RegisterOnce("puzzle/bricks", [] {
        const float w = std::round(0.42f * U), h = std::round(0.36f * U);
        return ArtBook::Paint("puzzle/bricks", static_cast<int>(w), static_cast<int>(h),
                              [=](Painter& p) { Bricks(p, w, h); }, U, {0.5f, 0.1f});
    });
    RegisterOnce("puzzle/barrow", [] {
        const float w = std::round(0.5f * U), h = std::round(0.34f * U);
        return ArtBook::Paint("puzzle/barrow", static_cast<int>(w), static_cast<int>(h),
                              [=](Painter& p) { Barrow(p, w, h); }, U, {0.5f, 0.1f});
    });
}
