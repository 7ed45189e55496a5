/*
 * Paints the interface skins as small pictures and registers each under its name, with the borders
 * that let it stretch. One table pairs each name with a size, four borders and a painter; Register
 * turns the rows into sprite builders and Names reads the same rows, so a new skin needs only a
 * new row. Painters work in pixels with y running down, and later shapes cover earlier ones, so
 * shadows and rims come before faces and highlights. A painter's radii and its row's borders have
 * to change together, or rounded corners end up in the stretched part.
 */
#include "town/art/ui_skin_art.h"

#include <functional>

#include "platform/render/art_book.h"
#include "platform/render/palette.h"
#include "platform/render/skin_shapes.h"
#include "town/art/brush.h"
#include "town/art/town_art.h"

namespace town::art {

namespace {

struct Skin {
    std::string name;
    int w, h;
    float left, bottom, right, top;  // nine-slice borders in pixels
    // Receives the row's w and h as floats, so it draws in the same pixels the borders are
    // measured in.
    std::function<void(Painter&, float W, float H)> paint;
};

// The town's buttons have a deeper rim and lip than the shell's.
void Button(Painter& p, float W, float H, Color face) {
    brindle::SkinShapes::GlossyButton(p, W, H, face, 0.55f, 0.28f);
}

void Header(Painter& p, float W, float H) {
    Brush b(p, 4);
    const Color red = Palette::UiRed, dark = Palette::Darken(red, 0.35f);
    // Tails folded behind the ends of the ribbon.
    for (float s : {0.0f, 1.0f}) {
        // The same five points serve both ends: dir mirrors them. At W = 260 the left tail spans x
        // 4 to 54 and the right one 256 down to 206; the band, 36 to 224, then covers the inner 18
        // pixels of each. The fifth point cuts the notch 16 pixels into the outer edge.
        const float x0 = s == 0 ? 4 : W - 4, dir = s == 0 ? 1 : -1;
        b.Shape({{x0, H * 0.34f},
                 {x0 + dir * 50, H * 0.34f},
                 {x0 + dir * 50, H * 0.92f},
                 {x0, H * 0.92f},
                 {x0 + dir * 16, H * 0.63f}},
                dark);
        // The darker triangle is the fold. At H = 100 it starts at y 76 while the band ends at 78,
        // so the band drawn later overlaps its top and no gap shows.
        p.FillPolygon({{x0 + dir * 36, H * 0.8f}, {x0 + dir * 50, H * 0.92f}, {x0 + dir * 50, H * 0.76f}},
                      Palette::Darken(red, 0.6f));
    }
    const Rect band{36, H * 0.1f, W - 72, H * 0.68f};
    p.DropShadow({band.x, band.y + 6, band.w, band.h}, 10, 6, Color(0, 0, 0, 0.25f));
    b.Box(band, red, 10);
    p.VerticalGradient(outline::Inset(band, 5), Brush::Lit(red, 0.22f), red, 6);
    p.FillRect({band.x + 8, band.y + 8, band.w - 16, band.h * 0.22f}, Color(1, 1, 1, 0.25f));
    p.StrokeRect(outline::Inset(band, 10), 2, Color(1, 1, 1, 0.35f));
}

void BarBack(Painter& p, float W, float H) {
    const float r = H / 2;
    p.FillRoundedRect({0, 0, W, H}, r, Palette::UiBrownDark);
    // Inset by 4 with a radius 4 smaller, which keeps the trough's round ends concentric with the
    // rim: 20 and 16 at H = 40.
    p.VerticalGradient({4, 4, W - 8, H - 8}, Color::Rgb(0x3b2a1d), Color::Rgb(0x5c3a1c), r - 4);
    p.FillRoundedRect({8, 5, W - 16, 5}, 2.5f, Color(0, 0, 0, 0.3f));
}

void BarFill(Painter& p, float W, float H) {
    // At equal size this is exactly the trough of BarBack: inset 4, radius 16 at H = 40. Changing
    // one inset without the other leaves a gap or covers the rim.
    const float r = H / 2 - 4;
    p.FillRoundedRect({4, 4, W - 8, H - 8}, r, Palette::UiGreenDark);
    // Starts 1 pixel below the dark green and ends 3 above its foot, which leaves a thicker lip at
    // the bottom.
    p.VerticalGradient({6, 5, W - 12, H - 12}, Color::Rgb(0x9be35a), Palette::UiGreen, r - 2);
    p.FillRoundedRect({12, 8, W - 24, (H - 12) * 0.3f}, 3, Color(1, 1, 1, 0.45f));
}

// The top bar, with a highlight along its foot.
void TopBar(Painter& p, float W, float H) {
    brindle::SkinShapes::TopBar(p, W, H);
    // At H = 140 this covers y 106 to 110, inside the 60 pixel bottom border, so the line keeps
    // its thickness when the bar grows taller.
    p.FillRect({4, H - 34, W - 8, 4}, Color(1, 1, 1, 0.2f));
}

void BottomBar(Painter& p, float W, float H) {
    const float r = 40;
    // The layers run past the bottom of the picture by more than their corner radius, so only the
    // top corners look round and the sides meet the lower edge straight.
    p.DropShadow({6, 14, W - 12, H + 40}, r, 12, Color(0, 0, 0, 0.35f));
    p.FillRoundedRect({0, 10, W, H + 40}, r, Palette::UiBrownDark);
    p.FillRoundedRect({4, 14, W - 8, H + 40}, r - 4, Palette::UiBrown);
    p.VerticalGradient({10, 22, W - 20, H + 40}, Palette::UiCream, Palette::UiCreamDark, r - 10);
    p.FillRect({10, 22, W - 20, 6}, Color(1, 1, 1, 0.5f));
}

void Tab(Painter& p, float W, float H, bool selected) {
    const float r = 30;
    // Drawn first so that the tab covers its middle and only a glow around the edges remains.
    if (selected)
        p.RadialGradient({W / 2, H / 2}, W * 0.5f, Color::Rgb(0xfff3a0, 0.6f), Color::Rgb(0xfff3a0, 0));
    const Color face = selected ? Palette::UiOrange : Color::Rgb(0xd9c39b);
    // A smaller margin makes the selected tab larger within the same picture: 140 pixels across
    // instead of 128 at W = 160.
    const float m = selected ? 10 : 16;
    p.DropShadow({m, m + 6, W - 2 * m, H - 2 * m}, r, 6, Color(0, 0, 0, 0.28f));
    p.FillRoundedRect({m, m, W - 2 * m, H - 2 * m}, r, Palette::Darken(face, 0.4f));
    // The face stops 10 pixels above the foot of the darker shape but only 4 inside its other
    // sides, which gives the tab its lip.
    p.VerticalGradient({m + 4, m + 4, W - 2 * m - 8, H - 2 * m - 14}, Palette::Lighten(face, 0.25f), face,
                       r - 4);
    p.VerticalGradient({m + 12, m + 8, W - 2 * m - 24, (H - 2 * m) * 0.3f}, Color(1, 1, 1, 0.45f),
                       Color(1, 1, 1, 0.05f), 14);
}

void Card(Painter& p, float W, float H) {
    const float r = 24;
    p.FillRoundedRect({2, 4, W - 4, H - 4}, r, Color(0.4f, 0.25f, 0.1f, 0.18f));
    // Ends 4 pixels above the brown layer below it, which therefore shows as a soft shadow along
    // the foot.
    p.FillRoundedRect({2, 2, W - 4, H - 6}, r, Palette::UiCreamDark);
    p.VerticalGradient({5, 5, W - 10, H - 12}, Color::Rgb(0xfffdf6), Color::Rgb(0xfff7e6), r - 3);
}

void BadgeRed(Painter& p, float W, float H) {
    // Half the height of the white shape, so at 64 x 64 it is a circle. The inner radii shrink
    // with their insets, 29, 25 and 23, and stay circles too.
    const float r = H / 2 - 3;
    p.DropShadow({4, 6, W - 8, H - 8}, r, 3, Color(0, 0, 0, 0.3f));
    p.FillRoundedRect({3, 3, W - 6, H - 6}, r, Color::White());
    p.FillRoundedRect({7, 7, W - 14, H - 14}, r - 4, Palette::Darken(Palette::UiRed, 0.15f));
    p.VerticalGradient({9, 8, W - 18, H - 18}, Palette::Lighten(Palette::UiRed, 0.2f), Palette::UiRed, r - 6);
    p.FillEllipse({W / 2, H * 0.3f}, {W * 0.22f, H * 0.1f}, Color(1, 1, 1, 0.45f));
}

// The numbers in a row are width, height, then left, bottom, right and top. A 128 pixel button
// with 40 on the left and right has 48 pixels of stretchable middle. The header has no top or
// bottom border, so its whole height scales as one.
const std::vector<Skin>& Skins() {
    static const std::vector<Skin> skins{
        {"ui/popup", 180, 180, 64, 64, 64, 64, brindle::SkinShapes::Popup},
        {"ui/popup_header", 260, 100, 90, 0, 90, 0, Header},
        {"ui/button_green", 128, 128, 40, 48, 40, 40,
         [](Painter& p, float W, float H) { Button(p, W, H, Palette::UiGreen); }},
        {"ui/button_blue", 128, 128, 40, 48, 40, 40,
         [](Painter& p, float W, float H) { Button(p, W, H, Palette::UiBlue); }},
        {"ui/button_orange", 128, 128, 40, 48, 40, 40,
         [](Painter& p, float W, float H) { Button(p, W, H, Palette::UiOrange); }},
        {"ui/button_red", 128, 128, 40, 48, 40, 40,
         [](Painter& p, float W, float H) { Button(p, W, H, Palette::UiRed); }},
        {"ui/button_gray", 128, 128, 40, 48, 40, 40,
         [](Painter& p, float W, float H) { Button(p, W, H, Palette::UiGrey); }},
        {"ui/bar_back", 96, 40, 20, 18, 20, 18, BarBack},
        {"ui/bar_fill", 96, 40, 20, 18, 20, 18, BarFill},
        {"ui/top_bar", 256, 140, 60, 60, 60, 40, TopBar},
        {"ui/bottom_bar", 256, 160, 60, 40, 60, 64, BottomBar},
        {"ui/tab", 160, 160, 50, 56, 50, 50, [](Painter& p, float W, float H) { Tab(p, W, H, false); }},
        {"ui/tab_selected", 160, 160, 50, 56, 50, 50,
         [](Painter& p, float W, float H) { Tab(p, W, H, true); }},
        {"ui/card", 128, 128, 36, 40, 36, 36, Card},
        {"ui/badge_red", 64, 64, 30, 30, 30, 30, BadgeRed},
    };
    return skins;
}

}  // namespace

void UiSkinArt::Register() {
    for (const Skin& s : Skins()) {
        // The loop variable is itself a reference, so the builder refers to the table entry and
        // not to something local to the loop. That holds because the table is static and const.
        ArtBook::Register(s.name, [&s] {
            auto sprite = ArtBook::Paint(
                s.name, s.w, s.h,
                [=](Painter& p) { s.paint(p, static_cast<float>(s.w), static_cast<float>(s.h)); },
                TownArt::kUiPpu);
            sprite->borderLeft = s.left;
            sprite->borderBottom = s.bottom;
            sprite->borderRight = s.right;
            sprite->borderTop = s.top;
            return sprite;
        });
    }
}

// Built on the first call, in table order; it does not depend on Register having run.
const std::vector<std::string>& UiSkinArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Skin& s : Skins()) out.push_back(s.name);
        return out;
    }();
    return names;
}

}  // namespace town::art
