/*
 * Paints the furniture that gets packed: the container with its recesses, the cells of a grid, and
 * a door leaf. PaintContainer looks its colours up by the container's kind, while PaintGrid and
 * PaintLid are handed a style by their caller. World units have y pointing up and pixels have y
 * pointing down, so both container and grid painting flip vertically. The painting runs from back
 * to front, and later shapes hide the overlapping edges of earlier ones, so the order of the calls
 * matters.
 */
#include "packing/art/container_art.h"

#include <algorithm>
#include <cmath>

#include "packing/level_definition.h"

namespace Packing::art {

using brindle::Palette;

// The table is a function static that is built once and handed out as const, so the pointers
// FindContainerStyle returns into it stay valid between calls.
const std::vector<ContainerStyle>& ContainerStyles() {
    static const std::vector<ContainerStyle> styles = {
        {"fridge", Color::Rgb(0xf4f7fa), Color::Rgb(0xc9d6e2), Color::Rgb(0xd8ecf6), Color::Rgb(0xeaf1f7)},
        {"wardrobe", Color::Rgb(0xb9804a), Color::Rgb(0x8e5a30), Color::Rgb(0x6e4426), Color::Rgb(0xc98f57)},
        {"bookcase", Color::Rgb(0x9c6a3f), Color::Rgb(0x74492a), Color::Rgb(0x5b3a22), Color::Rgb(0xad7a4b)},
        {"chest", Color::Rgb(0xc0763f), Color::Rgb(0x7a5a3a), Color::Rgb(0x6b3f22), Color::Rgb(0xcd8650)},
        {"cupboard", Color::Rgb(0x8cc7a4), Color::Rgb(0x5f9c7a), Color::Rgb(0xf1e6cf), Color::Rgb(0x9ed3b3)},
        {"dresser", Color::Rgb(0xf2b6c6), Color::Rgb(0xd48aa0), Color::Rgb(0xfbeef0), Color::Rgb(0xf6c8d4)},
        {"toybox", Color::Rgb(0x6aa8e8), Color::Rgb(0x3f7fc4), Color::Rgb(0xfff1c9), Color::Rgb(0x86bcf0)},
    };
    return styles;
}

// The match on the kind is exact, and an unknown kind gives null, which the caller has to check.
const ContainerStyle* FindContainerStyle(const std::string& kind) {
    for (const ContainerStyle& s : ContainerStyles())
        if (s.kind == kind) return &s;
    return nullptr;
}

namespace {

// Maps world coordinates to pixels measured from the body's top left corner, at k pixels per unit.
// A rectangle's pixel y comes from its world top edge: with a body top at 10 and k = 100, a
// rectangle from y 2 to 5 starts at pixel 500 and is 300 high.
struct Space {
    Rect body;
    float k;
    Rect ToPixels(Rect world) const {
        return {(world.x - body.x) * k, (body.yMax() - world.yMax()) * k, world.w * k, world.h * k};
    }
    Vec2 ToPixels(Vec2 world) const { return {(world.x - body.x) * k, (body.yMax() - world.y) * k}; }
};

void Legs(const PackBrush& b, Rect body, float height, Color c, bool round) {
    const float w = std::max(body.w * 0.07f, height * 0.8f);
    for (float x : {body.x + body.w * 0.08f, body.xMax() - body.w * 0.08f - w}) {
        // The leg starts one line higher than the height asked for, so that its top is tucked
        // behind the body, which is painted afterwards.
        const Rect leg{x, body.yMax() - height - b.line, w, height + b.line};
        if (round)
            b.Box(leg, c, w * 0.45f);
        else
            b.Shape({{leg.x, leg.y},
                     {leg.xMax(), leg.y},
                     {leg.xMax() - w * 0.2f, leg.yMax()},
                     {leg.x + w * 0.2f, leg.yMax()}},
                    c);
    }
}

}  // namespace

// Needs at least one grid, because the layout of base and header is derived from the area the
// grids cover. A kind without a style paints nothing.
void PaintContainer(Painter& p, const ContainerDefinition& c, float k) {
    const ContainerStyle* style = FindContainerStyle(c.kind);
    if (!style) return;
    const Space s{c.body, k};
    // The outline follows the scale but never gets thinner than 4 pixels, a floor that applies
    // below about k = 73.
    const float line = std::max(4.0f, k * 0.055f);
    PackBrush b(p, line);
    const Rect all{0, 0, c.body.w * k, c.body.h * k};

    // The base under the body: legs, feet or a plinth.
    Rect grids = c.grids.front().Area();
    // Grows the rectangle to the union of the grid areas; (0, 0, 2, 2) and (3, 1, 2, 4) as x, y,
    // width, height give (0, 0, 5, 5).
    for (const GridDefinition& g : c.grids) {
        const Rect a = g.Area();
        const float x0 = std::min(grids.x, a.x), y0 = std::min(grids.y, a.y);
        grids = {x0, y0, std::max(grids.xMax(), a.xMax()) - x0, std::max(grids.yMax(), a.yMax()) - y0};
    }
    const Rect gridsPx = s.ToPixels(grids);
    // The body ends 0.35 units below the lowest grid and the rest of the height goes to the base.
    // With k = 100, a total height of 800 and grids ending at 700, the base is 65 and the body
    // 735.
    const float base = all.yMax() - (gridsPx.yMax() + 0.35f * k);
    Rect body{0, 0, all.w, all.h - base};
    if (c.kind == "wardrobe" || c.kind == "cupboard" || c.kind == "dresser") {
        Legs(b, all, base + line, style->trim, c.kind == "dresser");
    } else if (c.kind == "fridge") {
        Legs(b, all, base + line, Palette::StoneDark, true);
    } else {
        // The plinth reaches two lines up behind the body, so no gap shows at the joint, and still
        // ends at the container's bottom edge.
        b.Box({all.x + all.w * 0.02f, body.yMax() - line * 2, all.w * 0.96f, base + line * 2}, style->trim,
              line);
    }

    const float radius =
        c.kind == "fridge" ? k * 0.55f : (c.kind == "chest" || c.kind == "toybox" ? k * 0.3f : k * 0.12f);
    b.Shadow(body, radius, 0.25f);
    b.LitBox(body, style->body, radius);

    // The band on top where the face sits: a crown on wardrobes and bookcases, a freezer door
    // on the fridge, a lid on the chest.
    const Rect header{line * 2.5f, line * 2.5f, body.w - line * 5, gridsPx.y - line * 4.5f};
    // The header stops two lines above the highest grid, clear of the 1.6 line lip painted around
    // each recess. It is left out unless the grids start more than 8.5 lines down, as a thinner
    // band would have no room for its details.
    if (header.h > line * 4) {
        if (c.kind == "fridge") {
            b.Box(header, style->door, k * 0.35f);
            b.Box({header.xMax() - k * 0.55f, header.y + header.h * 0.25f, k * 0.2f, header.h * 0.5f},
                  Palette::Stone, k * 0.08f);
        } else if (c.kind == "chest" || c.kind == "toybox") {
            b.LitBox(header, style->trim, k * 0.25f);
        } else {
            b.Box(header, Dim(style->body, 0.08f), k * 0.08f);
            b.p.FillRect({header.x + line, header.y + header.h * 0.78f, header.w - 2 * line, line},
                         Ink(style->body).WithAlpha(0.4f));
        }
        if (c.kind == "toybox")
            for (float x : {0.12f, 0.86f})
                b.Shape(Star({header.x + header.w * x, header.y + header.h * 0.45f}, header.h * 0.3f,
                             header.h * 0.13f),
                        Palette::Star);
    }
    // Painted after the header because it is three lines high and covers the header's first half
    // line, which starts at 2.5.
    if (c.kind == "wardrobe" || c.kind == "bookcase") {
        // A crown along the top edge.
        b.Box({-line, 0, body.w + 2 * line, line * 3}, style->trim, line);
    }
    // The straps run over the lid as well as the body, and come before the recesses so that a
    // recess covers them where they meet.
    if (c.kind == "chest") {
        for (float x : {0.06f, 0.94f})
            b.p.FillRect({body.w * x - line * 1.5f, line, line * 3, body.h - 2 * line},
                         Palette::StoneDark.WithAlpha(0.7f));
    }

    // A recess for every grid: its back wall, with a lip of the frame around it.
    for (const GridDefinition& g : c.grids) {
        const Rect r = s.ToPixels(g.Area());
        // Three nested fills, largest first: each leaves a rim of the one before it visible, and
        // the last matches the grid's area exactly.
        p.FillRoundedRect(Inset(r, -line * 1.6f), line * 1.4f, Ink(style->body));
        p.FillRoundedRect(Inset(r, -line * 0.6f), line, Dim(style->interior, 0.25f));
        p.FillRect(r, style->interior);
        // The wall's shadow under the top of the recess.
        p.VerticalGradient({r.x, r.y, r.w, std::min(r.h, k * 0.5f)}, Color(0, 0, 0, 0.22f),
                           Color(0, 0, 0, 0));
        if (c.kind == "fridge")
            p.VerticalGradient({r.x, r.yMax() - k * 0.3f, r.w, k * 0.3f}, Color(1, 1, 1, 0),
                               Color(1, 1, 1, 0.35f));
    }
    // Repeats the header's size test, since without a freezer door there is nothing to hold the
    // magnet.
    if (c.kind == "fridge" && header.h > line * 4) {
        // A magnet on the freezer door.
        b.Shape(Heart({header.x + header.w * 0.1f, header.y + header.h * 0.5f},
                      std::min(header.h * 0.5f, k * 0.45f)),
                Palette::Heart);
    }
}

// Works in pixels from the grid's own top left corner, not the container's. Usable cells get just
// translucent marks, so whatever is already painted there shows through.
void PaintGrid(Painter& p, const GridDefinition& g, const ContainerStyle& style, float k) {
    const float a = g.CellSide() * k;
    const float line = std::max(3.0f, k * 0.03f);
    for (int32_t row = 0; row < g.rows; ++row)
        for (int32_t col = 0; col < g.columns; ++col) {
            // Row 0 is the bottom row: in a grid of 4 rows it is painted at y = 3a, and row 3 at y
            // = 0.
            const Rect cell{a * static_cast<float>(col), a * static_cast<float>(g.rows - 1 - row), a, a};
            // The mask is stored row by row from the bottom and must hold rows x columns entries;
            // with 3 columns, column 1 of row 2 is entry 7.
            const bool usable = g.mask[static_cast<size_t>(col + row * g.columns)];
            if (usable) {
                // A faint groove between the cells, so the player can count them.
                p.StrokeRoundedRect(Inset(cell, a * 0.06f), a * 0.08f, line,
                                    Dim(style.interior, 0.12f).WithAlpha(0.55f));
                p.FillCircle({cell.x + a / 2, cell.y + a / 2}, a * 0.035f,
                             Dim(style.interior, 0.12f).WithAlpha(0.5f));
            } else {
                // A cell built in: a solid panel of the container's trim.
                PackBrush b(p, line * 1.6f);
                b.LitBox(Inset(cell, line * 0.2f), style.trim, a * 0.08f);
                p.FillCircle({cell.x + a * 0.2f, cell.y + a * 0.2f}, a * 0.045f, Dim(style.trim, 0.35f));
                p.FillCircle({cell.x + a * 0.8f, cell.y + a * 0.2f}, a * 0.045f, Dim(style.trim, 0.35f));
                p.FillCircle({cell.x + a * 0.2f, cell.y + a * 0.8f}, a * 0.045f, Dim(style.trim, 0.35f));
                p.FillCircle({cell.x + a * 0.8f, cell.y + a * 0.8f}, a * 0.045f, Dim(style.trim, 0.35f));
            }
        }
}

// Paints one leaf filling the given pixel size. The right leaf has its knob near its left edge and
// the left leaf near its right, so they face each other: at a width of 200 the knobs sit at x = 24
// and x = 176.
void PaintLid(Painter& p, const ContainerStyle& style, int width, int height, bool right) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float line = std::max(4.0f, w * 0.03f);
    PackBrush b(p, line);
    const Rect door{0, 0, w, h};
    b.LitBox(door, style.door, line * 2);
    b.p.StrokeRoundedRect(Inset(door, w * 0.12f), line * 2, line, Dim(style.door, 0.15f));
    // The knob at the meeting edge.
    const float kx = right ? w * 0.12f : w * 0.88f;
    // Sized by the shorter side, so that the knob stays in proportion on narrow and on low doors.
    b.Ball({kx, h * 0.5f}, std::min(w, h) * 0.07f, Palette::Gold);
}

}  // namespace Packing::art
