// BuildingParts' walls and openings: the yard or hull a building stands on, its walls, windows
// and doors. The roofs are in building_roofs.cpp, the smaller details in building_details.cpp.
#include "town/art/building_parts.h"

#include <algorithm>
#include <cmath>

#include "town/art/building_snow.h"

namespace town::art {

using snow::kSnowShade;

// The brush keeps a reference to the painter, so the painter must outlive this object. Wall,
// Plants and Icicles leave rng alone and seed generators of their own from their coordinates.
BuildingParts::BuildingParts(Painter& painter, const BiomeStyle& style, uint64_t seed, float lineWidth)
    : b(painter, lineWidth), s(style), rng(seed) {}

// Prepares the ground under a building and belongs before its walls, since the pontoon deck and
// the ground patch would otherwise cover their foot. Boats get a floating deck and return early;
// the other biomes get a shadow with a tinted patch over it.
void BuildingParts::Yard(float cx, float groundY, float halfWidth) const {
    Painter& p = b.p;
    if (s.kind == ArtBiome::Boats) {
        // Ripples around a floating pontoon of planks.
        p.FillEllipse({cx + 4, groundY + 12}, {halfWidth * 1.08f, 20}, Color::Rgb(0x2f8fd1, 0.5f));
        for (int i = 0; i < 3; ++i) {
            const float y = groundY + 18 + i * 7;
            // Each ripple is shorter than the one above: for a half width of 100 they reach 105,
            // 93 and 81 pixels to each side. The left and right strokes leave the middle open.
            const float w = halfWidth * (1.05f - i * 0.12f);
            p.Line({cx - w, y}, {cx - w * 0.55f, y + 2}, 2.5f, Color::Rgb(0xe6f7ff, 0.8f));
            p.Line({cx + w * 0.5f, y + 1}, {cx + w, y}, 2.5f, Color::Rgb(0xe6f7ff, 0.8f));
        }
        // The deck runs from 8 pixels above groundY to 14 below, so a wall whose foot is at
        // groundY stands on the planks.
        const Rect deck{cx - halfWidth, groundY - 8, halfWidth * 2, 22};
        b.Box(deck, s.road, 5);
        for (float x = deck.x + 16; x < deck.xMax() - 6; x += 18)
            p.Line({x, deck.y + 3}, {x, deck.yMax() - 3}, 2, Brush::Dim(s.road, 0.25f));
        p.FillRect({deck.x + 3, deck.y + 3, deck.w - 6, 4}, Brush::Lit(s.road, 0.25f));
        // Barrels keep it afloat.
        for (float x : {deck.x + halfWidth * 0.35f, deck.xMax() - halfWidth * 0.35f})
            b.Box({x - 14, deck.yMax() - 4, 28, 14}, Color::Rgb(0xe2533f), 6);
        return;
    }
    b.GroundShadow({cx, groundY + 4}, {halfWidth * 1.02f, 16}, 0.3f);
    Color patch = s.groundDark;
    if (s.kind == ArtBiome::Winter) patch = kSnowShade;
    if (s.kind == ArtBiome::Desert) patch = Color::Rgb(0xe6c386);
    // The patch is translucent, so the shadow beneath still darkens it.
    p.FillEllipse({cx, groundY + 6}, {halfWidth * 0.98f, 13}, patch.WithAlpha(0.55f));
}

// Draws a boat body hanging down from deckY, with its water. The water shadow comes first, then
// the hull, its stripes, the deck board and the ripples. It is lopsided on purpose of the numbers
// used: the top edge reaches 16 pixels past the half width on the right but only 10 on the left.
void BuildingParts::Hull(float cx, float deckY, float halfWidth, Color c) const {
    Painter& p = b.p;
    p.FillEllipse({cx + 6, deckY + 44}, {halfWidth * 1.05f, 16}, Color::Rgb(0x2f7fc1, 0.55f));
    // The outline goes along the deck to the right, curves down to the flat bottom 42 pixels
    // lower, and curves up again on the left, ending exactly on its first point. With a half width
    // of 100 the bottom runs from 70 left of cx to 60 right.
    std::vector<Vec2> hull{{cx - halfWidth - 10, deckY}, {cx + halfWidth + 16, deckY}};
    outline::CurveTo(hull, {cx + halfWidth + 4, deckY + 40}, {cx + halfWidth * 0.6f, deckY + 42}, 8);
    hull.push_back({cx - halfWidth * 0.7f, deckY + 42});
    outline::CurveTo(hull, {cx - halfWidth - 6, deckY + 38}, {cx - halfWidth - 10, deckY}, 8);
    b.Shape(hull, c);
    // A white stripe along the hull and a darker waterline.
    p.FillPolygon({{cx - halfWidth - 8, deckY + 8},
                   {cx + halfWidth + 13, deckY + 8},
                   {cx + halfWidth + 10, deckY + 15},
                   {cx - halfWidth - 6, deckY + 15}},
                  Color::White());
    p.FillRect({cx - halfWidth * 0.7f, deckY + 34, halfWidth * 1.35f, 6}, Brush::Dim(c, 0.3f));
    // Drawn after the hull to cover its top edge, and 2 pixels longer than it at both ends.
    b.Box({cx - halfWidth - 12, deckY - 6, halfWidth * 2 + 30, 9}, s.road, 3);
    // The ripples lie below the hull's bottom, with the middle left open, and their outer ends
    // draw in by a tenth of the half width per row.
    for (int i = 0; i < 3; ++i) {
        const float y = deckY + 46 + i * 6;
        p.Line({cx - halfWidth * (0.9f - i * 0.1f), y}, {cx - halfWidth * 0.4f, y + 1}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
        p.Line({cx + halfWidth * 0.35f, y + 1}, {cx + halfWidth * (1.0f - i * 0.1f), y}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
    }
}

// Every biome starts from the same lit box, adds its own decoration and ends with the foundation
// strip, which has to come last to cover the lower ends of that decoration. floors matters only
// for timbered Forest walls and for China, and timbered only in Forest.
void BuildingParts::Wall(Rect r, Color c, int floors, bool timbered) const {
    Painter& p = b.p;
    const float radius = s.kind == ArtBiome::Desert ? 6.0f : (s.kind == ArtBiome::Barbie ? 5.0f : 1.5f);
    b.LitBox(r, c, radius);
    // Decoration is kept inside the outline by insetting a full line width; details that should
    // overlap the edge, such as log ends, go beyond this rectangle deliberately by their offsets.
    const Rect in = outline::Inset(r, b.line);
    const Color seam = Brush::Dim(c, 0.14f).WithAlpha(0.7f);
    switch (s.kind) {
        case ArtBiome::Forest:
            if (timbered) {
                const Color beam = s.beam;
                p.FillRect({in.x, in.y, in.w, 5}, beam);
                // Beams mark only the joints between storeys, so a single floor gets none. With an
                // inner height of 90 and three floors they are centred 30 and 60 pixels down.
                for (int f = 1; f < floors; ++f)
                    p.FillRect({in.x, in.y + in.h * f / floors - 3, in.w, 6}, beam);
                p.FillRect({in.x, in.y, 5, in.h}, beam);
                p.FillRect({in.xMax() - 5, in.y, 5, in.h}, beam);
                const float fh = in.h / floors;
                // Each storey gets two braces that lean inward, from the lower outer corners up to
                // a fifth of the width. On an inner width of 100 the left one runs from x = 6 to x
                // = 20.
                for (int f = 0; f < floors; ++f) {
                    const float y0 = in.y + f * fh, y1 = y0 + fh;
                    p.Line({in.x + 6, y1 - 4}, {in.x + in.w * 0.2f, y0 + 5}, 4, beam);
                    p.Line({in.xMax() - 6, y1 - 4}, {in.xMax() - in.w * 0.2f, y0 + 5}, 4, beam);
                }
            } else {
                for (float y = in.y + 12; y < in.yMax() - 4; y += 12)
                    p.Line({in.x + 2, y}, {in.xMax() - 2, y}, 1.5f, seam);
            }
            break;
        case ArtBiome::Winter:
            // The wall colour picks the material. A warm colour such as b86a4a, with more red than
            // blue, becomes logs; a bluish or neutral one, white included, gets plain board seams.
            if (c.r > c.b) {
                // Log walls: rounded logs with light tops.
                for (float y = in.y + 2; y < in.yMax() - 2; y += 11) {
                    // Logs are 9 high and 11 apart, so 2 pixels of the base colour stay visible
                    // between them as joints.
                    p.FillRoundedRect({in.x, y, in.w, 9}, 4.5f, Brush::Dim(c, 0.08f));
                    p.FillRect({in.x + 2, y + 1.5f, in.w - 4, 2.5f}, Brush::Lit(c, 0.2f));
                }
                // Round log ends, level with the middle of each log. They reach 4.5 pixels past
                // the inset rectangle on both sides, and so over the outline, which makes the logs
                // seem to stick out at the corners.
                for (float x : {in.x - 4, in.xMax() - 5})
                    for (float y = in.y + 2; y < in.yMax() - 2; y += 11)
                        p.FillCircle({x + 4.5f, y + 4.5f}, 5, Brush::Dim(c, 0.2f));
            } else {
                for (float y = in.y + 10; y < in.yMax() - 3; y += 10)
                    p.Line({in.x + 2, y}, {in.xMax() - 2, y}, 1.5f, seam);
            }
            break;
        case ArtBiome::Desert: {
            // Seeding from the wall's position and width gives differently placed walls their own
            // speckles without touching rng.
            ArtRandom dots(static_cast<uint64_t>(r.x * 131 + r.y * 7 + r.w));
            // One speckle for each 900 square pixels, rounded down: an inner area of 120 by 90
            // gets 12, and one below 900 gets none.
            const int n = static_cast<int>(in.w * in.h / 900);
            for (int i = 0; i < n; ++i)
                p.FillCircle({dots.Range(in.x + 4, in.xMax() - 6), dots.Range(in.y + 4, in.yMax() - 4)},
                             dots.Range(1.2f, 2.4f), Brush::Dim(c, 0.12f).WithAlpha(0.6f));
            // A darker band near the ground. The foundation strip drawn at the end covers its
            // lower part.
            p.FillRect({in.x, in.yMax() - 10, in.w, 10}, Brush::Dim(c, 0.12f).WithAlpha(0.6f));
            break;
        }
        case ArtBiome::Boats:
            // Clapboard planks.
            for (float y = in.y + 9; y < in.yMax() - 2; y += 9) {
                // A dark line with a light one 2 pixels below it reads as the lip of one plank
                // shading the next.
                p.Line({in.x + 1, y}, {in.xMax() - 1, y}, 2, Brush::Dim(c, 0.16f).WithAlpha(0.8f));
                p.Line({in.x + 1, y + 2}, {in.xMax() - 1, y + 2}, 1.5f, Brush::Lit(c, 0.3f).WithAlpha(0.6f));
            }
            break;
        case ArtBiome::Barbie:
            // Candy stripes and a white scalloped trim under the roof.
            for (float x = in.x + 10; x < in.xMax() - 4; x += 22)
                p.FillRect({x, in.y, 9, in.h}, Brush::Lit(c, 0.35f).WithAlpha(0.55f));
            // Circles of radius 6 set 12 apart just touch, and starting 6 in puts the first flush
            // with the inner edge, giving an unbroken scalloped row.
            for (float x = in.x + 6; x < in.xMax() - 2; x += 12)
                p.FillCircle({x, in.y + 2}, 6, Color::White());
            break;
        case ArtBiome::China:
            // Red columns at the corners and a painted beam under the eaves.
            p.FillRect({in.x, in.y, in.w, 9}, Color::Rgb(0x2f6f66));
            p.FillRect({in.x, in.y + 9, in.w, 3}, s.trim);
            for (float x : {in.x, in.xMax() - 10}) {
                p.FillRect({x, in.y + 12, 10, in.h - 12}, s.beam);
                p.FillRect({x + 2, in.y + 12, 3, in.h - 12}, Brush::Lit(s.beam, 0.3f));
            }
            // Storey beams come after the columns and so cross in front of them.
            for (int f = 1; f < floors; ++f)
                p.FillRect({in.x, in.y + in.h * f / floors - 3, in.w, 6}, s.beam);
            break;
    }
    // The foot of the wall.
    p.FillRect({r.x, r.yMax() - 6, r.w, 6}, Brush::Dim(s.foundation, 0.05f));
    p.FillRect({r.x, r.yMax() - 6, r.w, 2}, Brush::Lit(s.foundation, 0.3f));
}

// r is the window's opening; frames, sills, shutters and snow can reach past it, so leave room
// between windows. variant chooses between designs within a biome, and Winter ignores it.
void BuildingParts::Window(Rect r, int variant) const {
    Painter& p = b.p;
    switch (s.kind) {
        case ArtBiome::Forest:
        case ArtBiome::Winter: {
            const bool winter = s.kind == ArtBiome::Winter;
            // Shutters appear on even variants in Forest only. For an opening 40 wide each is 16
            // wide, and the window with both takes 73.6 pixels.
            if (variant % 2 == 0 && !winter) {
                b.Box({r.x - r.w * 0.42f, r.y, r.w * 0.4f, r.h}, s.accent, 2);
                b.Box({r.xMax() + r.w * 0.02f, r.y, r.w * 0.4f, r.h}, s.accent, 2);
                for (float x : {r.x - r.w * 0.22f, r.xMax() + r.w * 0.22f})
                    p.Line({x, r.y + 5}, {x, r.yMax() - 5}, 2, Brush::Dim(s.accent, 0.25f));
            }
            b.Box(r, s.trim, 2);
            // The glass starts 4.5 pixels in, leaving the box's outline and a thin band of trim
            // visible as the frame.
            const Rect g = outline::Inset(r, 4.5f);
            // Winter panes ignore the style's glass colour and use a warm yellow gradient, as if
            // lit from inside.
            const Color top = winter ? Color::Rgb(0xfff1b8) : Brush::Lit(s.glass, 0.4f);
            const Color bottom = winter ? Color::Rgb(0xf5b94a) : s.glass;
            p.VerticalGradient(g, top, bottom);
            p.Line({g.x + g.w / 2, g.y}, {g.x + g.w / 2, g.yMax()}, 3, winter ? s.beam : s.trim);
            p.Line({g.x, g.y + g.h / 2}, {g.xMax(), g.y + g.h / 2}, 3, winter ? s.beam : s.trim);
            // The glint ends at 38% of the width and 42% of the height, which keeps it inside the
            // top-left pane.
            p.Line({g.x + 3, g.y + g.h * 0.42f}, {g.x + g.w * 0.38f, g.y + 3}, 3, Color(1, 1, 1, 0.55f));
            b.Box({r.x - 4, r.yMax() - 2, r.w + 8, 7}, winter ? s.trim : Brush::Dim(s.trim, 0.1f), 2);
            if (winter) {
                // Snow on the sill and on the top edge goes last, so it lies over the frame.
                p.FillRoundedRect({r.x - 5, r.yMax() - 5, r.w + 10, 7}, 3.5f, Color::White());
                p.FillRoundedRect({r.x - 3, r.y - 5, r.w + 6, 8}, 4, Color::White());
            }
            break;
        }
        case ArtBiome::Desert: {
            // The arch is a half circle unless the window is low: 40 by 60 gives a height of 20,
            // while 40 by 30 is limited to 13.5. The surround grows by 4 and its arch by 4 as
            // well, so both curves begin at the same level and the band keeps an even look.
            auto arch = outline::Arch(r, std::min(r.w * 0.5f, r.h * 0.45f));
            b.Shape(outline::Moved(
                        outline::Arch(outline::Inset(r, -4), std::min(r.w * 0.5f, r.h * 0.45f) + 4), {0, 0}),
                    s.trim);
            b.Shape(arch, s.glass);
            p.FillPolygon(outline::Arch({r.x + 3, r.y + 3, r.w * 0.45f, r.h * 0.6f}, r.w * 0.22f),
                          Brush::Lit(s.glass, 0.2f));
            // Odd variants get the grille. The sill is drawn afterwards and covers the lower ends
            // of its bars.
            if (variant % 2 == 1) {
                // A wooden grille.
                for (float x = r.x + 6; x < r.xMax() - 2; x += 7)
                    p.Line({x, r.y + r.h * 0.35f}, {x, r.yMax() - 2}, 2, s.beam);
                p.Line({r.x + 2, r.y + r.h * 0.6f}, {r.xMax() - 2, r.y + r.h * 0.6f}, 2, s.beam);
            }
            b.Box({r.x - 5, r.yMax() - 2, r.w + 10, 6}, s.trim, 2);
            break;
        }
        case ArtBiome::Boats: {
            if (variant % 2 == 0) {
                const Vec2 c = r.center();
                // Half of the shorter side, so the porthole fits inside r even when r is not
                // square.
                const float rad = std::min(r.w, r.h) / 2;
                b.Disc(c, rad, Palette::Gold);
                p.FillCircle(c, rad - 5, s.glass);
                p.FillCircle({c.x - rad * 0.2f, c.y - rad * 0.2f}, rad * 0.45f, Brush::Lit(s.glass, 0.45f));
                for (int i = 0; i < 6; ++i) {
                    const float a = i * kPi / 3;
                    // The bolts sit 2.5 pixels in from the rim, the middle of the 5 pixel gold
                    // ring that the glass leaves uncovered.
                    p.FillCircle({c.x + std::cos(a) * (rad - 2.5f), c.y + std::sin(a) * (rad - 2.5f)}, 1.3f,
                                 Palette::GoldDark);
                }
            } else {
                b.Box(r, s.trim, 3);
                const Rect g = outline::Inset(r, 4.5f);
                p.VerticalGradient(g, Brush::Lit(s.glass, 0.4f), Brush::Dim(s.glass, 0.05f));
                p.Line({g.x + g.w / 2, g.y}, {g.x + g.w / 2, g.yMax()}, 3, s.trim);
                p.Line({g.x + 3, g.y + g.h * 0.4f}, {g.x + g.w * 0.35f, g.y + 3}, 3, Color(1, 1, 1, 0.6f));
                b.Box({r.x - 4, r.yMax() - 2, r.w + 8, 6}, s.accent, 2);
            }
            break;
        }
        case ArtBiome::Barbie: {
            // Every third variant is a heart and leaves here, without curtains or sill. The white
            // heart is 1.1 times the width and the glass one 0.8, so the difference forms the
            // frame.
            if (variant % 3 == 2) {
                HeartShape({r.x + r.w / 2, r.y + r.h * 0.5f}, r.w * 1.1f, Color::White());
                HeartShape({r.x + r.w / 2, r.y + r.h * 0.5f}, r.w * 0.8f, s.glass);
                break;
            }
            const float ah = r.w * 0.5f;
            // Adding 4 to the arch along with the rectangle starts both curves at the same level,
            // as in the Desert window.
            b.Shape(outline::Arch(outline::Inset(r, -4), ah + 4), Color::White());
            b.Shape(outline::Arch(r, ah), s.glass);
            // Pink curtains tied at the sides.
            std::vector<Vec2> cl{{r.x, r.y + ah * 0.6f}, {r.x + r.w * 0.45f, r.y + ah * 0.6f}};
            // The control point close to the left side pulls the curtain's inner edge outward as
            // it falls, as if tied back. Closing the polygon gives the straight outer edge.
            outline::CurveTo(cl, {r.x + r.w * 0.12f, r.y + r.h * 0.45f}, {r.x, r.yMax() - 4}, 8);
            p.FillPolygon(cl, Color::Rgb(0xf48cc0));
            // The right curtain is the left one mirrored about the window's centre. Each covers
            // 45% of the width at the top, so on a window 40 wide they leave 4 pixels open between
            // them.
            p.FillPolygon(outline::MirroredX(cl, r.x + r.w / 2), Color::Rgb(0xf48cc0));
            b.Box({r.x - 6, r.yMax() - 2, r.w + 12, 7}, Color::White(), 3.5f);
            break;
        }
        case ArtBiome::China: {
            if (variant % 2 == 0) {
                const Vec2 c = r.center();
                const float rad = std::min(r.w, r.h) / 2;
                b.Disc(c, rad + 2, s.beam);
                p.FillCircle(c, rad - 4, s.glass);
                // d is the distance from the centre, and one pass draws an upright and a level
                // bar. With a radius of 20 it takes the values -12, -4, 4 and 12, giving four bars
                // each way.
                for (float d = -rad + 8; d < rad - 4; d += 8) {
                    p.Line({c.x + d, c.y - rad + 4}, {c.x + d, c.y + rad - 4}, 2, Brush::Dim(s.beam, 0.1f));
                    p.Line({c.x - rad + 4, c.y + d}, {c.x + rad - 4, c.y + d}, 2, Brush::Dim(s.beam, 0.1f));
                }
                // The ring is stroked after the lattice so that it lies over the bars.
                p.StrokeCircle(c, rad - 3, 4, s.beam);
                p.StrokeCircle(c, rad + 2, 2, s.trim);
            } else {
                b.Box(r, s.beam, 2);
                const Rect g = outline::Inset(r, 4);
                p.FillRect(g, s.glass);
                // Bars stop at least 2 pixels short of the far edge, which avoids one merging with
                // the frame.
                for (float x = g.x + 7; x < g.xMax() - 2; x += 7) p.Line({x, g.y}, {x, g.yMax()}, 2, s.beam);
                for (float y = g.y + 7; y < g.yMax() - 2; y += 7) p.Line({g.x, y}, {g.xMax(), y}, 2, s.beam);
                p.StrokeRect(outline::Inset(r, -1), 2, s.trim);
            }
            break;
        }
    }
}

// r is the door leaf itself, its lower edge the threshold. A surround 4 pixels larger is painted
// first and the leaf over it, so the part left showing becomes the frame; fittings and anything
// above the doorway follow.
void BuildingParts::Door(Rect r) const {
    Painter& p = b.p;
    switch (s.kind) {
        case ArtBiome::China: {
            b.Box(outline::Inset(r, -4), s.trim, 2);
            b.Box(r, s.door, 1);
            // The dark line splits the leaf into a double door, and the studs below run down the
            // middle of each half.
            p.Line({r.x + r.w / 2, r.y + 3}, {r.x + r.w / 2, r.yMax() - 2}, 2, Brush::Ink(s.door));
            for (float y = r.y + 10; y < r.yMax() - 6; y += 10)
                for (float x : {r.x + r.w * 0.25f, r.x + r.w * 0.75f}) p.FillCircle({x, y}, 2.2f, s.trim);
            // The plaque ends 5 pixels above the opening, one pixel clear of the surround.
            b.Box({r.x + r.w * 0.2f, r.y - 16, r.w * 0.6f, 11}, Palette::GoldDark, 2);
            break;
        }
        case ArtBiome::Barbie: {
            b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), Color::White());
            // An arch height of half the width makes the top a true half circle.
            b.Shape(outline::Arch(r, r.w / 2), s.door);
            HeartShape({r.x + r.w / 2, r.y + r.h * 0.45f}, r.w * 0.45f, Color::White());
            p.FillCircle({r.xMax() - 7, r.y + r.h * 0.7f}, 2.5f, Palette::Gold);
            break;
        }
        case ArtBiome::Desert: {
            b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), s.trim);
            b.Shape(outline::Arch(r, r.w / 2), s.door);
            // Stepping by a third and stopping 4 pixels short of the edge leaves two seams and
            // three boards: a door 30 wide gets them at 9.9 and 19.8.
            for (float x = r.x + r.w * 0.33f; x < r.xMax() - 4; x += r.w * 0.33f)
                p.Line({x, r.y + r.w * 0.4f}, {x, r.yMax() - 2}, 2, Brush::Dim(s.door, 0.25f));
            // A striped awning over the doorway.
            const Rect a{r.x - 10, r.y - 4, r.w + 20, 14};
            // The awning is 4 pixels narrower at the top on each side, so it seems to slope
            // towards the viewer. Being drawn last, it hides the crown of the arch.
            std::vector<Vec2> aw{{a.x + 4, a.y}, {a.xMax() - 4, a.y}, {a.xMax(), a.yMax()}, {a.x, a.yMax()}};
            b.Shape(aw, s.accent);
            // Stripes 6 wide every 12 leave equal bands of the accent colour between them.
            for (float x = a.x + 8; x < a.xMax() - 6; x += 12)
                p.FillRect({x, a.y + 1, 6, a.h - 2}, Color::White());
            break;
        }
        // Forest, Winter and Boats share this plank door. Only Forest has the arched top, so its
        // seams start lower, at 35% of the width, to stay under the curve.
        default: {
            const bool arched = s.kind == ArtBiome::Forest;
            if (arched) {
                b.Shape(outline::Arch(outline::Inset(r, -4), r.w / 2 + 4), s.trim);
                b.Shape(outline::Arch(r, r.w / 2), s.door);
            } else {
                b.Box(outline::Inset(r, -4), s.trim, 2);
                b.Box(r, s.door, 2);
            }
            for (float x = r.x + r.w * 0.33f; x < r.xMax() - 4; x += r.w * 0.33f)
                p.Line({x, r.y + (arched ? r.w * 0.35f : 4)}, {x, r.yMax() - 2}, 2,
                       Brush::Dim(s.door, 0.25f));
            p.FillCircle({r.xMax() - 7, r.y + r.h * 0.58f}, 2.8f, Palette::Gold);
            if (s.kind == ArtBiome::Winter)
                p.FillRoundedRect({r.x - 6, r.y - 8, r.w + 12, 8}, 4, Color::White());
            // A porthole in the upper part of the door. The glass is 4 pixels smaller in radius
            // than its gold ring, so the door must be wider than 20 for any glass to remain; at 40
            // wide the radii are 8 and 4.
            if (s.kind == ArtBiome::Boats) {
                b.Disc({r.x + r.w / 2, r.y + r.h * 0.3f}, r.w * 0.2f, Palette::Gold);
                p.FillCircle({r.x + r.w / 2, r.y + r.h * 0.3f}, r.w * 0.2f - 4, s.glass);
            }
            break;
        }
    }
}

}  // namespace town::art
