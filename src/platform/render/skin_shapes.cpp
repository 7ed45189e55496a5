/*
 * Builds each picture by painting filled shapes from back to front, every layer inset from the one
 * below so that its uncovered edge reads as a border. The order of the calls is therefore part of
 * the look. Insets and radii are fixed pixels and do not scale with W and H.
 */
#include "platform/render/skin_shapes.h"

#include "platform/render/palette.h"

namespace brindle {

void SkinShapes::GlossyButton(Painter& p, float W, float H, Color face, float rimShade, float lipShade) {
    const float r = 30, lip = 10;
    p.DropShadow({4, 8, W - 8, H - 10}, r, 5, Color(0, 0, 0, 0.3f));
    p.FillRoundedRect({2, 2, W - 4, H - 6}, r, Palette::Darken(face, rimShade));
    // Spans H - 46 to H - 8; the face painted next ends at H - 19, leaving 11 pixels of lip
    // visible.
    p.FillRoundedRect({5, H - 6 - lip - 30, W - 10, lip + 28}, r - 3, Palette::Darken(face, lipShade));
    p.VerticalGradient({5, 5, W - 10, H - 14 - lip}, Palette::Lighten(face, 0.22f), face, r - 3);
    p.VerticalGradient({14, 10, W - 28, (H - lip) * 0.38f}, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.1f), 18);
}

void SkinShapes::Popup(Painter& p, float W, float H) {
    const float m = 14, r = 40;
    p.DropShadow({m, m + 6, W - 2 * m, H - 2 * m}, r, 12, Color(0, 0, 0, 0.35f));
    p.FillRoundedRect({m, m, W - 2 * m, H - 2 * m}, r, Palette::UiBrownDark);
    p.FillRoundedRect({m + 4, m + 4, W - 2 * m - 8, H - 2 * m - 8}, r - 4, Palette::UiBrown);
    p.FillRoundedRect({m + 12, m + 12, W - 2 * m - 24, H - 2 * m - 24}, r - 12, Palette::UiCreamDark);
    // Leaves 2 pixels of the darker cream above, 4 at the sides and 6 below.
    p.VerticalGradient({m + 16, m + 14, W - 2 * m - 32, H - 2 * m - 32}, Color::Rgb(0xfffaee),
                       Palette::UiCream, r - 16);
}

void SkinShapes::TopBar(Painter& p, float W, float H) {
    const float r = 36;
    // Starting at -40 with radius 36, the top corners end at -4, outside the texture.
    p.DropShadow({6, -40, W - 12, H + 40 - 10}, r, 10, Color(0, 0, 0, 0.3f));
    p.FillRoundedRect({0, -40, W, H + 40 - 10}, r, Color::Rgb(0x2f5f9c));
    p.VerticalGradient({4, -36, W - 8, H + 36 - 18}, Color::Rgb(0x5a9be2), Color::Rgb(0x3f7fc8), r - 4);
}

}  // namespace brindle
