/*
 * Draws the shell's pictures in code: the background, the city field, the ribbon, the round
 * buttons and the icons. Register gives the art book one function per picture, which paints it at
 * the size in the table and then sets its nine-slice borders. Coordinates are pixels with y
 * growing downwards, and shapes are laid from back to front, so the order of calls decides what
 * covers what. Most lengths are fractions of the picture's size but some are fixed pixels, so
 * changing a size in the table also shifts the proportions.
 */
#include "shell/demo/demo_art.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/art_book.h"
#include "platform/render/painter.h"
#include "platform/render/palette.h"
#include "platform/render/skin_shapes.h"

namespace Code::Demo {

using namespace brindle;

namespace {

using P = Palette;

// A small house: walls, roof, door and two windows, standing on `base` (its bottom centre).
void House(Painter& p, Vec2 base, float w, Color wall, Color roof) {
    // For w = 100 the walls are 70 high, the eaves reach 62 to either side and the ridge lies 55
    // above the walls, so the whole house is 125 tall.
    const float h = w * 0.7f;
    p.FillEllipse({base.x, base.y + 2}, {w * 0.62f, w * 0.09f}, Color(0, 0, 0, 0.18f));
    p.FillRect({base.x - w / 2, base.y - h, w, h}, wall);
    p.FillRect({base.x - w / 2, base.y - h, w, h * 0.12f}, P::Darken(wall, 0.12f));
    // The eaves sit 2 pixels below the top of the wall, so no gap shows between them.
    p.FillPolygon({{base.x - w * 0.62f, base.y - h + 2},
                   {base.x, base.y - h - w * 0.55f},
                   {base.x + w * 0.62f, base.y - h + 2}},
                  roof);
    p.FillPolygon({{base.x, base.y - h - w * 0.55f},
                   {base.x + w * 0.62f, base.y - h + 2},
                   {base.x + w * 0.3f, base.y - h + 2}},
                  P::Darken(roof, 0.18f));
    p.FillRoundedRect({base.x - w * 0.1f, base.y - h * 0.55f, w * 0.2f, h * 0.55f}, w * 0.05f, P::Door);
    for (float s : {-1.0f, 1.0f})
        p.FillRoundedRect({base.x + s * w * 0.3f - w * 0.09f, base.y - h * 0.72f, w * 0.18f, w * 0.16f},
                          w * 0.03f, P::Window);
}

// `base` is the bottom centre. The trunk is 0.6 size high and the crown begins at 0.35 size, so
// the two overlap; the crown's top is 1.35 size above the base, so leave more room than `size`.
void Tree(Painter& p, Vec2 base, float size) {
    p.FillEllipse({base.x, base.y + 2}, {size * 0.5f, size * 0.1f}, Color(0, 0, 0, 0.16f));
    p.FillRoundedRect({base.x - size * 0.08f, base.y - size * 0.6f, size * 0.16f, size * 0.6f}, size * 0.05f,
                      P::WoodDark);
    p.FillCircle({base.x, base.y - size * 0.85f}, size * 0.5f, P::Leaf);
    p.FillCircle({base.x - size * 0.16f, base.y - size * 0.98f}, size * 0.28f, P::Lighten(P::Leaf, 0.25f));
}

// `s` is a unit of length, not the width: the round puffs alone reach from 0.95 s left of `c` to
// 1.1 s right of it.
void Cloud(Painter& p, Vec2 c, float s, float alpha) {
    const Color col = P::Cloud.WithAlpha(alpha);
    p.FillEllipse({c.x, c.y + s * 0.25f}, {s * 1.2f, s * 0.35f}, col);
    p.FillCircle({c.x - s * 0.5f, c.y}, s * 0.45f, col);
    p.FillCircle({c.x + s * 0.1f, c.y - s * 0.2f}, s * 0.6f, col);
    p.FillCircle({c.x + s * 0.7f, c.y + s * 0.05f}, s * 0.4f, col);
}

// The sky and the hills behind every screen.
void Sky(Painter& p, float W, float H) {
    p.VerticalGradient({0, 0, W, H * 0.62f}, P::SkyDeep, P::Lighten(P::Sky, 0.35f));
    // Starts one pixel inside the gradient and repeats its lower colour, so no seam shows where
    // the two meet.
    p.FillRect({0, H * 0.62f - 1, W, H * 0.4f}, P::Lighten(P::Sky, 0.35f));
    p.RadialGradient({W * 0.1f, H * 0.05f}, W * 0.4f, Color::Rgb(0xfff6c0, 0.7f), Color::Rgb(0xfff6c0, 0));
    p.FillCircle({W * 0.1f, H * 0.05f}, W * 0.08f, P::Sun);
    Cloud(p, {W * 0.86f, H * 0.09f}, W * 0.09f, 0.95f);
    Cloud(p, {W * 0.1f, H * 0.3f}, W * 0.07f, 0.85f);
    Cloud(p, {W * 0.9f, H * 0.4f}, W * 0.06f, 0.7f);
    // Far hills with a village, then the near meadow.
    p.FillEllipse({W * 0.15f, H * 0.74f}, {W * 0.6f, H * 0.1f}, P::Lighten(P::GrassLight, 0.2f));
    p.FillEllipse({W * 0.85f, H * 0.72f}, {W * 0.55f, H * 0.11f}, P::GrassLight);
    House(p, {W * 0.72f, H * 0.655f}, W * 0.06f, P::Wall, P::RoofRed);
    House(p, {W * 0.84f, H * 0.66f}, W * 0.05f, P::Wall, P::RoofBlue);
    House(p, {W * 0.2f, H * 0.675f}, W * 0.05f, P::WallShade, P::RoofTerracotta);
    Tree(p, {W * 0.62f, H * 0.665f}, W * 0.05f);
    Tree(p, {W * 0.3f, H * 0.68f}, W * 0.045f);
    p.FillEllipse({W * 0.5f, H * 0.86f}, {W * 0.9f, H * 0.16f}, P::Grass);
    // Fills the lower corners that the rounded meadow leaves bare. The gradient after it starts in
    // the same colour and so shows no upper edge.
    p.FillRect({0, H * 0.86f, W, H * 0.15f}, P::Grass);
    p.VerticalGradient({0, H * 0.9f, W, H * 0.1f}, P::Grass, P::GrassDark);
    for (int i = 0; i < 18; ++i) {
        // The fractional part of 0.37 i scatters the dots without a random source, so the picture
        // is the same each time: i = 3 gives 1.11, hence 0.11 and y = 0.8855 H.
        const float x = W * (0.03f + 0.055f * i), y = H * (0.88f + 0.05f * std::fmod(i * 0.37f, 1.0f));
        p.FillCircle({x, y}, W * 0.006f, i % 3 ? Color::Rgb(0xfff7a8) : Color::Rgb(0xf7a8c8));
    }
}

void Ribbon(Painter& p, float W, float H) {
    const Color red = P::UiRed, dark = P::Darken(red, 0.35f);
    // One set of points serves both tails, mirrored by `dir`. The left tail runs from x = 4 to 54
    // while the band starts at 36, so the band, painted later, covers the joint. The point 16
    // pixels in cuts the notch of the outer end.
    for (float s : {0.0f, 1.0f}) {
        const float x0 = s == 0 ? 4 : W - 4, dir = s == 0 ? 1 : -1;
        p.FillPolygon({{x0, H * 0.34f},
                       {x0 + dir * 50, H * 0.34f},
                       {x0 + dir * 50, H * 0.92f},
                       {x0, H * 0.92f},
                       {x0 + dir * 16, H * 0.63f}},
                      dark);
        // The fold: the band's lower edge at 0.78 H covers its upper tip, and the rest shows
        // below.
        p.FillPolygon({{x0 + dir * 36, H * 0.8f}, {x0 + dir * 50, H * 0.92f}, {x0 + dir * 50, H * 0.76f}},
                      P::Darken(red, 0.6f));
    }
    const Rect band{36, H * 0.1f, W - 72, H * 0.68f};
    p.DropShadow({band.x, band.y + 6, band.w, band.h}, 10, 6, Color(0, 0, 0, 0.25f));
    p.FillRoundedRect(band, 10, P::Darken(red, 0.2f));
    p.VerticalGradient({band.x + 5, band.y + 5, band.w - 10, band.h - 10}, P::Lighten(red, 0.22f), red, 6);
    p.FillRect({band.x + 8, band.y + 8, band.w - 16, band.h * 0.22f}, Color(1, 1, 1, 0.25f));
}

// The disc under Close and Back. At S = 120 the radius is 52 and the shadow ends at y = 115, still
// inside the picture. The face sits 2 pixels higher than the dark ring, which leaves a rim of 1
// pixel above and 5 below and gives the button its depth.
void RoundButton(Painter& p, float S, Color face) {
    const Vec2 c{S / 2, S / 2 - 2};
    const float r = S / 2 - 8;
    p.FillCircle({c.x, c.y + 5}, r, Color(0, 0, 0, 0.28f));
    p.FillCircle(c, r, Color::White());
    p.FillCircle(c, r - 6, P::Darken(face, 0.3f));
    p.FillCircle({c.x, c.y - 2}, r - 9, face);
    p.FillEllipse({c.x, c.y - r * 0.45f}, {r * 0.5f, r * 0.22f}, Color(1, 1, 1, 0.35f));
}

void Close(Painter& p, float S) {
    RoundButton(p, S, P::UiRed);
    const Vec2 c{S / 2, S / 2 - 3};
    const float d = S * 0.17f;
    p.Line({c.x - d, c.y - d}, {c.x + d, c.y + d}, S * 0.1f, Color::White());
    p.Line({c.x - d, c.y + d}, {c.x + d, c.y - d}, S * 0.1f, Color::White());
}

void Back(Painter& p, float S) {
    RoundButton(p, S, P::UiBlue);
    const Vec2 c{S / 2, S / 2 - 3};
    const float d = S * 0.16f;
    p.StrokePolyline({{c.x + d * 0.4f, c.y - d}, {c.x - d * 0.6f, c.y}, {c.x + d * 0.4f, c.y + d}}, S * 0.1f,
                     Color::White());
}

void PlayIcon(Painter& p, float S) {
    // The triangle spans 0.3 S to 0.82 S, to the right of centre, because its mass lies near the
    // left edge; its centroid is at about 0.47 S.
    p.FillPolygon({{S * 0.3f, S * 0.2f + 4}, {S * 0.82f, S * 0.5f + 4}, {S * 0.3f, S * 0.8f + 4}},
                  Color(0, 0, 0, 0.25f));
    p.FillPolygon({{S * 0.3f, S * 0.2f}, {S * 0.82f, S * 0.5f}, {S * 0.3f, S * 0.8f}}, Color::White());
}

void InfoIcon(Painter& p, float S) {
    const Vec2 c{S / 2, S / 2};
    p.FillCircle({c.x, c.y + 4}, S * 0.42f, Color(0, 0, 0, 0.22f));
    p.FillCircle(c, S * 0.42f, Color::White());
    p.FillCircle({c.x, c.y - S * 0.2f}, S * 0.07f, P::UiBlue);
    p.FillRoundedRect({c.x - S * 0.06f, c.y - S * 0.08f, S * 0.12f, S * 0.32f}, S * 0.04f, P::UiBlue);
}

void CoinIcon(Painter& p, float S) {
    const Vec2 c{S / 2, S / 2};
    p.FillCircle({c.x, c.y + 5}, S * 0.42f, P::GoldDark);
    p.FillCircle(c, S * 0.42f, P::Gold);
    p.FillCircle(c, S * 0.32f, P::GoldDark);
    // Moved down 2 pixels inside the dark disc: at S = 96 this leaves a crescent of about 4 pixels
    // at the top and none at the bottom.
    p.FillCircle({c.x, c.y + 2}, S * 0.3f, P::Gold);
    p.FillEllipse({c.x - S * 0.1f, c.y - S * 0.16f}, {S * 0.12f, S * 0.07f}, Color(1, 1, 1, 0.55f));
}

void StarIcon(Painter& p, float S) {
    std::vector<Vec2> pts, shadow;
    // Ten corners, 36 degrees apart from straight up, alternate between radius 0.44 S and 0.2 S.
    // The lower tips reach down only about 0.36 S, so the centre is moved down 4 pixels to balance
    // the star: at S = 96 it spans y from about 10 to 86.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + i * kPi / 5, rr = (i % 2 ? 0.2f : 0.44f) * S;
        pts.push_back({S / 2 + std::cos(a) * rr, S / 2 + 4 + std::sin(a) * rr});
        shadow.push_back({pts.back().x, pts.back().y + 5});
    }
    p.FillPolygon(shadow, P::Darken(P::Star, 0.35f));
    p.FillPolygon(pts, P::Star);
}

void HouseIcon(Painter& p, float S) {
    // The house is 1.25 times its width, so 0.75 S tall, and its ridge comes to 0.13 S.
    House(p, {S / 2, S * 0.88f}, S * 0.6f, P::Wall, P::RoofRed);
}

// The city's place, waiting for its plots: a meadow of fenced plots along a path.
void CityField(Painter& p, float W, float H) {
    const float r = 40;
    p.DropShadow({10, 18, W - 20, H - 24}, r, 16, Color(0, 0, 0, 0.3f));
    p.FillRoundedRect({4, 4, W - 8, H - 14}, r, Color::White());
    // Inset 12 pixels from the white frame, so the corner radius shrinks by 12 as well and the
    // border keeps an even width round the corners.
    p.VerticalGradient({16, 16, W - 32, H - 38}, P::GrassLight, P::Grass, r - 12);
    p.FillRect({W * 0.46f, 16, W * 0.08f, H - 38}, P::Sand);
    p.FillRect({16, H * 0.48f, W - 32, H * 0.05f}, P::Sand);
    struct Plot {
        float x, y;
        int kind;  // 0 empty, 1 house, 2 garden
    };
    // Plots take 0.08 to 0.38 and 0.6 to 0.9 of the width, clear of the upright path at 0.46 to
    // 0.54; the same holds for the heights and the crossing path.
    const float pw = W * 0.3f, ph = H * 0.3f;
    for (const Plot& plot :
         {Plot{0.08f, 0.1f, 1}, Plot{0.6f, 0.1f, 0}, Plot{0.08f, 0.6f, 2}, Plot{0.6f, 0.6f, 1}}) {
        const Rect box{W * plot.x, H * plot.y, pw, ph};
        p.FillRoundedRect(box, 18, P::Darken(P::Grass, 0.12f));
        p.StrokeRoundedRect({box.x + 8, box.y + 8, box.w - 16, box.h - 16}, 12, 6, P::WoodLight);
        if (plot.kind == 1)
            House(p, {box.x + box.w / 2, box.y + box.h * 0.85f}, box.w * 0.52f,
                  plot.x < 0.5f ? P::Wall : Color::Rgb(0xf7e0e6),
                  plot.x < 0.5f ? P::RoofBlue : P::RoofTerracotta);
        else if (plot.kind == 2)
            for (int i = 0; i < 3; ++i)
                Tree(p, {box.x + box.w * (0.25f + 0.25f * i), box.y + box.h * 0.8f}, box.h * 0.3f);
        else
            for (int i = 0; i < 5; ++i)
                p.FillCircle({box.x + box.w * (0.2f + 0.15f * i), box.y + box.h * (0.45f + 0.08f * (i % 2))},
                             6, Color::Rgb(0xfff7a8));
    }
}

// `paint` receives `w` and `h` as floats. The ribbon shows the borders at work: 90 of its 260
// pixels stay fixed at either end, enough for the tails, and the middle 80 stretch.
struct Picture {
    const char* name;
    int w, h;
    float left, bottom, right, top;  // nine-slice borders in pixels; zero for none
    std::function<void(Painter&, float, float)> paint;
};

}  // namespace

void DemoArt::Register() {
    // The shell's buttons are a shade lighter at the rim and lip than the town's.
    auto green = [](Painter& p, float W, float H) {
        SkinShapes::GlossyButton(p, W, H, P::UiGreen, 0.45f, 0.25f);
    };
    auto blue = [](Painter& p, float W, float H) {
        SkinShapes::GlossyButton(p, W, H, P::UiBlue, 0.45f, 0.25f);
    };
    // Static because the functions registered below hold references to these entries and may run
    // after Register has returned. The list must not change once built, or those references would
    // dangle.
    static const std::vector<Picture> pictures{
        {"shell/sky", 540, 960, 0, 0, 0, 0, Sky},
        {"shell/city_field", 860, 980, 0, 0, 0, 0, CityField},
        {"shell/button_green", 128, 128, 40, 48, 40, 40, green},
        {"shell/button_blue", 128, 128, 40, 48, 40, 40, blue},
        {"shell/window", 180, 180, 64, 64, 64, 64, SkinShapes::Popup},
        {"shell/ribbon", 260, 100, 90, 0, 90, 0, Ribbon},
        {"shell/top_bar", 256, 200, 60, 60, 60, 0, SkinShapes::TopBar},
        {"shell/close", 120, 120, 0, 0, 0, 0, [](Painter& p, float W, float) { Close(p, W); }},
        {"shell/back", 120, 120, 0, 0, 0, 0, [](Painter& p, float W, float) { Back(p, W); }},
        {"shell/icon_play", 96, 96, 0, 0, 0, 0, [](Painter& p, float W, float) { PlayIcon(p, W); }},
        {"shell/icon_info", 96, 96, 0, 0, 0, 0, [](Painter& p, float W, float) { InfoIcon(p, W); }},
        {"shell/icon_coin", 96, 96, 0, 0, 0, 0, [](Painter& p, float W, float) { CoinIcon(p, W); }},
        {"shell/icon_star", 96, 96, 0, 0, 0, 0, [](Painter& p, float W, float) { StarIcon(p, W); }},
        {"shell/icon_house", 96, 96, 0, 0, 0, 0, [](Painter& p, float W, float) { HouseIcon(p, W); }},
    };
    for (const Picture& pic : pictures) {
        ArtBook::Register(pic.name, [&pic] {
            auto sprite = ArtBook::Paint(pic.name, pic.w, pic.h, [=](Painter& p) {
                pic.paint(p, static_cast<float>(pic.w), static_cast<float>(pic.h));
            });
            sprite->borderLeft = pic.left;
            sprite->borderBottom = pic.bottom;
            sprite->borderRight = pic.right;
            sprite->borderTop = pic.top;
            return sprite;
        });
    }
}

}  // namespace Code::Demo
