// The household things: boxes, books, suitcases, bedding, the teddy and the ball, lamps,
// plants, vases, clocks, the radio and the television.
#include <algorithm>
#include <cmath>

#include "packing/art/item_painters.h"

namespace Packing::art::items {

using brindle::kPi;
using brindle::Palette;

void Box(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Shadow(c.box, 10);
    b.LitBox(c.box, kCardboard, f.Min() * 0.06f);
    // Flaps and tape across the top, a label on the front.
    b.p.FillRect({f.X(0.06f), f.Y(0.22f), f.r.w * 0.88f, b.line}, Ink(kCardboard).WithAlpha(0.5f));
    // The tape runs from 0.02 to 0.52 of the height, so it must follow the flap line at 0.22 to
    // lie over it.
    b.p.FillRect({f.X(0.44f), f.Y(0.02f), f.r.w * 0.12f, f.r.h * 0.5f}, kTape);
    b.p.FillRect({f.X(0.44f), f.Y(0.02f), b.line * 0.6f, f.r.h * 0.5f}, Dim(kTape, 0.2f));
    // Fitting keeps the label's proportions on wide boxes: on a 200 x 100 box the area is 120 x
    // 30, and the label becomes 66 x 30, centred in it.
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
    // A book is about 40 pixels wide, or 22% of the height on tall items. A 200 x 100 box gives
    // 200 / 40 = 5 books; a 100 x 200 box gives 100 / 44, rounded to 2, and is raised to 3.
    const int n = std::max(3, static_cast<int>(std::round(f.r.w / std::max(40.0f, f.r.h * 0.22f))));
    const float w = f.r.w / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The remainder cycles through 0, 1, 2, so the tops sit at 0.02, 0.08 and 0.14 of the
        // height in turn, and every spine still ends at the bottom of the box.
        const float top = f.r.h * (0.02f + 0.12f * static_cast<float>((i * 7) % 3) / 2);
        const Rect spine{f.r.x + w * static_cast<float>(i), f.r.y + top, w, f.r.h - top};
        // As 3 and 7 share no factor, seven books in a row get seven different colours. With a
        // width of 1 the indices run 1, 4, 0, 3, 6, 2, 5.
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
    // The handle comes before the body, whose top at 0.16 then hides the ends of the posts at 0.2.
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
    // Two folds for each cell of height, so the folds stay about equally thick on taller blankets.
    const int layers = std::max(2, c.height * 2);
    const Color colours[] = {kBlueFabric, kYellow, kRedFabric, kGreenFabric};
    const float h = f.r.h / static_cast<float>(layers);
    // Painted from the bottom fold up: each is 5% taller than its share, and the fold above has to
    // cover that overlap.
    for (int i = layers - 1; i >= 0; --i) {
        // Odd folds shift right by 3% of the width; as each is 97% wide, they end flush with the
        // right side and even ones with the left.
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
    // Circles take their radius from the width alone and stay round when FitItem stretches the
    // picture; only the body and tummy ovals take up the extra height.
    const float m = f.r.w;
    b.Disc(f.P(0.2f, 0.16f), m * 0.12f, kTeddy);
    b.Disc(f.P(0.8f, 0.16f), m * 0.12f, kTeddy);
    b.Oval(f.P(0.5f, 0.72f), {m * 0.36f, f.r.h * 0.26f}, kTeddy);
    b.Disc(f.P(0.22f, 0.9f), m * 0.13f, Lit(kTeddy, 0.1f));
    b.Disc(f.P(0.78f, 0.9f), m * 0.13f, Lit(kTeddy, 0.1f));
    // The head follows the ears and the body to hide where they meet it, and the muzzle, nose and
    // eyes must come after the head.
    b.Ball(f.P(0.5f, 0.33f), m * 0.3f, kTeddy);
    b.p.FillEllipse(f.P(0.5f, 0.42f), {m * 0.13f, m * 0.09f}, Lit(kTeddy, 0.45f));
    b.p.FillCircle(f.P(0.5f, 0.39f), m * 0.04f, Ink(kTeddy));
    b.p.FillCircle(f.P(0.38f, 0.29f), m * 0.035f, Palette::Ink);
    b.p.FillCircle(f.P(0.62f, 0.29f), m * 0.035f, Palette::Ink);
    b.p.FillEllipse(f.P(0.5f, 0.73f), {m * 0.18f, f.r.h * 0.13f}, Lit(kTeddy, 0.35f));
    b.Shape(Heart(f.P(0.5f, 0.62f), m * 0.14f), kRedFabric);
}

void Ball(const PackBrush& b, const ItemCanvas& c) {
    // Fit, not FitItem, since even a slight stretch would spoil the circle. A 100 x 200 box, inset
    // by 2, leaves 96 x 196, so the ball is 96 across and lies at the bottom.
    const Rect r = Fit(Inset(c.box, 2), 1.0f);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    const float rad = r.w / 2;
    b.p.FillCircle(centre, rad, Ink(kRedFabric));
    const Color stripes[] = {kRedFabric, kWhite, kBlueFabric, kWhite, kYellow, kWhite};
    // Each wedge is the centre plus an arc of 60 degrees. The arcs stop one line short of the full
    // radius, so the disc of ink beneath shows as the outline.
    for (int i = 0; i < 6; ++i) {
        std::vector<Vec2> wedge{centre};
        auto arc = Arc(centre, {rad - b.line, rad - b.line}, static_cast<float>(i) * kPi / 3,
                       static_cast<float>(i + 1) * kPi / 3, 8);
        wedge.insert(wedge.end(), arc.begin(), arc.end());
        b.p.FillPolygon(wedge, stripes[i]);
    }
    // The cap covers the point where the six tips meet, so it goes on after them.
    b.p.FillCircle(centre, rad * 0.14f, kYellow);
    b.Shine({centre.x - rad * 0.38f, centre.y - rad * 0.42f}, {rad * 0.24f, rad * 0.14f});
}

void Lamp(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    b.Oval(f.P(0.5f, 0.94f), {f.r.w * 0.3f, f.r.h * 0.05f}, Palette::WoodDark);
    // The pole reaches up to 0.45, just inside the shade's lower edge at 0.48, so the shade
    // painted next hides its end. Three line widths are the least it gets, which keeps it visible
    // on narrow lamps.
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
        // With y down, -pi / 2 points straight up; the five leaves fan out from it in steps of
        // 0.45 radians, up to 0.9 to either side. The middle one ends at 0.62 - 0.55 = 0.07 of the
        // height.
        const float a = -kPi / 2 + (static_cast<float>(i) - 2) * 0.45f;
        const Vec2 base = f.P(0.5f, 0.62f);
        const Vec2 tip{base.x + std::cos(a) * f.r.w * 0.42f, base.y + std::sin(a) * f.r.h * 0.55f};
        const Vec2 mid = (base + tip) * 0.5f;
        // The leaf's direction turned by a right angle and scaled to 22% of its length: added to
        // and taken from the midpoint, it makes a diamond that keeps its proportions at any angle.
        const Vec2 side{-(tip.y - base.y) * 0.22f, (tip.x - base.x) * 0.22f};
        b.Shape({base, mid + side, tip, mid - side}, i % 2 ? Palette::Leaf : Palette::GrassDark);
    }
    // The pot goes over the leaves, so its rim, from 0.6 to 0.68, hides the point at 0.62 where
    // they all start.
    b.Shape(pot, kPot);
    b.p.FillRect({f.X(0.17f), f.Y(0.6f), f.r.w * 0.66f, f.r.h * 0.08f}, Dim(kPot, 0.1f));
    b.p.StrokeRect({f.X(0.17f), f.Y(0.6f), f.r.w * 0.66f, f.r.h * 0.08f}, b.line, Ink(kPot));
}

void Vase(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Color flowers[] = {kPink, kYellow, kRedFabric, kPurple};
    // All stems are drawn before any flower, so no stem crosses a head. Both loops work out the
    // head with the same formula, and a change to one must be made in the other.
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
    // The arc leaves out 0.6 radians on either side of -pi / 2, and the two neck points listed
    // first close that gap. The neck at 0.5 also covers the lower ends of the stems at 0.55.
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
    // The case covers the inner ends of the bells and legs, so those are drawn first; the face and
    // hands build up on top of it.
    b.Ball(f.P(0.5f, 0.54f), r.w * 0.44f, kRedFabric);
    b.Disc(f.P(0.5f, 0.54f), r.w * 0.34f, kWhite);
    b.p.Line(f.P(0.5f, 0.54f), f.P(0.5f, 0.32f), b.line * 1.4f, Palette::Ink);
    b.p.Line(f.P(0.5f, 0.54f), f.P(0.66f, 0.6f), b.line * 1.4f, Palette::Ink);
    // The hub comes last to cover the joint where both hands start.
    b.p.FillCircle(f.P(0.5f, 0.54f), b.line * 1.5f, Palette::Ink);
}

void Radio(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Rect body = f.S(0, 0.18f, 1, 1);
    // The aerial starts at 0.2, below the body's top edge at 0.18, so the body painted later makes
    // it seem to come from behind.
    b.Rod(f.P(0.7f, 0.2f), f.P(0.9f, 0.02f), b.line * 1.5f, kChrome);
    b.Shadow(body, 16);
    b.LitBox(body, kTeal, f.Min() * 0.16f);
    const Rect grill = Sub(body, 0.08f, 0.18f, 0.55f, 0.84f);
    b.Box(grill, Lit(kTeal, 0.4f), 10);
    // Four slots, at 0.3, 0.44, 0.58 and 0.72 of the grill; the next step, 0.86, is past the
    // limit.
    for (float y = 0.3f; y < 0.8f; y += 0.14f)
        b.p.FillRect({grill.x + b.line * 2, grill.y + grill.h * y, grill.w - b.line * 4, b.line},
                     Dim(kTeal, 0.25f));
    // Sized by the shorter side, the knobs stay round and keep clear of the grill, which ends at
    // 0.55 of the width.
    b.Disc({body.x + body.w * 0.76f, body.y + body.h * 0.38f}, std::min(body.w, body.h) * 0.14f, kYellow);
    b.Disc({body.x + body.w * 0.76f, body.y + body.h * 0.72f}, std::min(body.w, body.h) * 0.1f, kWhite);
}

void Tv(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    // Aerials and legs overlap the body by 0.02 of the height, at 0.16 against its top of 0.14 and
    // 0.9 against its bottom of 0.92, so no gap shows once the body covers their ends.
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
    // With a radius of at most 0.07 of the body's width, the knobs span 0.8 to 0.94 and stay right
    // of the screen, which ends at 0.74.
    b.Disc({body.x + body.w * 0.87f, body.y + body.h * 0.3f}, std::min(body.w, body.h) * 0.07f, kYellow);
    b.Disc({body.x + body.w * 0.87f, body.y + body.h * 0.6f}, std::min(body.w, body.h) * 0.07f, kYellow);
}

}  // namespace Packing::art::items
