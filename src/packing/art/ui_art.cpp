// The packing puzzle's interface pictures, the finger, the room and the confetti.
#include <cmath>

#include "packing/art/pack_brush.h"
#include "packing/art/packing_art.h"
#include "platform/render/art_book.h"

namespace Packing {

using namespace brindle;
using namespace Packing::art;

namespace {

constexpr Color kCream = Palette::UiCream;
constexpr Color kWoodPanel = Color::Rgb(0xc98f57);

// Paints a round button from the back forward, with the glyph last so that the shine doesn't cover
// it. Measures are fractions of size, the side in pixels. The face is centred at 0.44 of the
// height, so glyphs have to centre there too, not at 0.5.
void RoundIcon(Painter& p, int size, Color face, const std::function<void(Painter&, float)>& glyph) {
    const float s = static_cast<float>(size);
    PackBrush b(p, s * 0.05f);
    b.p.DropShadow({s * 0.1f, s * 0.14f, s * 0.8f, s * 0.8f}, s * 0.4f, s * 0.06f, Color(0, 0, 0, 0.3f));
    // The rim sits 0.03 lower than the face, 4.8 px at size 160, so a thicker edge shows below.
    b.Disc({s / 2, s * 0.47f}, s * 0.42f, Dim(face, 0.15f));
    p.FillCircle({s / 2, s * 0.44f}, s * 0.37f, face);
    p.FillEllipse({s * 0.5f, s * 0.24f}, {s * 0.24f, s * 0.1f}, Color(1, 1, 1, 0.35f));
    glyph(p, s);
}

// Copies the sprite before setting the borders, so the one passed in stays as it was; it must not
// be null. The border should take in the rounded corners, or they would stretch with the middle.
SpriteRef Sliced(SpriteRef sprite, float border) {
    auto s = std::make_shared<Sprite>(*sprite);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

}  // namespace

// The callbacks capture nothing and mostly draw at fixed pixel positions, so changing a picture's
// size means reworking its coordinates as well.
void RegisterUiArt() {
    // Painted at 20 pixels a unit, the last argument, so 480 by 640 pixels cover 24 by 32 world
    // units.
    ArtBook::Register(PackingArt::kBackground, [] {
        return ArtBook::Paint(
            PackingArt::kBackground, 480, 640,
            [](Painter& p) {
                // Wallpaper with soft stripes, a rail, and floorboards at the foot.
                p.VerticalGradient({0, 0, 480, 640}, Color::Rgb(0xf6e3c4), Color::Rgb(0xeccfa6));
                // Twelve stripes 40 px apart fill the width. They end at 470, under the rail that
                // starts at 462, so no gap shows.
                for (int i = 0; i < 12; ++i)
                    p.FillRect({static_cast<float>(i) * 40 + 12, 0, 16, 470}, Color(1, 1, 1, 0.18f));
                // The whole-number y / 80 counts the rows from 0 to 5; odd rows start 20 px
                // further right, half a step, which staggers the dots.
                for (int y = 40; y < 460; y += 80)
                    for (int x = (y / 80) % 2 * 20; x < 480; x += 40)
                        p.FillCircle({static_cast<float>(x) + 10, static_cast<float>(y)}, 3,
                                     Color::Rgb(0xe2b98a).WithAlpha(0.5f));
                p.FillRect({0, 462, 480, 14}, Color::Rgb(0xb9804a));
                p.FillRect({0, 476, 480, 4}, Color::Rgb(0x8e5a30));
                p.VerticalGradient({0, 480, 480, 160}, Color::Rgb(0xc98f57), Color::Rgb(0xa9713f));
                // Four boards of 40 px fill the 160 px of floor.
                for (int row = 0; row < 4; ++row) {
                    const float y = 480 + static_cast<float>(row) * 40;
                    p.FillRect({0, y, 480, 2}, Color::Rgb(0x8e5a30).WithAlpha(0.6f));
                    // Odd rows start at 60, half a board, so the joints of neighbouring rows don't
                    // line up.
                    for (int x = (row % 2) * 60; x < 480; x += 120)
                        p.FillRect({static_cast<float>(x), y, 2, 40}, Color::Rgb(0x8e5a30).WithAlpha(0.5f));
                }
            },
            20);
    });
    // The panel and its frame run past the foot of the 160 px picture, to 170 and 176, so the
    // lower outline is cut away and the bar seems to go on below. The upper corners end within 42
    // px, inside the border of 60.
    ArtBook::Register(PackingArt::kBar, [] {
        return Sliced(ArtBook::Paint(PackingArt::kBar, 160, 160,
                                     [](Painter& p) {
                                         PackBrush b(p, 6);
                                         p.DropShadow({6, 14, 148, 160}, 36, 12, Color(0, 0, 0, 0.3f));
                                         b.Box({4, 6, 152, 170}, kWoodPanel, 36);
                                         p.FillRoundedRect({16, 20, 128, 150}, 26, kCream);
                                         p.FillRect({16, 20, 128, 14}, Palette::UiCreamDark);
                                     }),
                      60);
    });
    ArtBook::Register(PackingArt::kTopBar, [] {
        return Sliced(
            ArtBook::Paint(
                PackingArt::kTopBar, 160, 160,
                [](Painter& p) {
                    p.DropShadow({0, 10, 160, 140}, 30, 14, Color(0, 0, 0, 0.3f));
                    p.VerticalGradient({0, 0, 160, 140}, Color::Rgb(0x6fb2ec), Color::Rgb(0x4a8fd6), 30);
                    // Squares off the top corners that the gradient has rounded by 30, in the
                    // gradient's own top colour.
                    p.FillRect({0, 0, 160, 40}, Color::Rgb(0x6fb2ec));
                    p.FillRoundedRect({10, 112, 140, 8}, 4, Color(1, 1, 1, 0.25f));
                    // Starting at y -40 puts the top edge and its corners off the picture, so only
                    // the sides and the rounded foot get a line.
                    p.StrokeRoundedRect({2, -40, 156, 178}, 30, 5, Color::Rgb(0x2f6fb4));
                }),
            50);
    });
    // The border of 30 is the 2 px gap plus the radius of 28, so the corners just fit; of the 64
    // px of height 4 are left between them.
    ArtBook::Register(PackingArt::kProgressBack, [] {
        return Sliced(ArtBook::Paint(PackingArt::kProgressBack, 96, 64,
                                     [](Painter& p) {
                                         PackBrush b(p, 5);
                                         b.Box({2, 2, 92, 60}, Palette::UiBrown, 28);
                                         // Lies 8 px inside the frame with a radius 8 less, which
                                         // keeps the rim equally wide round the corners.
                                         p.FillRoundedRect({10, 10, 76, 44}, 20, Palette::UiBrownDark);
                                     }),
                      30);
    });
    ArtBook::Register(PackingArt::kProgressFill, [] {
        return ArtBook::Paint(PackingArt::kProgressFill, 256, 40, [](Painter& p) {
            p.VerticalGradient({0, 0, 256, 40}, Color::Rgb(0x8fe06f), Palette::UiGreenDark, 18);
            p.FillRoundedRect({10, 6, 236, 8}, 4, Color(1, 1, 1, 0.4f));
        });
    });
    ArtBook::Register(PackingArt::kPause, [] {
        return ArtBook::Paint(PackingArt::kPause, 160, 160, [](Painter& p) {
            RoundIcon(p, 160, Palette::UiOrange, [](Painter& q, float s) {
                // The bars mirror each other about x 0.5 and run from 0.28 to 0.6, so their middle
                // is the face's 0.44.
                q.FillRoundedRect({s * 0.36f, s * 0.28f, s * 0.1f, s * 0.32f}, s * 0.03f, Color::White());
                q.FillRoundedRect({s * 0.54f, s * 0.28f, s * 0.1f, s * 0.32f}, s * 0.03f, Color::White());
            });
        });
    });
    ArtBook::Register(PackingArt::kRestart, [] {
        return ArtBook::Paint(PackingArt::kRestart, 160, 160, [](Painter& p) {
            RoundIcon(p, 160, Palette::UiBlue, [](Painter& q, float s) {
                // Runs from -63 to 234 degrees, a sweep of 297, which leaves a gap of 63 degrees
                // at the top.
                auto arc = Arc({s / 2, s * 0.44f}, {s * 0.18f, s * 0.18f}, -kPi * 0.35f, kPi * 1.3f, 20);
                q.StrokePolyline(arc, s * 0.07f, Color::White());
                // The arrowhead is placed from the arc's first point, so it follows a change of
                // radius or start angle, but its slant is fixed and doesn't turn with the arc.
                const Vec2 tip = arc.front();
                q.FillPolygon({{tip.x - s * 0.1f, tip.y - s * 0.02f},
                               {tip.x + s * 0.08f, tip.y - s * 0.1f},
                               {tip.x + s * 0.06f, tip.y + s * 0.1f}},
                              Color::White());
            });
        });
    });
    ArtBook::Register(PackingArt::kContinue, [] {
        return ArtBook::Paint(PackingArt::kContinue, 260, 260, [](Painter& p) {
            RoundIcon(p, 260, Palette::UiGreen, [](Painter& q, float s) {
                // The mean x of the corners is about 0.49, so the triangle looks centred although
                // it reaches from 0.4 to 0.68.
                q.FillPolygon({{s * 0.4f, s * 0.27f}, {s * 0.68f, s * 0.44f}, {s * 0.4f, s * 0.61f}},
                              Color::White());
            });
        });
    });
    ArtBook::Register(PackingArt::kSkip, [] {
        return Sliced(ArtBook::Paint(PackingArt::kSkip, 160, 120,
                                     [](Painter& p) {
                                         PackBrush b(p, 6);
                                         p.DropShadow({6, 12, 148, 104}, 44, 8, Color(0, 0, 0, 0.3f));
                                         b.Box({4, 4, 152, 108}, Palette::UiGreenDark, 46);
                                         // Leaves 6 px of the darker box above and 16 below, which
                                         // gives the button a thick lower edge.
                                         p.FillRoundedRect({12, 10, 136, 86}, 38, Palette::UiGreen);
                                         p.FillRoundedRect({28, 16, 104, 18}, 9, Color(1, 1, 1, 0.3f));
                                     }),
                      52);
    });
    ArtBook::Register(PackingArt::kAdvert, [] {
        return ArtBook::Paint(PackingArt::kAdvert, 96, 96, [](Painter& p) {
            PackBrush b(p, 5);
            b.Box({8, 18, 80, 60}, Color::White(), 14);
            p.FillPolygon({{38, 34}, {62, 48}, {38, 62}}, Palette::UiGreenDark);
        });
    });
    ArtBook::Register(PackingArt::kRibbon, [] {
        return Sliced(
            ArtBook::Paint(
                PackingArt::kRibbon, 200, 120,
                [](Painter& p) {
                    PackBrush b(p, 6);
                    // Folded ends behind, the band in front.
                    b.Shape({{0, 36}, {40, 36}, {40, 104}, {0, 104}, {18, 70}}, Dim(Palette::UiRed, 0.2f));
                    // The left end mirrored, x becoming 200 - x; the fifth point cuts the notch.
                    b.Shape({{200, 36}, {160, 36}, {160, 104}, {200, 104}, {182, 70}},
                            Dim(Palette::UiRed, 0.2f));
                    // Painted between the ends and the band, so that the band's shadow falls on
                    // the ends.
                    p.DropShadow({22, 22, 156, 80}, 10, 6, Color(0, 0, 0, 0.25f));
                    b.Box({20, 16, 160, 84}, Palette::UiRed, 10);
                    p.FillRect({30, 24, 140, 10}, Color(1, 1, 1, 0.25f));
                }),
            56);
    });
    ArtBook::Register(PackingArt::kPhotoFrame, [] {
        return Sliced(ArtBook::Paint(PackingArt::kPhotoFrame, 160, 200,
                                     [](Painter& p) {
                                         p.DropShadow({10, 14, 140, 182}, 8, 10, Color(0, 0, 0, 0.3f));
                                         p.FillRoundedRect({6, 6, 148, 186}, 8, Color::White());
                                         // The window leaves 20 px of white above and at the sides
                                         // but 58 below, like an instant photo.
                                         p.FillRect({26, 26, 108, 108}, Color::Rgb(0xdde7ee));
                                     }),
                      44);
    });
    ArtBook::Register(PackingArt::kSparkle, [] {
        return ArtBook::Paint(PackingArt::kSparkle, 64, 64, [](Painter& p) {
            // A line width of 0 will do, since Sparkle paints no outline.
            PackBrush b(p, 0);
            b.Sparkle({32, 32}, 30, Color::White());
            p.FillCircle({32, 32}, 8, Color::White());
        });
    });
    // The pivot's x is 88 / 220, the middle of the pointing finger (62 + 52 / 2). Its y counts
    // from the bottom, so 1 - 10 / 300 is 10 px below the top edge, just inside the fingertip at
    // 6.
    ArtBook::Register(PackingArt::kFinger, [] {
        // A gloved hand pointing up; its pivot is the tip of the finger, the point it shows.
        return ArtBook::Paint(PackingArt::kFinger, 220, 300,
                              [](Painter& p) {
                                  const Color glove = Color::White(), ink = Palette::Ink;
                                  const float w = 7;
                                  // The fill hides the inner half of the 14 px stroke, leaving 7
                                  // px of ink outside the points. Each part also covers what it
                                  // overlaps of the earlier ones, so the order of the calls below
                                  // matters.
                                  auto bold = [&](const std::vector<Vec2>& pts) {
                                      p.StrokePolyline(pts, w * 2, ink, true);
                                      p.FillPolygon(pts, glove);
                                  };
                                  p.DropShadow({70, 130, 130, 150}, 40, 16, Color(0, 0, 0, 0.25f));
                                  bold(RoundedRect({62, 6, 52, 170}, 26));     // the pointing finger
                                  bold(RoundedRect({30, 120, 160, 140}, 48));  // the palm and folded fingers
                                  bold(RoundedRect({112, 112, 44, 84}, 22));   // a folded finger
                                  bold(RoundedRect({150, 124, 42, 76}, 21));   // another
                                  bold(RoundedRect({4, 150, 56, 96}, 28));     // the thumb
                                  // Wipes out the ink that the folded fingers and the thumb leave
                                  // across the palm between y 196 and 214, so that they open into
                                  // it.
                                  p.FillRect({36, 196, 148, 18}, glove);
                                  // Comes after the palm to cover its lower edge, which ends at
                                  // 260.
                                  bold(RoundedRect({46, 244, 128, 48}, 14));  // the cuff
                                  p.FillRect({56, 256, 108, 6}, Palette::UiCreamDark);
                                  p.FillEllipse({82, 40}, {10, 22}, Color(0.85f, 0.9f, 1, 1));
                              },
                              100, {88.0f / 220.0f, 1 - 10.0f / 300.0f});
    });
}

}  // namespace Packing
