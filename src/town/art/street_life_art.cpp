/*
 * Paints the delivery truck and the walkers' bodies and heads, and registers them with ArtBook
 * under "town/..." names. Each callback turns a size in world units into whole pixels and hands it
 * to Truck, Body or Head, which place their parts mostly as fractions of that canvas. The pivots
 * given at registration belong to the drawings: the truck's ground line is computed from its
 * pivot, and the head's chin is set to match the head's pivot. A body and a head are separate
 * pictures that share an index, and the same index gives them the same skin colour. Small details
 * such as eyes and shoes have sizes in pixels, so they do not follow a change of scale.
 */
#include "town/art/street_life_art.h"

#include <cmath>
#include <string>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/brush.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

constexpr float U = TownArt::kWorldPpu;

void Truck(Painter& p, float W, float H) {
    Brush b(p, 3);
    // The pivot is a fraction measured up from the lower edge while canvas y runs down, hence 1 -
    // y. The wheels are hung from this line, so the truck stands on the point it is placed by.
    const float gy = H * (1 - TownArt::kStandPivot.y);
    const float wheelR = H * 0.13f;
    // The axle is a little less than one wheel radius above the ground, so the tyres dip slightly
    // into the shadow instead of touching it at a single point.
    const float axleY = gy - wheelR * 0.9f;
    b.GroundShadow({W * 0.5f, gy}, {W * 0.46f, 9}, 0.32f);
    // Chassis.
    b.Box({W * 0.05f, axleY - 12, W * 0.9f, 14}, Color::Rgb(0x4a4a55), 4);
    // The cargo box with the town's house on it.
    const Rect box{W * 0.04f, H * 0.1f, W * 0.58f, axleY - 10 - H * 0.1f};
    b.LitBox(box, Palette::UiOrange, 8);
    p.FillRect({box.x + 4, box.yMax() - 16, box.w - 8, 7}, Color::White());
    const Vec2 c = box.center() + Vec2{0, -6};
    b.Shape({{c.x - 20, c.y}, {c.x, c.y - 18}, {c.x + 20, c.y}}, Palette::RoofRed);
    b.Box({c.x - 14, c.y - 1, 28, 18}, Palette::Wall, 1);
    p.FillRect({c.x - 4, c.y + 6, 8, 11}, Palette::Door);
    // The cab, its window and lights.
    const float x0 = box.xMax() + 3, x1 = W * 0.96f, top = H * 0.3f;
    // The truck faces right. The outline climbs the cab's back edge, rounds the roof corner,
    // slopes down as the windscreen, curves over the bonnet and drops to the front; closing it
    // gives the floor. The window below repeats the slope slightly further in, so the two have to
    // be changed together.
    std::vector<Vec2> cab{{x0, axleY - 4}, {x0, top + 8}};
    outline::CurveTo(cab, {x0, top}, {x0 + 8, top}, 4);
    cab.push_back({x0 + (x1 - x0) * 0.5f, top});
    cab.push_back({x0 + (x1 - x0) * 0.78f, top + (axleY - top) * 0.4f});
    outline::CurveTo(cab, {x1, top + (axleY - top) * 0.42f}, {x1, top + (axleY - top) * 0.6f}, 4);
    cab.push_back({x1, axleY - 4});
    b.Shape(cab, Palette::UiBlue);
    p.FillPolygon({{x0 + 3, top + 3},
                   {x0 + (x1 - x0) * 0.48f, top + 3},
                   {x0 + (x1 - x0) * 0.48f, axleY - 4},
                   {x0 + 3, axleY - 4}},
                  Brush::Lit(Palette::UiBlue, 0.1f));
    b.Shape({{x0 + 8, top + 8},
             {x0 + (x1 - x0) * 0.5f, top + 8},
             {x0 + (x1 - x0) * 0.72f, top + (axleY - top) * 0.38f},
             {x0 + 8, top + (axleY - top) * 0.38f}},
            Palette::Window);
    p.Line({x0 + 14, top + (axleY - top) * 0.32f}, {x0 + 26, top + 12}, 3, Color(1, 1, 1, 0.6f));
    p.FillRect({x0 + 10, top + (axleY - top) * 0.52f, 10, 3}, Brush::Dim(Palette::UiBlue, 0.3f));
    b.Disc({x1 - 4, top + (axleY - top) * 0.66f}, 5, Palette::Sun);
    b.Box({x1 - 8, axleY - 10, 12, 8}, Color::Rgb(0xc9ccd6), 3);
    b.Box({W * 0.02f, box.yMax() - 28, 7, 12}, Palette::UiRed, 2);
    // Wheels.
    for (float x : {W * 0.2f, W * 0.78f}) {
        b.Disc({x, axleY}, wheelR, Color::Rgb(0x2b2b33));
        p.FillCircle({x, axleY}, wheelR * 0.55f, Color::Rgb(0xb8bcc8));
        p.FillCircle({x - 1, axleY - 1}, wheelR * 0.25f, Color::White());
        p.FillEllipse({x - wheelR * 0.45f, axleY - wheelR * 0.45f}, {wheelR * 0.2f, wheelR * 0.12f},
                      Color(1, 1, 1, 0.25f));
    }
    b.Box({W * 0.0f, axleY - 2, 12, 5}, Color::Rgb(0x6d6d78), 2);  // exhaust pipe at the back
}

// Shirt, trousers (or dress) and skin per walker body.
struct Outfit {
    Color shirt, legs, skin;
    // When set, Body paints the dress in the shirt colour and the legs in the skin colour, and
    // does not read `legs`.
    bool dress;
};
// Indexed by walker number without a check, so it needs a row for each number below kWalkerParts,
// as do the skin and hair tables in Head. The skin colours are repeated there in the same order;
// change both or the neck no longer matches the face.
const Outfit kOutfits[] = {
    {Color::Rgb(0xe2533f), Color::Rgb(0x3f5fa8), Color::Rgb(0xf6cfa9), false},
    {Color::Rgb(0xb07ae0), Color::Rgb(0xb07ae0), Color::Rgb(0xe0ac7e), true},
    {Color::Rgb(0x5cbf4a), Color::Rgb(0x6e5a4a), Color::Rgb(0xa8714a), false},
    {Color::Rgb(0xf6c343), Color::Rgb(0x3fa3c8), Color::Rgb(0xf3d2b8), true},
};

void Body(Painter& p, float W, float H, int i) {
    Brush b(p, 1.6f);
    const Outfit& o = kOutfits[i];
    const float cx = W / 2;
    b.GroundShadow({cx, H - 2}, {W * 0.36f, 2.5f}, 0.3f);
    // Legs and shoes.
    for (float s : {-1.0f, 1.0f}) {
        // The legs start at 0.56 of the height, above the hem of either outfit, so the torso
        // painted later hides their upper ends.
        b.Box({cx + s * W * 0.13f - 3.5f, H * 0.56f, 7, H * 0.4f}, o.dress ? o.skin : o.legs, 3);
        b.Box({cx + s * W * 0.14f - 4.5f, H - 6, 9, 5}, Color::Rgb(0x3b2a2a), 2.5f);
    }
    // Arms at the sides, then the torso over them.
    for (float s : {-1.0f, 1.0f}) {
        b.Box({cx + s * W * 0.33f - 3.5f, H * 0.2f, 7, H * 0.4f}, o.shirt, 3.5f);
        p.FillCircle({cx + s * W * 0.33f, H * 0.61f}, 3.2f, o.skin);
    }
    if (o.dress) {
        b.Shape({{cx - W * 0.24f, H * 0.18f},
                 {cx + W * 0.24f, H * 0.18f},
                 {cx + W * 0.34f, H * 0.72f},
                 {cx - W * 0.34f, H * 0.72f}},
                o.shirt);
    } else {
        b.Box({cx - W * 0.26f, H * 0.16f, W * 0.52f, H * 0.5f}, o.shirt, 5);
        b.Box({cx - W * 0.26f, H * 0.56f, W * 0.52f, 5}, Brush::Dim(o.legs, 0.2f), 2);
    }
    p.FillRect({cx - W * 0.22f, H * 0.2f, W * 0.1f, H * 0.34f}, Brush::Lit(o.shirt, 0.25f).WithAlpha(0.7f));
    // The neck the head rests on.
    b.Box({cx - 3.5f, 0, 7, H * 0.2f}, o.skin, 3);
}

void Head(Painter& p, float W, float H, int i) {
    Brush b(p, 1.6f);
    const Color skins[] = {Color::Rgb(0xf6cfa9), Color::Rgb(0xe0ac7e), Color::Rgb(0xa8714a),
                           Color::Rgb(0xf3d2b8)};
    const Color hair[] = {Color::Rgb(0x6e4a2a), Color::Rgb(0xf2cf6b), Color::Rgb(0x2b2b33),
                          Color::Rgb(0xd2663a)};
    const Color skin = skins[i], h = hair[i];
    const float r = W * 0.38f;
    // Puts the chin 0.09 of the height above the lower edge, the same fraction Register gives as
    // the head's pivot. If one changes, the other has to follow, or the head floats or sinks on
    // the neck.
    const Vec2 c{W / 2, H - H * 0.09f - r};
    // Must come before the face, which then covers the middle and leaves hair showing at the
    // sides. The numbers are those of the two outfits with a dress.
    if (i == 1 || i == 3)
        b.Box({c.x - r * 1.08f, c.y - r * 0.4f, r * 2.16f, r * 1.5f}, h, r * 0.5f);  // long hair behind
    b.Disc(c, r, skin);
    // Hair on top, in four styles.
    switch (i) {
        case 0:
            // With y down, angles from one to two half turns trace the upper half of the oval, and
            // the closing straight edge becomes the hairline. This style stops short at both ends,
            // from 1.05 to 1.95, so its hairline sits higher than in the next two.
            b.Shape(outline::Arc({c.x, c.y - r * 0.1f}, {r * 1.02f, r * 0.95f}, kPi * 1.05f, kPi * 1.95f, 12),
                    h);
            break;
        case 1:
            b.Shape(outline::Arc({c.x, c.y - r * 0.05f}, {r * 1.05f, r}, kPi, 2 * kPi, 12), h);
            break;
        case 2:
            b.Shape(outline::Arc({c.x, c.y - r * 0.1f}, {r * 1.02f, r * 0.95f}, kPi, 2 * kPi, 12), h);
            b.Disc({c.x, c.y - r * 1.05f}, r * 0.38f, h);
            break;
        default:
            // Five curls from -0.8 r to 0.8 r in steps of 0.4 r. With a radius of 0.34 r they
            // overlap, and every second one hangs 1.5 pixels lower to break up the line.
            for (int k = 0; k < 5; ++k)
                b.Disc({c.x - r * 0.8f + k * r * 0.4f, c.y - r * 0.75f + (k % 2) * 1.5f}, r * 0.34f, h);
            break;
    }
    p.FillCircle({c.x - r * 0.36f, c.y + r * 0.12f}, 1.6f, Palette::Ink);
    p.FillCircle({c.x + r * 0.36f, c.y + r * 0.12f}, 1.6f, Palette::Ink);
    p.FillCircle({c.x - r * 0.6f, c.y + r * 0.45f}, 2, Color::Rgb(0xf08a8a, 0.6f));
    p.FillCircle({c.x + r * 0.6f, c.y + r * 0.45f}, 2, Color::Rgb(0xf08a8a, 0.6f));
    // Angles between 0 and a half turn lie below the centre when y points down, so the arc is a
    // smile; leaving 0.2 off each end keeps it short.
    StrokePath(p, outline::Arc({c.x, c.y + r * 0.3f}, {r * 0.3f, r * 0.22f}, 0.2f, kPi - 0.2f, 6), 1.4f,
               Palette::Ink);
}

}  // namespace

void StreetLifeArt::Register() {
    ArtBook::Register("town/truck", [] {
        // Rounding first gives the canvas and the painter the same whole size. A height of 140.8
        // would become 141 for both, where the cast alone would cut the canvas to 140.
        const float W = std::round(0.9f * U), H = std::round(0.55f * U);
        return ArtBook::Paint(
            "town/truck", static_cast<int>(W), static_cast<int>(H), [=](Painter& p) { Truck(p, W, H); }, U,
            TownArt::kStandPivot);
    });
    // The body's pivot is the middle of its lower edge, so it is placed by its feet, while the
    // head is placed by its chin. The inner callbacks copy W, H and i, and the outer ones keep
    // their own copy of the name.
    for (int i = 0; i < kWalkerParts; ++i) {
        const std::string body = Format("town/walker/body/{0}", i), head = Format("town/walker/head/{0}", i);
        ArtBook::Register(body, [=] {
            const float W = std::round(0.11f * U), H = std::round(kBodyHeight * U);
            return ArtBook::Paint(body, static_cast<int>(W), static_cast<int>(H),
                                  [=](Painter& p) { Body(p, W, H, i); }, U, {0.5f, 0});
        });
        ArtBook::Register(head, [=] {
            const float W = std::round(0.1f * U), H = std::round(kHeadHeight * U);
            // The head's pivot sits a hair above its lower edge, so the chin overlaps the neck.
            return ArtBook::Paint(head, static_cast<int>(W), static_cast<int>(H),
                                  [=](Painter& p) { Head(p, W, H, i); }, U, {0.5f, 0.09f});
        });
    }
}

}  // namespace town::art
