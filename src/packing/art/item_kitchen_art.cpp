// The kitchen and the fridge: the toaster, teapot, plates and pot, and the food.
#include <algorithm>
#include <array>
#include <cmath>

#include "packing/art/item_painters.h"

namespace Packing::art::items {

using brindle::kPi;
using brindle::Palette;

void Toaster(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    // The slices reach down to 0.2 while the body starts at 0.16, so they must be painted first to
    // look as if they stick out of it. Their different tops make one stand higher.
    b.Box(f.S(0.28f, 0.02f, 0.44f, 0.2f), Palette::WoodLight, 6);
    b.Box(f.S(0.56f, 0.06f, 0.72f, 0.2f), Palette::WoodLight, 6);
    const Rect body = f.S(0.02f, 0.16f, 0.98f, 0.96f);
    b.Shadow(body, 20);
    b.LitBox(body, kChrome, f.Min() * 0.2f);
    // In fractions of the frame this slot runs from 0.26 to 0.45, a little wider than the slice
    // above it, which runs from 0.28 to 0.44; the second slot matches its slice the same way.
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
    // The handle is one ellipse stroked twice: ink 2.6 lines wide, then white 1.2 wide, which
    // leaves 0.7 of a line of ink on each side. The body's oval, reaching to 0.84, then hides the
    // inner half of the loop.
    b.p.StrokeEllipse(f.P(0.84f, 0.55f), {r.w * 0.13f, r.h * 0.2f}, b.line * 2.6f, Ink(kWhite));
    b.p.StrokeEllipse(f.P(0.84f, 0.55f), {r.w * 0.13f, r.h * 0.2f}, b.line * 1.2f, kWhite);
    // The spout's root, at 0.22 to 0.28, lies under the body's oval, so this too has to come
    // before it.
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
    // Five plates for each cell of height, so a taller item gets more plates rather than thicker
    // ones.
    const int n = std::max(4, c.height * 5);
    const float h = f.r.h / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Each plate is 10% taller than its share and the stack is painted downwards, so the next
        // plate covers the lower edge of the one above.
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
    // The body comes after the handles and the lid: from 0.1 to 0.9 it covers the handles' inner
    // ends, and its top at 0.26 hides the lower part of the lid, which reaches 0.32.
    const Rect body = f.S(0.1f, 0.26f, 0.9f, 0.98f);
    b.LitBox(body, kPot, r.w * 0.1f);
    b.Shine({body.x + body.w * 0.2f, body.y + body.h * 0.3f}, {body.w * 0.06f, body.h * 0.2f});
}

void Jar(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 0.75f);
    Frame f{r};
    b.Box(f.S(0.14f, 0.02f, 0.86f, 0.2f), kRedFabric, 8);
    // Four dots, at 0.22, 0.38, 0.54 and 0.7; the next, at 0.86, would fall on the lid's right
    // edge.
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
    // The sloping top reaches down to 0.26 and the carton starts at 0.24, so painting the carton
    // later hides the seam.
    b.Shape({f.P(0.06f, 0.26f), f.P(0.3f, 0.08f), f.P(0.7f, 0.08f), f.P(0.94f, 0.26f)}, Dim(kWhite, 0.06f));
    b.Box(f.S(0.38f, 0.0f, 0.62f, 0.1f), kBlueFabric, 4);
    b.Shadow(body, 8);
    b.LitBox(body, kWhite, 8);
    // The band runs from 0.4 to 0.74 of the body, so its middle is 0.57, the height at which the
    // oval and the spot are centred. Move the band and those two must move with it.
    b.p.FillRect({body.x + b.line, body.y + body.h * 0.4f, body.w - 2 * b.line, body.h * 0.34f}, kBlueFabric);
    b.p.FillEllipse({body.x + body.w * 0.5f, body.y + body.h * 0.57f}, {body.w * 0.22f, body.h * 0.1f},
                    kWhite);
    b.p.FillCircle({body.x + body.w * 0.5f, body.y + body.h * 0.57f}, body.w * 0.05f, kBlueFabric);
}

void Cheese(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const std::vector<Vec2> wedge{f.P(0.02f, 0.34f), f.P(0.98f, 0.1f), f.P(0.98f, 0.96f), f.P(0.02f, 0.96f)};
    b.Shape(wedge, kYellow);
    // The pale strip follows the slanted top but stays 0.01 inside the wedge at both ends and 0.02
    // below its edge, to leave the outline showing.
    b.p.FillPolygon({f.P(0.03f, 0.36f), f.P(0.97f, 0.12f), f.P(0.97f, 0.3f), f.P(0.03f, 0.5f)},
                    Lit(kYellow, 0.3f));
    // Only the first entry names its type: a bare braced list gives nothing to deduce from, and
    // the others then convert to it. The third number is the hole's size as a share of the shorter
    // side.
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
    // Five stripes, from 0.2 to 0.8 in steps of 0.15, so they lie evenly about the middle at 0.5.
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
    // The upper tier ends at 0.46, below the lower tier's top at 0.42, and is painted after it so
    // that it seems to stand on it.
    b.LitBox(f.S(0.2f, 0.16f, 0.8f, 0.46f), Color::Rgb(0x8a5434), 14);
    // Four dabs, at 0.28, 0.44, 0.6 and 0.76, all within the upper tier, which spans 0.2 to 0.8.
    for (float x = 0.28f; x < 0.8f; x += 0.16f) b.p.FillCircle(f.P(x, 0.19f), r.w * 0.05f, kWhite);
    b.Disc(f.P(0.5f, 0.1f), r.w * 0.07f, kRedFabric);
}

void Bottle(const PackBrush& b, const ItemCanvas& c) {
    // In a single square cell of 100 the bottle is 38 wide. In a 100 x 200 box the ratio 0.5 lies
    // within the allowed 0.27 to 0.53, so the bottle fills the box.
    const Rect r = FitItem(c.box, c, 0.38f);
    Frame f{r};
    b.Box(f.S(0.36f, 0.0f, 0.64f, 0.1f), kRedFabric, 4);
    // The points go round the outline in order, neck, right side, base, left side; out of order
    // the edges would cross. The neck starts at 0.08 and covers the cap's lower edge at 0.1.
    b.Shape({f.P(0.38f, 0.08f), f.P(0.62f, 0.08f), f.P(0.62f, 0.28f), f.P(0.92f, 0.42f), f.P(0.92f, 0.98f),
             f.P(0.08f, 0.98f), f.P(0.08f, 0.42f), f.P(0.38f, 0.28f)},
            Color::Rgb(0x7cc38e));
    b.Box(f.S(0.14f, 0.55f, 0.86f, 0.78f), kWhite, 6);
    b.Shine(f.P(0.24f, 0.48f), {r.w * 0.05f, r.h * 0.06f});
}

void Eggs(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect tray = f.S(0, 0.48f, 1, 1);
    // One egg for each 0.55 of the height: a 200 x 100 box gives 200 / 55 = 3.6, rounded to 4.
    // Narrow boxes still get two.
    const int n = std::max(2, static_cast<int>(std::round(f.r.w / (f.r.h * 0.55f))));
    for (int i = 0; i < n; ++i) {
        // The middle of the egg's equal share of the width: with four eggs, 0.125, 0.375, 0.625
        // and 0.875.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        b.Oval(f.P(x, 0.4f), {f.r.w / static_cast<float>(n) * 0.36f, f.r.h * 0.3f}, Color::Rgb(0xf6ead2));
        b.Shine(f.P(x - 0.04f, 0.28f), {f.r.w / static_cast<float>(n) * 0.08f, f.r.h * 0.06f}, 0.6f);
    }
    // The eggs reach down to 0.7 and the tray starts at 0.48, so painting it after them makes them
    // sit in it.
    b.LitBox(tray, Color::Rgb(0xb9a88c), 12);
    // Starts at 1 because the grooves lie between eggs: n eggs have n - 1 of them, and none falls
    // on the tray's ends.
    for (int i = 1; i < n; ++i)
        b.p.FillRect({f.X(static_cast<float>(i) / static_cast<float>(n)) - b.line / 2, tray.y + b.line,
                      b.line, tray.h * 0.6f},
                     Dim(Color::Rgb(0xb9a88c), 0.2f));
}

void Fish(const PackBrush& b, const ItemCanvas& c) {
    const Rect r = FitItem(c.box, c, 2.0f);
    Frame f{r};
    // The tail's point at 0.78 lies under the body, which reaches 0.84, so the tail is painted
    // first and joins without a gap.
    b.Shape({f.P(0.78f, 0.5f), f.P(1.0f, 0.16f), f.P(1.0f, 0.84f)}, kTeal);
    b.Oval(f.P(0.44f, 0.5f), {r.w * 0.4f, r.h * 0.4f}, kTeal);
    b.p.FillEllipse(f.P(0.46f, 0.62f), {r.w * 0.3f, r.h * 0.18f}, Lit(kTeal, 0.35f));
    // The eye and its pupil both take their radius from the height, so they stay round and keep
    // their proportion when the fish is stretched.
    b.Disc(f.P(0.2f, 0.42f), r.h * 0.09f, kWhite);
    b.p.FillCircle(f.P(0.2f, 0.42f), r.h * 0.045f, Palette::Ink);
    b.p.StrokeEllipse(f.P(0.32f, 0.5f), {r.w * 0.02f, r.h * 0.22f}, b.line, Ink(kTeal));
}

}  // namespace Packing::art::items
