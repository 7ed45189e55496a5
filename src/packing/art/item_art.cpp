#include "packing/art/item_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Packing::art {

using brindle::kPi;
using brindle::Palette;

namespace {

// Colours of the household things, warm and bright beside the containers' woods and enamels.
constexpr Color kCardboard = Color::Rgb(0xd9a86a);
constexpr Color kTape = Color::Rgb(0xf1d9a4);
constexpr Color kRedFabric = Color::Rgb(0xe0604f);
constexpr Color kBlueFabric = Color::Rgb(0x5b8fd6);
constexpr Color kGreenFabric = Color::Rgb(0x69b45b);
constexpr Color kYellow = Color::Rgb(0xf4c84a);
constexpr Color kPink = Color::Rgb(0xf29bb5);
constexpr Color kPurple = Color::Rgb(0x9b7bd1);
constexpr Color kTeal = Color::Rgb(0x4cb8b0);
constexpr Color kWhite = Color::Rgb(0xfbf8f1);
constexpr Color kChrome = Color::Rgb(0xc9d3dc);
constexpr Color kTeddy = Color::Rgb(0xc98a4e);
constexpr Color kPot = Color::Rgb(0xd97c4a);
constexpr Color kGlass = Color::Rgb(0xbfe6f2);

struct Frame {
    Rect r;
    float X(float f) const { return r.x + r.w * f; }
    float Y(float f) const { return r.y + r.h * f; }
    Vec2 P(float fx, float fy) const { return {X(fx), Y(fy)}; }
    Rect S(float x0, float y0, float x1, float y1) const { return Sub(r, x0, y0, x1, y1); }
    float Min() const { return std::min(r.w, r.h); }
};

// A box kept to `aspect` (width / height), centred at the bottom of `r`: round things stay
// round whatever the cells' shape.
Rect Fit(Rect r, float aspect) {
    float w = r.w, h = r.h;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {r.x + (r.w - w) / 2, r.yMax() - h, w, h};
}

// An item's picture in its box. Over several cells the picture stretches toward the box's shape
// by up to 40%, so each cell it covers shows it: a teddy two cells tall would otherwise leave its
// upper cell looking empty, and a player would try to put something there.
Rect FitItem(Rect r, const ItemCanvas& c, float aspect) {
    if (c.width * c.height > 1) aspect = std::clamp(r.w / r.h, aspect / 1.4f, aspect * 1.4f);
    return Fit(r, aspect);
}

void Box(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Shadow(c.box, 10);
    b.LitBox(c.box, kCardboard, f.Min() * 0.06f);
    // Flaps and tape across the top, a label on the front.
    b.p.FillRect({f.X(0.06f), f.Y(0.22f), f.r.w * 0.88f, b.line}, Ink(kCardboard).WithAlpha(0.5f));
    b.p.FillRect({f.X(0.44f), f.Y(0.02f), f.r.w * 0.12f, f.r.h * 0.5f}, kTape);
    b.p.FillRect({f.X(0.44f), f.Y(0.02f), b.line * 0.6f, f.r.h * 0.5f}, Dim(kTape, 0.2f));
    const Rect label = Fit(f.S(0.2f, 0.56f, 0.8f, 0.86f), 2.2f);
    b.Box(label, kWhite, 4);
    b.p.FillRect({label.x + label.w * 0.15f, label.y + label.h * 0.35f, label.w * 0.7f, b.line * 0.7f},
                 Dim(kWhite, 0.35f));
    b.p.FillRect({label.x + label.w * 0.15f, label.y + label.h * 0.6f, label.w * 0.45f, b.line * 0.7f},
                 Dim(kWhite, 0.35f));
}

void Books(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Color colours[] = {kRedFabric, kBlueFabric, kYellow, kGreenFabric, kPurple, kTeal, kPink};
    const int n = std::max(3, static_cast<int>(std::round(f.r.w / std::max(40.0f, f.r.h * 0.22f))));
    const float w = f.r.w / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float top = f.r.h * (0.02f + 0.12f * static_cast<float>((i * 7) % 3) / 2);
        const Rect spine{f.r.x + w * static_cast<float>(i), f.r.y + top, w, f.r.h - top};
        const Color col = colours[(i * 3 + c.width) % 7];
        b.LitBox(spine, col, w * 0.12f);
        b.p.FillRect({spine.x + b.line, spine.y + spine.h * 0.18f, spine.w - 2 * b.line, b.line},
                     Lit(col, 0.5f));
        b.p.FillRect({spine.x + b.line, spine.y + spine.h * 0.78f, spine.w - 2 * b.line, b.line},
                     Lit(col, 0.5f));
    }
}

void Suitcase(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect body = f.S(0, 0.16f, 1, 1);
    b.Rod(f.P(0.36f, 0.2f), f.P(0.36f, 0.05f), b.line * 2.4f, Palette::UiBrownDark);
    b.Rod(f.P(0.64f, 0.2f), f.P(0.64f, 0.05f), b.line * 2.4f, Palette::UiBrownDark);
    b.Rod(f.P(0.36f, 0.05f), f.P(0.64f, 0.05f), b.line * 2.4f, Palette::UiBrownDark);
    b.Shadow(body, 14);
    b.LitBox(body, kTeal, f.Min() * 0.1f);
    for (float x : {0.22f, 0.78f})
        b.p.FillRect({f.X(x) - b.line, body.y + b.line, b.line * 2, body.h - 2 * b.line}, Dim(kTeal, 0.25f));
    b.Box(Fit(Sub(body, 0.4f, 0.08f, 0.6f, 0.22f), 1.6f), Palette::Gold, 3);
    b.Sparkle(f.P(0.12f, 0.34f), f.Min() * 0.06f, Color(1, 1, 1, 0.8f));
}

void Pillow(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect body = f.S(0.03f, 0.08f, 0.97f, 0.94f);
    b.Shadow(body, body.h * 0.3f);
    b.LitBox(body, kPink, std::min(body.w, body.h) * 0.32f);
    // Buttons and a seam.
    b.p.FillCircle(f.P(0.5f, 0.5f), f.Min() * 0.05f, Dim(kPink, 0.35f));
    b.p.StrokeRoundedRect(Inset(body, f.Min() * 0.12f), std::min(body.w, body.h) * 0.22f, b.line * 0.6f,
                          Lit(kPink, 0.5f));
}

void Blanket(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const int layers = std::max(2, c.height * 2);
    const Color colours[] = {kBlueFabric, kYellow, kRedFabric, kGreenFabric};
    const float h = f.r.h / static_cast<float>(layers);
    for (int i = layers - 1; i >= 0; --i) {
        const Rect layer{f.r.x + (i % 2) * f.r.w * 0.03f, f.r.y + h * static_cast<float>(i), f.r.w * 0.97f,
                         h * 1.05f};
        const Color col = colours[(i + c.width) % 4];
        b.LitBox(layer, col, h * 0.4f);
        for (float x = 0.15f; x < 0.95f; x += 0.2f)
            b.p.FillRect({layer.x + layer.w * x, layer.y + b.line, layer.w * 0.06f, layer.h - 2 * b.line},
                         Lit(col, 0.35f));
    }
}

void Teddy(const PackBrush& b, const ItemCanvas& c) {
    Frame f{FitItem(c.box, c, 0.8f)};
    const float m = f.r.w;
    b.Disc(f.P(0.2f, 0.16f), m * 0.12f, kTeddy);
    b.Disc(f.P(0.8f, 0.16f), m * 0.12f, kTeddy);
    b.Oval(f.P(0.5f, 0.72f), {m * 0.36f, f.r.h * 0.26f}, kTeddy);
    b.Disc(f.P(0.22f, 0.9f), m * 0.13f, Lit(kTeddy, 0.1f));
    b.Disc(f.P(0.78f, 0.9f), m * 0.13f, Lit(kTeddy, 0.1f));
    b.Ball(f.P(0.5f, 0.33f), m * 0.3f, kTeddy);
    b.p.FillEllipse(f.P(0.5f, 0.42f), {m * 0.13f, m * 0.09f}, Lit(kTeddy, 0.45f));
    b.p.FillCircle(f.P(0.5f, 0.39f), m * 0.04f, Ink(kTeddy));
    b.p.FillCircle(f.P(0.38f, 0.29f), m * 0.035f, Palette::Ink);
    b.p.FillCircle(f.P(0.62f, 0.29f), m * 0.035f, Palette::Ink);
    b.p.FillEllipse(f.P(0.5f, 0.73f), {m * 0.18f, f.r.h * 0.13f}, Lit(kTeddy, 0.35f));
    b.Shape(Heart(f.P(0.5f, 0.62f), m * 0.14f), kRedFabric);
}

void Ball(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = Fit(Inset(c.box, 2), 1.0f);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    const float rad = r.w / 2;
    b.p.FillCircle(centre, rad, Ink(kRedFabric));
    const Color stripes[] = {kRedFabric, kWhite, kBlueFabric, kWhite, kYellow, kWhite};
    for (int i = 0; i < 6; ++i) {
        std::vector<Vec2> wedge{centre};
        auto arc = Arc(centre, {rad - b.line, rad - b.line}, static_cast<float>(i) * kPi / 3,
                       static_cast<float>(i + 1) * kPi / 3, 8);
        wedge.insert(wedge.end(), arc.begin(), arc.end());
        b.p.FillPolygon(wedge, stripes[i]);
    }
    b.p.FillCircle(centre, rad * 0.14f, kYellow);
    b.Shine({centre.x - rad * 0.38f, centre.y - rad * 0.42f}, {rad * 0.24f, rad * 0.14f});
}

void Lamp(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Oval(f.P(0.5f, 0.94f), {f.r.w * 0.3f, f.r.h * 0.05f}, Palette::WoodDark);
    b.Rod(f.P(0.5f, 0.9f), f.P(0.5f, 0.45f), std::max(b.line * 3, f.r.w * 0.08f), Palette::WoodLight);
    const std::vector<Vec2> shade{f.P(0.28f, 0.06f), f.P(0.72f, 0.06f), f.P(0.94f, 0.48f), f.P(0.06f, 0.48f)};
    b.Shape(shade, kYellow);
    b.p.FillPolygon({f.P(0.32f, 0.1f), f.P(0.42f, 0.1f), f.P(0.3f, 0.44f), f.P(0.16f, 0.44f)},
                    Lit(kYellow, 0.45f));
}

void Plant(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const std::vector<Vec2> pot{f.P(0.2f, 0.62f), f.P(0.8f, 0.62f), f.P(0.7f, 0.98f), f.P(0.3f, 0.98f)};
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + (static_cast<float>(i) - 2) * 0.45f;
        const Vec2 base = f.P(0.5f, 0.62f);
        const Vec2 tip{base.x + std::cos(a) * f.r.w * 0.42f, base.y + std::sin(a) * f.r.h * 0.55f};
        const Vec2 mid = (base + tip) * 0.5f;
        const Vec2 side{-(tip.y - base.y) * 0.22f, (tip.x - base.x) * 0.22f};
        b.Shape({base, mid + side, tip, mid - side}, i % 2 ? Palette::Leaf : Palette::GrassDark);
    }
    b.Shape(pot, kPot);
    b.p.FillRect({f.X(0.17f), f.Y(0.6f), f.r.w * 0.66f, f.r.h * 0.08f}, Dim(kPot, 0.1f));
    b.p.StrokeRect({f.X(0.17f), f.Y(0.6f), f.r.w * 0.66f, f.r.h * 0.08f}, b.line, Ink(kPot));
}

void Vase(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Color flowers[] = {kPink, kYellow, kRedFabric, kPurple};
    for (int i = 0; i < 4; ++i) {
        const Vec2 head =
            f.P(0.22f + 0.19f * static_cast<float>(i), 0.12f + 0.1f * static_cast<float>(i % 2));
        b.Rod(head, f.P(0.5f, 0.55f), b.line * 1.6f, Palette::Leaf);
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 head =
            f.P(0.22f + 0.19f * static_cast<float>(i), 0.12f + 0.1f * static_cast<float>(i % 2));
        b.Shape(Star(head, f.r.w * 0.14f, f.r.w * 0.08f, 6, static_cast<float>(i) * 20), flowers[i]);
        b.p.FillCircle(head, f.r.w * 0.04f, kYellow);
    }
    std::vector<Vec2> body{f.P(0.36f, 0.5f), f.P(0.64f, 0.5f)};
    auto bulge =
        Arc(f.P(0.5f, 0.76f), {f.r.w * 0.34f, f.r.h * 0.22f}, -kPi / 2 + 0.6f, kPi + kPi / 2 - 0.6f, 16);
    body.insert(body.end(), bulge.begin(), bulge.end());
    b.Shape(body, kBlueFabric);
    b.Shine(f.P(0.36f, 0.7f), {f.r.w * 0.05f, f.r.h * 0.08f});
}

void Clock(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 0.92f);
    Frame f{r};
    b.Disc(f.P(0.24f, 0.12f), r.w * 0.13f, kYellow);
    b.Disc(f.P(0.76f, 0.12f), r.w * 0.13f, kYellow);
    b.Rod(f.P(0.26f, 0.86f), f.P(0.16f, 0.98f), b.line * 2, Palette::StoneDark);
    b.Rod(f.P(0.74f, 0.86f), f.P(0.84f, 0.98f), b.line * 2, Palette::StoneDark);
    b.Ball(f.P(0.5f, 0.54f), r.w * 0.44f, kRedFabric);
    b.Disc(f.P(0.5f, 0.54f), r.w * 0.34f, kWhite);
    b.p.Line(f.P(0.5f, 0.54f), f.P(0.5f, 0.32f), b.line * 1.4f, Palette::Ink);
    b.p.Line(f.P(0.5f, 0.54f), f.P(0.66f, 0.6f), b.line * 1.4f, Palette::Ink);
    b.p.FillCircle(f.P(0.5f, 0.54f), b.line * 1.5f, Palette::Ink);
}

void Radio(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect body = f.S(0, 0.18f, 1, 1);
    b.Rod(f.P(0.7f, 0.2f), f.P(0.9f, 0.02f), b.line * 1.5f, kChrome);
    b.Shadow(body, 16);
    b.LitBox(body, kTeal, f.Min() * 0.16f);
    const Rect grill = Sub(body, 0.08f, 0.18f, 0.55f, 0.84f);
    b.Box(grill, Lit(kTeal, 0.4f), 10);
    for (float y = 0.3f; y < 0.8f; y += 0.14f)
        b.p.FillRect({grill.x + b.line * 2, grill.y + grill.h * y, grill.w - b.line * 4, b.line},
                     Dim(kTeal, 0.25f));
    b.Disc({body.x + body.w * 0.76f, body.y + body.h * 0.38f}, std::min(body.w, body.h) * 0.14f, kYellow);
    b.Disc({body.x + body.w * 0.76f, body.y + body.h * 0.72f}, std::min(body.w, body.h) * 0.1f, kWhite);
}

void Tv(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Rod(f.P(0.4f, 0.16f), f.P(0.26f, 0.0f), b.line * 1.4f, Palette::StoneDark);
    b.Rod(f.P(0.6f, 0.16f), f.P(0.74f, 0.0f), b.line * 1.4f, Palette::StoneDark);
    const Rect body = f.S(0, 0.14f, 1, 0.92f);
    b.Rod(f.P(0.2f, 0.9f), f.P(0.16f, 1.0f), b.line * 2.2f, Palette::WoodDark);
    b.Rod(f.P(0.8f, 0.9f), f.P(0.84f, 1.0f), b.line * 2.2f, Palette::WoodDark);
    b.Shadow(body, 18);
    b.LitBox(body, Palette::Wood, f.Min() * 0.12f);
    const Rect screen = Sub(body, 0.07f, 0.12f, 0.74f, 0.88f);
    b.Box(screen, Color::Rgb(0x6fa7c9), 18);
    b.Shine({screen.x + screen.w * 0.3f, screen.y + screen.h * 0.28f}, {screen.w * 0.18f, screen.h * 0.1f},
            0.5f);
    b.Disc({body.x + body.w * 0.87f, body.y + body.h * 0.3f}, std::min(body.w, body.h) * 0.07f, kYellow);
    b.Disc({body.x + body.w * 0.87f, body.y + body.h * 0.6f}, std::min(body.w, body.h) * 0.07f, kYellow);
}

void Toaster(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Box(f.S(0.28f, 0.02f, 0.44f, 0.2f), Palette::WoodLight, 6);
    b.Box(f.S(0.56f, 0.06f, 0.72f, 0.2f), Palette::WoodLight, 6);
    const Rect body = f.S(0.02f, 0.16f, 0.98f, 0.96f);
    b.Shadow(body, 20);
    b.LitBox(body, kChrome, f.Min() * 0.2f);
    b.p.FillRect({body.x + body.w * 0.25f, body.y + b.line * 1.2f, body.w * 0.2f, b.line * 1.5f},
                 Palette::StoneDark);
    b.p.FillRect({body.x + body.w * 0.55f, body.y + b.line * 1.2f, body.w * 0.2f, b.line * 1.5f},
                 Palette::StoneDark);
    b.Box(Sub(body, 0.86f, 0.3f, 1.0f, 0.44f), kRedFabric, 4);
    b.Shine({body.x + body.w * 0.25f, body.y + body.h * 0.45f}, {body.w * 0.08f, body.h * 0.2f});
}

void Teapot(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.25f);
    Frame f{r};
    b.p.StrokeEllipse(f.P(0.84f, 0.55f), {r.w * 0.13f, r.h * 0.2f}, b.line * 2.6f, Ink(kWhite));
    b.p.StrokeEllipse(f.P(0.84f, 0.55f), {r.w * 0.13f, r.h * 0.2f}, b.line * 1.2f, kWhite);
    b.Shape({f.P(0.22f, 0.55f), f.P(0.02f, 0.3f), f.P(0.08f, 0.26f), f.P(0.28f, 0.45f)}, kWhite);
    b.Oval(f.P(0.5f, 0.62f), {r.w * 0.34f, r.h * 0.34f}, kWhite);
    b.Oval(f.P(0.5f, 0.3f), {r.w * 0.18f, r.h * 0.06f}, Dim(kWhite, 0.1f));
    b.Disc(f.P(0.5f, 0.2f), r.w * 0.05f, kBlueFabric);
    for (int i = 0; i < 3; ++i)
        b.p.FillCircle(f.P(0.36f + 0.14f * static_cast<float>(i), 0.66f), r.w * 0.045f, kBlueFabric);
    b.Shine(f.P(0.34f, 0.48f), {r.w * 0.07f, r.h * 0.05f});
}

void Plates(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const int n = std::max(4, c.height * 5);
    const float h = f.r.h / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const Rect plate{f.r.x + f.r.w * 0.02f, f.r.y + h * static_cast<float>(i), f.r.w * 0.96f, h * 1.1f};
        b.LitBox(plate, i % 2 ? kWhite : Color::Rgb(0xe7f0f6), h * 0.5f);
        b.p.FillRect({plate.x + plate.w * 0.2f, plate.y + plate.h * 0.45f, plate.w * 0.6f, b.line * 0.6f},
                     kBlueFabric.WithAlpha(0.7f));
    }
}

void CookingPot(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.4f);
    Frame f{r};
    b.Box(f.S(0.0f, 0.36f, 0.14f, 0.5f), Palette::StoneDark, 6);
    b.Box(f.S(0.86f, 0.36f, 1.0f, 0.5f), Palette::StoneDark, 6);
    b.Oval(f.P(0.5f, 0.22f), {r.w * 0.42f, r.h * 0.1f}, Dim(kPot, 0.1f));
    b.Disc(f.P(0.5f, 0.12f), r.w * 0.05f, Palette::StoneDark);
    const Rect body = f.S(0.1f, 0.26f, 0.9f, 0.98f);
    b.LitBox(body, kPot, r.w * 0.1f);
    b.Shine({body.x + body.w * 0.2f, body.y + body.h * 0.3f}, {body.w * 0.06f, body.h * 0.2f});
}

void Jar(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 0.75f);
    Frame f{r};
    b.Box(f.S(0.14f, 0.02f, 0.86f, 0.2f), kRedFabric, 8);
    for (float x = 0.22f; x < 0.84f; x += 0.16f) b.p.FillCircle(f.P(x, 0.11f), r.w * 0.035f, kWhite);
    const Rect body = f.S(0.06f, 0.18f, 0.94f, 1.0f);
    b.LitBox(body, Color::Rgb(0xc94b6b), r.w * 0.2f);
    b.Box(Sub(body, 0.18f, 0.34f, 0.82f, 0.7f), kWhite, 8);
    b.Shape(Heart({body.x + body.w * 0.5f, body.y + body.h * 0.52f}, body.w * 0.26f), kRedFabric);
    b.Shine({body.x + body.w * 0.22f, body.y + body.h * 0.18f}, {body.w * 0.08f, body.h * 0.06f});
}

void Milk(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect body = f.S(0.06f, 0.24f, 0.94f, 1.0f);
    b.Shape({f.P(0.06f, 0.26f), f.P(0.3f, 0.08f), f.P(0.7f, 0.08f), f.P(0.94f, 0.26f)}, Dim(kWhite, 0.06f));
    b.Box(f.S(0.38f, 0.0f, 0.62f, 0.1f), kBlueFabric, 4);
    b.Shadow(body, 8);
    b.LitBox(body, kWhite, 8);
    b.p.FillRect({body.x + b.line, body.y + body.h * 0.4f, body.w - 2 * b.line, body.h * 0.34f}, kBlueFabric);
    b.p.FillEllipse({body.x + body.w * 0.5f, body.y + body.h * 0.57f}, {body.w * 0.22f, body.h * 0.1f},
                    kWhite);
    b.p.FillCircle({body.x + body.w * 0.5f, body.y + body.h * 0.57f}, body.w * 0.05f, kBlueFabric);
}

void Cheese(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const std::vector<Vec2> wedge{f.P(0.02f, 0.34f), f.P(0.98f, 0.1f), f.P(0.98f, 0.96f), f.P(0.02f, 0.96f)};
    b.Shape(wedge, kYellow);
    b.p.FillPolygon({f.P(0.03f, 0.36f), f.P(0.97f, 0.12f), f.P(0.97f, 0.3f), f.P(0.03f, 0.5f)},
                    Lit(kYellow, 0.3f));
    for (auto [x, y, s] : {std::array<float, 3>{0.22f, 0.7f, 0.09f},
                           {0.5f, 0.55f, 0.12f},
                           {0.78f, 0.78f, 0.08f},
                           {0.8f, 0.42f, 0.06f}})
        b.p.FillEllipse(f.P(x, y), {f.Min() * s, f.Min() * s * 0.9f}, Dim(kYellow, 0.22f));
}

void Watermelon(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.7f);
    Frame f{r};
    b.Oval(f.P(0.5f, 0.52f), {r.w * 0.49f, r.h * 0.46f}, Palette::GrassDark);
    for (float x = 0.2f; x < 0.85f; x += 0.15f)
        b.p.FillEllipse(f.P(x, 0.52f), {r.w * 0.035f, r.h * 0.4f}, Palette::Leaf);
    b.Shine(f.P(0.3f, 0.26f), {r.w * 0.12f, r.h * 0.07f}, 0.35f);
}

void Cake(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.1f);
    Frame f{r};
    b.Oval(f.P(0.5f, 0.94f), {r.w * 0.48f, r.h * 0.06f}, kWhite);
    b.LitBox(f.S(0.08f, 0.42f, 0.92f, 0.92f), kPink, 16);
    b.p.FillRect({f.X(0.1f), f.Y(0.62f), r.w * 0.8f, r.h * 0.06f}, kWhite);
    b.LitBox(f.S(0.2f, 0.16f, 0.8f, 0.46f), Color::Rgb(0x8a5434), 14);
    for (float x = 0.28f; x < 0.8f; x += 0.16f) b.p.FillCircle(f.P(x, 0.19f), r.w * 0.05f, kWhite);
    b.Disc(f.P(0.5f, 0.1f), r.w * 0.07f, kRedFabric);
}

void Bottle(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 0.38f);
    Frame f{r};
    b.Box(f.S(0.36f, 0.0f, 0.64f, 0.1f), kRedFabric, 4);
    b.Shape({f.P(0.38f, 0.08f), f.P(0.62f, 0.08f), f.P(0.62f, 0.28f), f.P(0.92f, 0.42f), f.P(0.92f, 0.98f),
             f.P(0.08f, 0.98f), f.P(0.08f, 0.42f), f.P(0.38f, 0.28f)},
            Color::Rgb(0x7cc38e));
    b.Box(f.S(0.14f, 0.55f, 0.86f, 0.78f), kWhite, 6);
    b.Shine(f.P(0.24f, 0.48f), {r.w * 0.05f, r.h * 0.06f});
}

void Eggs(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect tray = f.S(0, 0.48f, 1, 1);
    const int n = std::max(2, static_cast<int>(std::round(f.r.w / (f.r.h * 0.55f))));
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        b.Oval(f.P(x, 0.4f), {f.r.w / static_cast<float>(n) * 0.36f, f.r.h * 0.3f}, Color::Rgb(0xf6ead2));
        b.Shine(f.P(x - 0.04f, 0.28f), {f.r.w / static_cast<float>(n) * 0.08f, f.r.h * 0.06f}, 0.6f);
    }
    b.LitBox(tray, Color::Rgb(0xb9a88c), 12);
    for (int i = 1; i < n; ++i)
        b.p.FillRect({f.X(static_cast<float>(i) / static_cast<float>(n)) - b.line / 2, tray.y + b.line,
                      b.line, tray.h * 0.6f},
                     Dim(Color::Rgb(0xb9a88c), 0.2f));
}

void Fish(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 2.0f);
    Frame f{r};
    b.Shape({f.P(0.78f, 0.5f), f.P(1.0f, 0.16f), f.P(1.0f, 0.84f)}, kTeal);
    b.Oval(f.P(0.44f, 0.5f), {r.w * 0.4f, r.h * 0.4f}, kTeal);
    b.p.FillEllipse(f.P(0.46f, 0.62f), {r.w * 0.3f, r.h * 0.18f}, Lit(kTeal, 0.35f));
    b.Disc(f.P(0.2f, 0.42f), r.h * 0.09f, kWhite);
    b.p.FillCircle(f.P(0.2f, 0.42f), r.h * 0.045f, Palette::Ink);
    b.p.StrokeEllipse(f.P(0.32f, 0.5f), {r.w * 0.02f, r.h * 0.22f}, b.line, Ink(kTeal));
}

void Shirts(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Color colours[] = {kBlueFabric, kWhite, kRedFabric, kGreenFabric, kYellow};
    const int n = std::max(3, c.height * 3);
    const float h = f.r.h / static_cast<float>(n);
    for (int i = n - 1; i >= 0; --i) {
        const Rect s{f.r.x + f.r.w * 0.04f, f.r.y + h * static_cast<float>(i), f.r.w * 0.92f, h * 1.04f};
        const Color col = colours[(i + c.width) % 5];
        b.LitBox(s, col, h * 0.25f);
        // The collar.
        b.p.FillPolygon({{s.x + s.w * 0.4f, s.y + b.line},
                         {s.x + s.w * 0.6f, s.y + b.line},
                         {s.x + s.w * 0.5f, s.y + s.h * 0.45f}},
                        Dim(col, 0.25f));
    }
}

void Hanger(const PackBrush& b, const Frame& f) {
    b.p.StrokeCircle(f.P(0.5f, 0.06f), f.r.w * 0.07f, b.line * 1.2f, Palette::StoneDark);
    b.Rod(f.P(0.5f, 0.12f), f.P(0.12f, 0.24f), b.line * 1.6f, Palette::WoodLight);
    b.Rod(f.P(0.5f, 0.12f), f.P(0.88f, 0.24f), b.line * 1.6f, Palette::WoodLight);
}

void Dress(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    Hanger(b, f);
    b.Shape({f.P(0.32f, 0.2f), f.P(0.68f, 0.2f), f.P(0.62f, 0.46f), f.P(0.96f, 0.98f), f.P(0.04f, 0.98f),
             f.P(0.38f, 0.46f)},
            kPurple);
    b.p.FillRect({f.X(0.36f), f.Y(0.44f), f.r.w * 0.28f, f.r.h * 0.04f}, kYellow);
    for (float x = 0.25f; x < 0.8f; x += 0.18f)
        b.p.FillCircle(f.P(x, 0.8f), f.r.w * 0.04f, Lit(kPurple, 0.45f));
}

void Coat(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    Hanger(b, f);
    b.Shape({f.P(0.2f, 0.22f), f.P(0.8f, 0.22f), f.P(0.94f, 0.5f), f.P(0.86f, 0.98f), f.P(0.14f, 0.98f),
             f.P(0.06f, 0.5f)},
            Color::Rgb(0xb35a3c));
    b.p.FillPolygon({f.P(0.42f, 0.22f), f.P(0.58f, 0.22f), f.P(0.5f, 0.4f)}, kWhite);
    b.p.Line(f.P(0.5f, 0.4f), f.P(0.5f, 0.96f), b.line, Ink(Color::Rgb(0xb35a3c)));
    for (float y : {0.5f, 0.65f, 0.8f}) b.p.FillCircle(f.P(0.56f, y), f.r.w * 0.03f, kYellow);
    b.Box(f.S(0.16f, 0.68f, 0.36f, 0.8f), Dim(Color::Rgb(0xb35a3c), 0.15f), 6);
}

void Shoes(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    for (int i = 0; i < 2; ++i) {
        const float x0 = i == 0 ? 0.02f : 0.52f;
        Frame s{f.S(x0, 0.2f, x0 + 0.46f, 0.96f)};
        b.Shape({s.P(0.04f, 0.1f), s.P(0.44f, 0.1f), s.P(0.5f, 0.48f), s.P(0.96f, 0.62f), s.P(0.98f, 0.96f),
                 s.P(0.04f, 0.96f)},
                kRedFabric);
        b.p.FillRect({s.X(0.04f), s.Y(0.84f), s.r.w * 0.92f, s.r.h * 0.1f}, kWhite);
        b.p.Line(s.P(0.46f, 0.5f), s.P(0.6f, 0.4f), b.line, kWhite);
    }
}

void Hatbox(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.2f);
    Frame f{r};
    b.Oval(f.P(0.5f, 0.86f), {r.w * 0.48f, r.h * 0.12f}, Dim(kPink, 0.2f));
    b.p.FillRect({f.X(0.02f), f.Y(0.2f), r.w * 0.96f, r.h * 0.66f}, Ink(kPink));
    b.p.FillRect({f.X(0.02f) + b.line, f.Y(0.2f), r.w * 0.96f - 2 * b.line, r.h * 0.66f}, kPink);
    b.Oval(f.P(0.5f, 0.2f), {r.w * 0.48f, r.h * 0.14f}, Lit(kPink, 0.25f));
    b.p.FillRect({f.X(0.44f), f.Y(0.3f), r.w * 0.12f, r.h * 0.58f}, kWhite);
    b.Shape({f.P(0.5f, 0.2f), f.P(0.34f, 0.08f), f.P(0.36f, 0.28f)}, kWhite);
    b.Shape({f.P(0.5f, 0.2f), f.P(0.66f, 0.08f), f.P(0.64f, 0.28f)}, kWhite);
}

void Drum(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 1.1f);
    Frame f{r};
    b.Rod(f.P(0.3f, 0.3f), f.P(0.06f, 0.02f), b.line * 2, Palette::WoodLight);
    b.Rod(f.P(0.7f, 0.3f), f.P(0.94f, 0.02f), b.line * 2, Palette::WoodLight);
    b.p.FillRect({f.X(0.04f), f.Y(0.32f), r.w * 0.92f, r.h * 0.56f}, Ink(kRedFabric));
    b.p.FillRect({f.X(0.04f) + b.line, f.Y(0.32f), r.w * 0.92f - 2 * b.line, r.h * 0.56f}, kRedFabric);
    for (int i = 0; i < 5; ++i) {
        const float x = 0.08f + 0.21f * static_cast<float>(i);
        b.p.Line(f.P(x, 0.42f), f.P(x + 0.1f, 0.8f), b.line, kYellow);
        b.p.Line(f.P(x + 0.1f, 0.8f), f.P(x + 0.2f, 0.42f), b.line, kYellow);
    }
    b.Oval(f.P(0.5f, 0.88f), {r.w * 0.46f, r.h * 0.08f}, kWhite);
    b.Oval(f.P(0.5f, 0.32f), {r.w * 0.46f, r.h * 0.12f}, kWhite);
}

void Robot(const PackBrush& b, const ItemCanvas& c) {
    Frame f{FitItem(c.box, c, 0.62f)};
    b.Rod(f.P(0.5f, 0.12f), f.P(0.5f, 0.03f), b.line * 1.4f, Palette::StoneDark);
    b.Disc(f.P(0.5f, 0.03f), f.r.w * 0.06f, kRedFabric);
    b.LitBox(f.S(0.2f, 0.1f, 0.8f, 0.38f), kChrome, 14);
    b.Disc(f.P(0.38f, 0.24f), f.r.w * 0.07f, kYellow);
    b.Disc(f.P(0.62f, 0.24f), f.r.w * 0.07f, kYellow);
    b.Box(f.S(0.0f, 0.44f, 0.14f, 0.7f), kChrome, 8);
    b.Box(f.S(0.86f, 0.44f, 1.0f, 0.7f), kChrome, 8);
    b.LitBox(f.S(0.12f, 0.4f, 0.88f, 0.78f), kBlueFabric, 12);
    b.Box(f.S(0.34f, 0.5f, 0.66f, 0.64f), kYellow, 6);
    b.Box(f.S(0.2f, 0.78f, 0.42f, 0.99f), kChrome, 6);
    b.Box(f.S(0.58f, 0.78f, 0.8f, 0.99f), kChrome, 6);
}

void Globe(const PackBrush& b, const ItemCanvas& c) {
    Frame f{FitItem(c.box, c, 0.8f)};
    b.Oval(f.P(0.5f, 0.95f), {f.r.w * 0.3f, f.r.h * 0.045f}, Palette::WoodDark);
    b.Rod(f.P(0.5f, 0.93f), f.P(0.5f, 0.78f), b.line * 2.2f, Palette::WoodDark);
    b.p.StrokeEllipse(f.P(0.5f, 0.42f), {f.r.w * 0.46f, f.r.h * 0.37f}, b.line * 1.6f, Palette::GoldDark);
    b.Ball(f.P(0.5f, 0.42f), f.r.w * 0.4f, Palette::Water);
    b.p.FillPolygon(
        {f.P(0.3f, 0.3f), f.P(0.5f, 0.22f), f.P(0.58f, 0.36f), f.P(0.44f, 0.5f), f.P(0.32f, 0.44f)},
        Palette::Grass);
    b.p.FillPolygon({f.P(0.6f, 0.5f), f.P(0.74f, 0.46f), f.P(0.7f, 0.64f), f.P(0.58f, 0.62f)},
                    Palette::Grass);
}

void Trophy(const PackBrush& b, const ItemCanvas& c) {
    Frame f{FitItem(c.box, c, 0.7f)};
    b.Box(f.S(0.18f, 0.82f, 0.82f, 0.98f), Palette::WoodDark, 6);
    b.Rod(f.P(0.5f, 0.82f), f.P(0.5f, 0.58f), b.line * 3, Palette::GoldDark);
    b.p.StrokeCircle(f.P(0.14f, 0.3f), f.r.w * 0.12f, b.line * 2, Palette::GoldDark);
    b.p.StrokeCircle(f.P(0.86f, 0.3f), f.r.w * 0.12f, b.line * 2, Palette::GoldDark);
    std::vector<Vec2> cup{f.P(0.14f, 0.08f), f.P(0.86f, 0.08f)};
    auto bowl = Arc(f.P(0.5f, 0.1f), {f.r.w * 0.36f, f.r.h * 0.5f}, 0, kPi, 14);
    cup.insert(cup.end(), bowl.begin(), bowl.end());
    b.Shape(cup, Palette::Gold);
    b.Shape(Star(f.P(0.5f, 0.3f), f.r.w * 0.14f, f.r.w * 0.06f), Palette::GoldLight);
}

// The kinds drawn cell by cell: each covered cell its own piece, joined to its neighbours.
void BlockPiece(const PackBrush& b, const ItemCanvas& c, Color col, bool studs) {
    const float pad = b.line * 0.5f;
    for (const Rect& cell : c.cells) b.p.FillRect(Inset(cell, -pad), Ink(col));
    for (const Rect& cell : c.cells) b.p.FillRect(Inset(cell, b.line - pad), col);
    for (const Rect& cell : c.cells) {
        b.p.FillRect({cell.x + b.line, cell.y + b.line, cell.w - 2 * b.line, cell.h * 0.12f}, Lit(col, 0.3f));
        b.p.StrokeRect(Inset(cell, cell.w * 0.16f), b.line * 0.7f, Dim(col, 0.15f));
        if (studs) b.Ball({cell.x + cell.w / 2, cell.y + cell.h / 2}, cell.w * 0.16f, Lit(col, 0.08f));
    }
}

void Blocks(const PackBrush& b, const ItemCanvas& c) {
    const Color colours[] = {kRedFabric, kBlueFabric, kYellow, kGreenFabric, kPurple};
    BlockPiece(b, c, colours[(c.width * 3 + c.height + static_cast<int>(c.cells.size())) % 5], true);
}

void Sofa(const PackBrush& b, const ItemCanvas& c) {
    const Color col = Color::Rgb(0x5aa0c8);
    BlockPiece(b, c, col, false);
    for (const Rect& cell : c.cells) {
        const Rect cushion = Inset(cell, cell.w * 0.12f);
        b.p.FillRoundedRect(cushion, cell.w * 0.18f, Lit(col, 0.18f));
        b.p.FillCircle({cushion.x + cushion.w / 2, cushion.y + cushion.h / 2}, cell.w * 0.04f,
                       Dim(col, 0.3f));
    }
}

void Shelf(const PackBrush& b, const ItemCanvas& c) {
    BlockPiece(b, c, Palette::WoodLight, false);
    const Color tints[] = {kRedFabric, kBlueFabric, kYellow, kGreenFabric};
    int k = 0;
    for (const Rect& cell : c.cells) {
        b.p.FillRect({cell.x + b.line, cell.y + cell.h * 0.78f, cell.w - 2 * b.line, b.line * 1.4f},
                     Palette::WoodDark);
        for (int i = 0; i < 3; ++i)
            b.Box({cell.x + cell.w * (0.2f + 0.2f * static_cast<float>(i)),
                   cell.y + cell.h * (0.3f + 0.06f * static_cast<float>(i % 2)), cell.w * 0.16f,
                   cell.h * (0.48f - 0.06f * static_cast<float>(i % 2))},
                  tints[(k + i) % 4], 4);
        ++k;
    }
}

}  // namespace

const std::vector<ItemKind>& ItemKinds() {
    static const std::vector<ItemKind> kinds = {
        {"box", Box},
        {"books", Books},
        {"suitcase", Suitcase},
        {"pillow", Pillow},
        {"blanket", Blanket},
        {"teddy", Teddy},
        {"ball", Ball},
        {"lamp", Lamp},
        {"plant", Plant},
        {"vase", Vase},
        {"clock", Clock},
        {"radio", Radio},
        {"tv", Tv},
        {"toaster", Toaster},
        {"teapot", Teapot},
        {"plates", Plates},
        {"pot", CookingPot},
        {"jar", Jar},
        {"milk", Milk},
        {"cheese", Cheese},
        {"watermelon", Watermelon},
        {"cake", Cake},
        {"bottle", Bottle},
        {"eggs", Eggs},
        {"fish", Fish},
        {"shirts", Shirts},
        {"dress", Dress},
        {"coat", Coat},
        {"shoes", Shoes},
        {"hatbox", Hatbox},
        {"drum", Drum},
        {"robot", Robot},
        {"globe", Globe},
        {"trophy", Trophy},
        {"blocks", Blocks, true},
        {"sofa", Sofa, true},
        {"shelf", Shelf, true},
    };
    return kinds;
}

const ItemKind* FindItemKind(const std::string& name) {
    for (const ItemKind& k : ItemKinds())
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace Packing::art
