// The wardrobe and the toy chest: shirts, dresses, coats, shoes and the hatbox; the drum,
// robot, globe and trophy.
#include <algorithm>

#include "packing/art/item_painters.h"

namespace Packing::art::items {

using brindle::kPi;
using brindle::Palette;

namespace {

// Dress and Coat call this first, so the garment goes over it. The arms reach x 0.12 and 0.88,
// wider than either pair of shoulders, so their ends stay in sight.
void Hanger(const PackBrush& b, const Frame& f) {
    b.p.StrokeCircle(f.P(0.5f, 0.06f), f.r.w * 0.07f, b.line * 1.2f, Palette::StoneDark);
    b.Rod(f.P(0.5f, 0.12f), f.P(0.12f, 0.24f), b.line * 1.6f, Palette::WoodLight);
    b.Rod(f.P(0.5f, 0.12f), f.P(0.88f, 0.24f), b.line * 1.6f, Palette::WoodLight);
}

}  // namespace

void Shirts(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    const Color colours[] = {kBlueFabric, kWhite, kRedFabric, kGreenFabric, kYellow};
    // Three shirts to a cell of height: an item 2 cells high gets 6.
    const int n = std::max(3, c.height * 3);
    const float h = f.r.h / static_cast<float>(n);
    // From the bottom shirt up, because each box is 1.04 steps tall: the upper one is painted
    // later, and its lower edge covers the top of the one below.
    for (int i = n - 1; i >= 0; --i) {
        const Rect s{f.r.x + f.r.w * 0.04f, f.r.y + h * static_cast<float>(i), f.r.w * 0.92f, h * 1.04f};
        // The width shifts the colours, so piles 1 and 2 cells wide start differently: at width 2
        // the top shirt is red, since (0 + 2) % 5 is 2.
        const Color col = colours[(i + c.width) % 5];
        b.LitBox(s, col, h * 0.25f);
        // The collar.
        b.p.FillPolygon({{s.x + s.w * 0.4f, s.y + b.line},
                         {s.x + s.w * 0.6f, s.y + b.line},
                         {s.x + s.w * 0.5f, s.y + s.h * 0.45f}},
                        Dim(col, 0.25f));
    }
}

void Dress(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    Hanger(b, f);
    b.Shape({f.P(0.32f, 0.2f), f.P(0.68f, 0.2f), f.P(0.62f, 0.46f), f.P(0.96f, 0.98f), f.P(0.04f, 0.98f),
             f.P(0.38f, 0.46f)},
            kPurple);
    // The belt is 0.02 wider than the waist on either side, so it hides the corners of the outline
    // there.
    b.p.FillRect({f.X(0.36f), f.Y(0.44f), f.r.w * 0.28f, f.r.h * 0.04f}, kYellow);
    // Gives dots at 0.25, 0.43, 0.61 and 0.79. The bound of 0.8 leaves a little room for float
    // rounding and still stops before 0.97.
    for (float x = 0.25f; x < 0.8f; x += 0.18f)
        b.p.FillCircle(f.P(x, 0.8f), f.r.w * 0.04f, Lit(kPurple, 0.45f));
}

void Coat(const PackBrush& b, const ItemCanvas& c) {
    Frame f{c.box};
    Hanger(b, f);
    // The same colour is written out again for the seam and the pocket, so a change has to be made
    // in all three places.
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
        // Each shoe gets a frame of its own inside the item's, from 0.02 to 0.48 and from 0.52 to
        // 0.98, so one set of fractions draws both.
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
    // The base goes first: the body ends at y 0.86, the middle of this oval, and hides its upper
    // half, which leaves a curved lower edge.
    b.Oval(f.P(0.5f, 0.86f), {r.w * 0.48f, r.h * 0.12f}, Dim(kPink, 0.2f));
    b.p.FillRect({f.X(0.02f), f.Y(0.2f), r.w * 0.96f, r.h * 0.66f}, Ink(kPink));
    // Inset at the sides only, because the base and the lid, both as wide as the body, close the
    // outline below and above.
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
    // Painted last, to hide the top edge of the body and the inner ends of the sticks, which stop
    // at y 0.3, inside this oval.
    b.Oval(f.P(0.5f, 0.32f), {r.w * 0.46f, r.h * 0.12f}, kWhite);
}

void Robot(const PackBrush& b, const ItemCanvas& c) {
    Frame f{FitItem(c.box, c, 0.62f)};
    b.Rod(f.P(0.5f, 0.12f), f.P(0.5f, 0.03f), b.line * 1.4f, Palette::StoneDark);
    b.Disc(f.P(0.5f, 0.03f), f.r.w * 0.06f, kRedFabric);
    // Covers the foot of the antenna, which goes down to 0.12. The 14 is a corner radius in
    // pixels, not a fraction, so it doesn't grow with the robot.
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
    // The ring reaches down to 0.42 + 0.37 = 0.79, just past the top of the post at 0.78, so the
    // two join.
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
    // The handles are whole circles; the cup is painted later and hides their inner parts.
    b.p.StrokeCircle(f.P(0.14f, 0.3f), f.r.w * 0.12f, b.line * 2, Palette::GoldDark);
    b.p.StrokeCircle(f.P(0.86f, 0.3f), f.r.w * 0.12f, b.line * 2, Palette::GoldDark);
    std::vector<Vec2> cup{f.P(0.14f, 0.08f), f.P(0.86f, 0.08f)};
    // With y down, the angles 0 to pi run from the right end through the bottom to the left. That
    // carries on from the two rim points, left then right, so the outline doesn't cross itself.
    // The bottom lies at 0.6 and covers the top of the stem at 0.58.
    auto bowl = Arc(f.P(0.5f, 0.1f), {f.r.w * 0.36f, f.r.h * 0.5f}, 0, kPi, 14);
    cup.insert(cup.end(), bowl.begin(), bowl.end());
    b.Shape(cup, Palette::Gold);
    b.Shape(Star(f.P(0.5f, 0.3f), f.r.w * 0.14f, f.r.w * 0.06f), Palette::GoldLight);
}

}  // namespace Packing::art::items
