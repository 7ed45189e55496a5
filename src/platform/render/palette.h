// The shared colours of the game's pictures, so every procedurally drawn piece of art (town,
// UI, effects) agrees on one warm, sunny look. Pick from here instead of writing hex codes.
#pragma once

#include "platform/engine/math.h"

namespace brindle {

// Holds the shared colours as compile-time constants, grouped by what they are used on, with two
// helpers that derive darker or lighter shades from any colour. Nothing here has state, so the
// values can be used in other constant expressions. Sky has the same value as the camera's default
// background, but each is a literal of its own, so a change to one has to be repeated in the other
// to keep them equal.
struct Palette {
    // Sky and weather.
    static constexpr Color Sky = Color::Rgb(0x7ec8e3);
    static constexpr Color SkyDeep = Color::Rgb(0x4a9fd1);
    static constexpr Color Cloud = Color::Rgb(0xf7fbff);
    static constexpr Color Sun = Color::Rgb(0xffd54a);

    // Ground.
    static constexpr Color Grass = Color::Rgb(0x7cc35a);
    // The dark and light variants are separate literals, so changing a base colour does not move
    // them along.
    static constexpr Color GrassDark = Color::Rgb(0x4f9a3c);
    static constexpr Color GrassLight = Color::Rgb(0xa6dc7a);
    static constexpr Color Leaf = Color::Rgb(0x3f8a3a);
    static constexpr Color Dirt = Color::Rgb(0xb78655);
    static constexpr Color Sand = Color::Rgb(0xf1d79a);
    static constexpr Color Stone = Color::Rgb(0xa9a9b3);
    static constexpr Color StoneDark = Color::Rgb(0x74747f);
    static constexpr Color Water = Color::Rgb(0x4fb3e8);
    static constexpr Color WaterDeep = Color::Rgb(0x2f7fc1);
    static constexpr Color Foam = Color::Rgb(0xe6f7ff);

    // Buildings.
    static constexpr Color Wood = Color::Rgb(0xb9804a);
    static constexpr Color WoodDark = Color::Rgb(0x7e5230);
    static constexpr Color WoodLight = Color::Rgb(0xdca66c);
    static constexpr Color Wall = Color::Rgb(0xf4e6c8);
    static constexpr Color WallShade = Color::Rgb(0xd9c39b);
    static constexpr Color RoofRed = Color::Rgb(0xd9534a);
    static constexpr Color RoofRedDark = Color::Rgb(0xa83a34);
    static constexpr Color RoofTerracotta = Color::Rgb(0xe07b4c);
    static constexpr Color RoofBlue = Color::Rgb(0x5a7fc7);
    static constexpr Color Window = Color::Rgb(0x9fd8f0);
    static constexpr Color Door = Color::Rgb(0x8a5a34);

    // Interface.
    static constexpr Color UiCream = Color::Rgb(0xfff4dc);
    static constexpr Color UiCreamDark = Color::Rgb(0xf1dfb8);
    static constexpr Color UiBrown = Color::Rgb(0x8b5a2b);
    static constexpr Color UiBrownDark = Color::Rgb(0x5c3a1c);
    static constexpr Color UiGreen = Color::Rgb(0x5cbf4a);
    static constexpr Color UiGreenDark = Color::Rgb(0x3d8f31);
    static constexpr Color UiRed = Color::Rgb(0xe2533f);
    static constexpr Color UiBlue = Color::Rgb(0x3f9be2);
    static constexpr Color UiOrange = Color::Rgb(0xf29c38);
    static constexpr Color UiGrey = Color::Rgb(0xb8b2a7);
    static constexpr Color Ink = Color::Rgb(0x3b2a1d);  // text on light panels
    // Channels here are fractions from 0 to 1, not a hex code. The alpha is the peak strength:
    // DropShadow scales it down towards the rim, and at full coverage over opaque white it leaves
    // 0.65 in each colour channel.
    static constexpr Color Shadow = Color(0, 0, 0, 0.35f);

    // Currencies and rewards.
    static constexpr Color Gold = Color::Rgb(0xf6c343);
    // Not a plain Darken of Gold: red falls from 246 to 201 but blue from 67 to 28, while Darken
    // scales the channels by one factor.
    static constexpr Color GoldDark = Color::Rgb(0xc98f1c);
    static constexpr Color GoldLight = Color::Rgb(0xffe58a);
    static constexpr Color Diamond = Color::Rgb(0x5ad1f5);
    static constexpr Color DiamondDark = Color::Rgb(0x2f95c9);
    static constexpr Color DiamondLight = Color::Rgb(0xc4f1ff);
    static constexpr Color Star = Color::Rgb(0xffcf3a);
    static constexpr Color Heart = Color::Rgb(0xf0506e);

    // Shades of a colour for outlines and highlights: `amount` 0..1 toward black or white.
    static constexpr Color Darken(Color c, float amount) {
        // Scales the colour channels and keeps alpha, so a translucent colour stays as
        // translucent: 0.8 with amount 0.25 gives 0.6. The amount is not clamped, and above 1 the
        // channels turn negative.
        return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
    }
    static constexpr Color Lighten(Color c, float amount) {
        // Closes the given share of each channel's gap to 1: 0.5 with amount 0.5 gives 0.75, and a
        // channel already at 1 stays there. This does not undo Darken: 0.8 darkened by 0.5 is 0.4,
        // and lightened by 0.5 that becomes 0.7.
        return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    }
};

}  // namespace brindle
