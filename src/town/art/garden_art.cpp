/*
 * Paints the garden plots, one picture for each garden type at levels 1 to 3. Register gives the
 * art book a named painter for each pair, and the picture is made when the book runs that painter.
 * Paint lays the lawn first and then sets out beds, trees or water on it by type and level, using
 * the small helpers above it and the shared NatureParts. Positions are mostly fractions of one
 * world unit, measured from the middle of the picture and from the ground line. Later calls paint
 * over earlier ones, so the order of drawing decides what stands in front.
 */
#include "town/art/garden_art.h"

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/brush.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// Pixels in one world unit. Sizes given as a fraction of it keep their proportions if the
// resolution changes, while plain numbers stay fixed in pixels.
constexpr float U = TownArt::kWorldPpu;

void Lawn(const Brush& b, Rect r, int level) {
    Painter& p = b.p;
    b.GroundShadow({r.center().x, r.yMax() - 6}, {r.w * 0.5f, 18}, 0.25f);
    // A clipped lawn with stripes, bordered by a hedge from the second level.
    const Color grass = Palette::Grass;
    // The darker box stays visible as a 5 pixel rim around the inset gradient, like a cut edge.
    b.Box(r, Brush::Dim(grass, 0.15f), 26);
    const Rect in = outline::Inset(r, 5);
    p.VerticalGradient(in, Brush::Lit(grass, 0.12f), Brush::Dim(grass, 0.04f), 22);
    // Stripes are 22 wide and start every 44 pixels, so mown and plain bands are equally broad.
    for (float x = in.x + 22; x < in.xMax() - 10; x += 44)
        p.FillRect({x, in.y + 6, 22, in.h - 12}, Brush::Lit(grass, 0.18f).WithAlpha(0.35f));
    if (level >= 2) {
        NatureParts n(b);
        // The hedge runs along the back and both sides and leaves the front open. The side pieces
        // reach 4 pixels outside the lawn and 12 inside, mirrored left and right.
        n.Hedge({r.x - 4, r.y - 10, r.w + 8, 20}, Palette::GrassDark);
        n.Hedge({r.x - 4, r.y - 8, 16, r.h + 8}, Palette::GrassDark);
        n.Hedge({r.xMax() - 12, r.y - 8, 16, r.h + 8}, Palette::GrassDark);
    }
}

void Path(const Brush& b, float cx, float y0, float y1, float w) {
    Painter& p = b.p;
    p.FillRect({cx - w / 2, y0, w, y1 - y0}, Color::Rgb(0xe3cfa6));
    // Stones alternate: one left of the middle at `y`, the next to the right 8 pixels lower, half
    // of the 16 pixel step.
    for (float y = y0 + 8; y < y1 - 4; y += 16) {
        p.FillEllipse({cx - w * 0.22f, y}, {w * 0.18f, 5}, Color::Rgb(0xcdb58a));
        p.FillEllipse({cx + w * 0.2f, y + 8}, {w * 0.16f, 5}, Color::Rgb(0xd8c196));
    }
}

void Butterfly(const Brush& b, Vec2 c, Color col) {
    b.p.FillEllipse({c.x - 5, c.y - 3}, {5, 4}, col);
    b.p.FillEllipse({c.x + 5, c.y - 3}, {5, 4}, col);
    b.p.FillEllipse({c.x - 4, c.y + 3}, {3.5f, 3}, Brush::Dim(col, 0.1f));
    b.p.FillEllipse({c.x + 4, c.y + 3}, {3.5f, 3}, Brush::Dim(col, 0.1f));
    // The body goes last so that it covers the place where the wings meet.
    b.p.Line({c.x, c.y - 5}, {c.x, c.y + 5}, 2, Palette::Ink);
}

void FlowerArch(const Brush& b, float cx, float gy, float w) {
    Painter& p = b.p;
    // The legs are straight up to 60% of the width, and the curve joins their tops. `gy` is where
    // the feet stand.
    std::vector<Vec2> arch{{cx - w / 2, gy}, {cx - w / 2, gy - w * 0.6f}};
    outline::CurveTo(arch, {cx, gy - w * 1.25f}, {cx + w / 2, gy - w * 0.6f}, 14);
    arch.push_back({cx + w / 2, gy});
    StrokePath(p, arch, 9, Palette::WoodDark);
    // The white stroke is 4 pixels narrower than the wood below it, leaving a 2 pixel dark edge on
    // both sides.
    StrokePath(p, arch, 5, Color::White());
    NatureParts n(b);
    // Starts after the first point and stops before the last, so the two feet stay free of leaves.
    // Every other point is used to keep the blossoms apart.
    for (size_t i = 1; i + 1 < arch.size(); i += 2) {
        p.FillCircle(arch[i], 7, Palette::Leaf);
        n.Flower({arch[i].x + 3, arch[i].y - 2}, 5, i % 4 ? Color::Rgb(0xff8fb8) : Color::Rgb(0xf0506e));
    }
}

}  // namespace

void GardenArt::Register() {
    for (int type = 0; type < kTypes; ++type)
        for (int level = 1; level <= 3; ++level) {
            const std::string name = Format("garden/{0}/{1}", type, level);
            // The captures are by value because the painter may run after this loop has ended,
            // when `name`, `type` and `level` are gone.
            ArtBook::Register(name, [=] {
                return ArtBook::Paint(
                    name, static_cast<int>(kWidth * U), static_cast<int>(kHeight * U),
                    [=](Painter& p) { Paint(p, type, level); }, U, TownArt::kStandPivot);
            });
        }
}

void GardenArt::Paint(Painter& p, int type, int level) {
    Brush b(p, 3);
    NatureParts n(b);
    // The pivot's y counts up from the bottom while pixels count down, hence the 1 minus: a pivot
    // at 0.1 would put the ground at 90% of the height.
    const float W = kWidth * U, H = kHeight * U, cx = W / 2, gy = H * (1 - TownArt::kStandPivot.y);
    // The lawn widens with the level, from a patch to the whole plot.
    const float half = (level == 1 ? 0.42f : level == 2 ? 0.5f : 0.58f) * U;
    // The depth is the same at every level: from 0.62 units behind the ground line to 0.08 in
    // front of it.
    const Rect lawn{cx - half, gy - U * 0.62f, half * 2, U * 0.7f};
    // Has to come before the switch, since it would cover anything already drawn on the plot, and
    // its hedges belong behind the plants.
    Lawn(b, lawn, level);
    switch (type) {
        case 0: {  // Flower beds.
            if (level == 1) {
                n.FlowerBed({cx, gy - U * 0.28f}, {U * 0.26f, U * 0.14f}, 1, false);
            } else if (level == 2) {
                // The path stops 4 pixels short of the lawn at the back and front, so the darker
                // rim is not wholly covered.
                Path(b, cx, lawn.y + 4, lawn.yMax() - 4, 30);
                n.FlowerBed({cx - U * 0.24f, gy - U * 0.3f}, {U * 0.18f, U * 0.12f}, 2, false);
                n.FlowerBed({cx + U * 0.24f, gy - U * 0.3f}, {U * 0.18f, U * 0.12f}, 3, false);
                n.Flower({cx - U * 0.36f, gy - U * 0.05f}, 6, Color::Rgb(0xffd54a));
                n.Flower({cx + U * 0.38f, gy - U * 0.08f}, 6, Color::Rgb(0xf0506e));
            } else {
                // Drawn from back to front: path, arch, the two rear beds, then the two nearer
                // ones, with the butterflies over everything.
                Path(b, cx, lawn.y + 4, lawn.yMax() - 4, 34);
                FlowerArch(b, cx, gy - U * 0.42f, U * 0.36f);
                n.FlowerBed({cx - U * 0.32f, gy - U * 0.38f}, {U * 0.18f, U * 0.11f}, 4, true);
                n.FlowerBed({cx + U * 0.32f, gy - U * 0.38f}, {U * 0.18f, U * 0.11f}, 5, true);
                n.FlowerBed({cx - U * 0.3f, gy - U * 0.12f}, {U * 0.2f, U * 0.1f}, 6, true);
                n.FlowerBed({cx + U * 0.3f, gy - U * 0.12f}, {U * 0.2f, U * 0.1f}, 7, true);
                Butterfly(b, {cx - U * 0.12f, gy - U * 0.72f}, Color::Rgb(0xffd54a));
                Butterfly(b, {cx + U * 0.2f, gy - U * 0.62f}, Color::Rgb(0xb07ae0));
            }
            break;
        }
        case 1: {  // A little park with trees and a bench.
            if (level == 1) {
                n.RoundTree({cx - U * 0.12f, gy - U * 0.2f}, U * 0.62f, Palette::Grass);
                n.Bench({cx + U * 0.2f, gy - U * 0.1f}, U * 0.26f);
            } else if (level == 2) {
                Path(b, cx, lawn.y + 4, lawn.yMax() - 4, 30);
                n.RoundTree({cx - U * 0.28f, gy - U * 0.3f}, U * 0.66f, Palette::Grass);
                n.RoundTree({cx + U * 0.3f, gy - U * 0.34f}, U * 0.58f, Brush::Dim(Palette::Grass, 0.06f),
                            Palette::UiRed);
                // The benches and lamps are drawn after the trees because they stand nearer to the
                // viewer, with their feet closer to `gy`.
                n.Bench({cx - U * 0.28f, gy - U * 0.06f}, U * 0.26f);
                n.Lamp({cx + U * 0.12f, gy - U * 0.06f}, U * 0.34f);
            } else {
                Path(b, cx, lawn.y + 4, lawn.yMax() - 4, 34);
                n.Pine({cx - U * 0.44f, gy - U * 0.42f}, U * 0.6f, Palette::Leaf, false);
                n.RoundTree({cx - U * 0.22f, gy - U * 0.36f}, U * 0.72f, Palette::Grass, Palette::UiOrange);
                n.RoundTree({cx + U * 0.3f, gy - U * 0.38f}, U * 0.7f, Brush::Dim(Palette::Grass, 0.06f));
                n.Bench({cx - U * 0.3f, gy - U * 0.04f}, U * 0.26f);
                n.Bench({cx + U * 0.32f, gy - U * 0.06f}, U * 0.26f);
                n.Lamp({cx - U * 0.06f, gy - U * 0.12f}, U * 0.36f);
                n.Lamp({cx + U * 0.08f, gy - U * 0.12f}, U * 0.36f);
                n.FlowerBed({cx + U * 0.02f, gy - U * 0.46f}, {U * 0.12f, U * 0.06f}, 8, false);
            }
            break;
        }
        // Any type other than 0 and 1 lands here, so a new kind of garden needs its own case or it
        // is painted as a pond.
        default: {  // A pond that becomes a fountain.
            if (level == 1) {
                n.Pool({cx, gy - U * 0.28f}, {U * 0.3f, U * 0.16f}, false, 0);
                n.Rocks({cx + U * 0.3f, gy - U * 0.1f}, U * 0.2f, Palette::Stone, false);
                n.GrassTuft({cx - U * 0.3f, gy - U * 0.16f}, 12, Palette::GrassDark);
            } else if (level == 2) {
                // The pool grows with the level, its half width going from 0.3 to 0.34 to 0.42
                // units, within the lawn's 0.42, 0.5 and 0.58.
                n.Pool({cx, gy - U * 0.3f}, {U * 0.34f, U * 0.18f}, true, 1);
                n.FlowerBed({cx - U * 0.36f, gy - U * 0.08f}, {U * 0.1f, U * 0.06f}, 9, false);
                n.FlowerBed({cx + U * 0.36f, gy - U * 0.08f}, {U * 0.1f, U * 0.06f}, 10, false);
            } else {
                n.Pool({cx, gy - U * 0.3f}, {U * 0.42f, U * 0.22f}, true, 2);
                // At 0.48 units from the middle, the lamps stand between the pool's rim at 0.42
                // and the lawn's edge at 0.58. Widening the pool means moving them as well.
                n.Lamp({cx - U * 0.48f, gy - U * 0.08f}, U * 0.36f);
                n.Lamp({cx + U * 0.48f, gy - U * 0.08f}, U * 0.36f);
                // The front of the pool lies 0.08 units behind the ground line, and these beds
                // begin right there, so they frame the water without hiding it.
                n.FlowerBed({cx - U * 0.28f, gy - U * 0.02f}, {U * 0.12f, U * 0.06f}, 11, true);
                n.FlowerBed({cx + U * 0.28f, gy - U * 0.02f}, {U * 0.12f, U * 0.06f}, 12, true);
                Butterfly(b, {cx + U * 0.3f, gy - U * 0.7f}, Color::Rgb(0xff8fb8));
            }
            break;
        }
    }
}

}  // namespace town::art
