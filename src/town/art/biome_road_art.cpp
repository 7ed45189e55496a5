// The roads of a town section and the bridge over its stream: BiomeArt::PaintRoad (the long road
// and the short side paths, in each biome's paving) and BiomeArt::PaintBridge.
#include <cmath>
#include <vector>

#include "platform/engine/format.h"
#include "town/art/art_random.h"
#include "town/art/biome_art.h"
#include "town/art/nature_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// Turns the bridge's size constants into the pixels PaintBridge works in.
constexpr float U = TownArt::kWorldPpu;

// Staggered stones or bricks over `r`; `along` is the size along the road, `across` across it.
void Paving(Painter& p, Rect r, bool vertical, float along, float across, const std::vector<Color>& colours,
            Color gap, float radius, ArtRandom& rng) {
    // The whole area takes the joint colour first. Stones are drawn 2 pixels short on every side,
    // so the 4 pixels left between neighbours show as mortar.
    p.FillRect(r, gap);
    // Rows run along x in both orientations; for a vertical road the stone is turned instead, its
    // long-road size becoming the row height.
    const float bw = vertical ? across : along, bh = vertical ? along : across;
    int row = 0;
    // Rows and columns start one stone before the rectangle so that the half-stone shift leaves no
    // hole at the left. With bw = 26, an odd row begins 13 pixels outside, and that stone is
    // clipped to the 11 pixels that lie inside. The extra row above falls fully outside and is
    // skipped.
    for (float y = r.y - bh; y < r.yMax(); y += bh, ++row) {
        const float shift = (row % 2) ? bw * 0.5f : 0;
        for (float x = r.x - bw + shift; x < r.xMax(); x += bw) {
            // Picked before the size test below, so skipped stones use up a draw too; moving this
            // line would recolour the whole paving. `colours` must hold at least one entry.
            const Color c = colours[static_cast<size_t>(rng.Index(static_cast<int>(colours.size())))];
            const Rect stone{std::max(r.x, x + 2), std::max(r.y, y + 2), 0, 0};
            const float x1 = std::min(r.xMax(), x + bw - 2), y1 = std::min(r.yMax(), y + bh - 2);
            // Drops slivers at the border, and also stones lying wholly outside, whose clipped
            // width or height comes out negative.
            if (x1 - stone.x < 3 || y1 - stone.y < 3) continue;
            const Rect s{stone.x, stone.y, x1 - stone.x, y1 - stone.y};
            p.FillRoundedRect(s, radius, c);
            // A lit strip along the top and a dim one along the bottom give the stone thickness.
            // The lit strip is held to 30% of the height, so a clipped stone 10 pixels high gets 3
            // pixels rather than 4.
            p.FillRoundedRect({s.x + 2, s.y + 1.5f, s.w - 4, std::min(4.0f, s.h * 0.3f)}, radius * 0.5f,
                              Brush::Lit(c, 0.22f).WithAlpha(0.8f));
            p.FillRoundedRect({s.x + 1, s.yMax() - 3, s.w - 2, 3}, 1.5f,
                              Brush::Dim(c, 0.15f).WithAlpha(0.8f));
        }
    }
}

// Does not clear the target: whatever it holds stays visible in the margins beside the road. The
// orientation is part of the generator's key, so the vertical road is a picture of its own rather
// than the horizontal one turned.
void PaintRoadBody(Painter& p, ArtBiome biome, bool vertical) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    const float W = static_cast<float>(p.target().width()), H = static_cast<float>(p.target().height());
    ArtRandom rng(Format("road/{0}/{1}", s.name, vertical ? 1 : 0));
    Brush b(p, 0);
    // Along-road length and across width in texture pixels, and a helper that maps road
    // coordinates (t along, q across, both pixels) onto the texture.
    const float len = vertical ? H : W, wid = vertical ? W : H;
    // Lets the cases below be written once for both orientations, by swapping the two coordinates
    // for a vertical road.
    auto at = [&](float t, float q) { return vertical ? Vec2{q, t} : Vec2{t, q}; };
    auto band = [&](float q0, float q1) {
        return vertical ? Rect{q0, 0, q1 - q0, H} : Rect{0, q0, W, q1 - q0};
    };
    // A tenth of the width stays free on either side: with wid = 100 the road runs from 10 to 90.
    // Tufts, snow banks, kerbs and posts spill a few pixels into that margin.
    const float margin = wid * 0.1f;
    switch (biome) {
        case ArtBiome::Forest:
        case ArtBiome::Winter: {
            const bool snow = biome == ArtBiome::Winter;
            // A soft-edged earth or packed-snow path with a lumpy rim.
            p.FillRect(band(margin, wid - margin), s.roadEdge);
            for (float t = 0; t < len; t += 9)
                for (float q : {margin, wid - margin})
                    p.FillCircle(at(t + rng.Range(-3, 3), q + rng.Range(-3, 3)), rng.Range(5, 9), s.roadEdge);
            // Has to follow the rim circles. It starts 4 pixels further in and covers the parts of
            // them that reach into the road, leaving the lumps on the outside and a thin edge
            // colour inside.
            p.FillRect(band(margin + 4, wid - margin - 4), s.road);
            // The number of pebbles grows with the length, one per 14 pixels, so a road of 256
            // gets 18. They keep 8 pixels off the edges so as not to sit on the rim.
            for (int i = 0; i < static_cast<int>(len / 14); ++i) {
                const Vec2 c = at(rng.Range(0, len), rng.Range(margin + 8, wid - margin - 8));
                if (snow) {
                    p.FillEllipse(c, {3, 2}, s.roadDetail);
                } else {
                    p.FillEllipse({c.x + 1, c.y + 1.5f}, {4, 2.8f}, Color(0, 0, 0, 0.15f));
                    p.FillEllipse(c, {3.6f, 2.5f}, rng.Chance(0.5f) ? Color::Rgb(0xe8d2a8) : s.roadDetail);
                }
            }
            if (snow) {
                // Sled tracks and the white banks either side.
                for (float q : {wid * 0.38f, wid * 0.62f})
                    p.FillRect(band(q - 2, q + 2), s.roadEdge.WithAlpha(0.8f));
                // The banks lie just outside the road's edge. The larger bluish circle comes first
                // and the smaller white one on top, with its own jitter, so the bank looks uneven
                // and shaded at its foot.
                for (float t = 0; t < len; t += 10)
                    for (float q : {margin - 2, wid - margin + 2}) {
                        p.FillCircle(at(t + rng.Range(-3, 3), q), rng.Range(6, 10), Color::Rgb(0xf4f8fc));
                        p.FillCircle(at(t + rng.Range(-3, 3), q), rng.Range(3, 6), Color::White());
                    }
            } else {
                for (float t = 0; t < len; t += 12)
                    for (float q : {margin - 3, wid - margin + 3})
                        NatureParts(b).GrassTuft(
                            at(t + rng.Range(-4, 4), q + rng.Range(-2, 2)), rng.Range(5, 8),
                            s.kind == ArtBiome::Forest ? Color::Rgb(0x5aa443) : s.roadEdge);
            }
            break;
        }
        case ArtBiome::Desert:
            // A stone takes 27% of the width and the road 80%, which gives about three stones
            // across, the last one slightly clipped.
            Paving(p, band(margin, wid - margin), vertical, 34, wid * 0.27f,
                   {s.road, Brush::Lit(s.road, 0.08f), Brush::Dim(s.road, 0.06f)}, Color::Rgb(0xe8c48a), 5,
                   rng);
            // The kerbs come after the paving and overlap it by 2 pixels, which hides the cut
            // edges of the stones.
            p.FillRect(band(margin - 5, margin + 2), s.roadEdge);
            p.FillRect(band(wid - margin - 2, wid - margin + 5), s.roadEdge);
            break;
        case ArtBiome::Boats: {
            // A boardwalk: planks across the way on two side beams, with posts into the water.
            p.FillRect(band(margin - 2, wid - margin + 2), Brush::Dim(s.roadEdge, 0.2f));
            const float plank = 22;
            // Planks sit 22 pixels apart but are drawn 19 wide, so the dark base shows through the
            // 3-pixel gaps. The last one may run past the end of the texture, where it is cut off.
            for (float t = 0; t < len; t += plank) {
                // Mixes at most 40% of a second wood tone into the road colour, so planks differ
                // without breaking up the boardwalk.
                const Color c = Brush::Mix(s.road, rng.Chance(0.5f) ? Palette::WoodLight : s.roadDetail,
                                           rng.Range(0, 0.4f));
                const Rect r = vertical ? Rect{margin, t + 1.5f, wid - 2 * margin, plank - 3}
                                        : Rect{t + 1.5f, margin, plank - 3, wid - 2 * margin};
                p.FillRoundedRect(r, 3, c);
                p.FillRect(vertical ? Rect{r.x + 2, r.y + 2, r.w - 4, 3} : Rect{r.x + 2, r.y + 2, 3, r.h - 4},
                           Brush::Lit(c, 0.25f));
                // Nail heads, 8 pixels in from both ends of the plank and halfway along its width.
                for (float q : {margin + 8, wid - margin - 8})
                    p.FillCircle(at(t + plank / 2, q), 2, s.roadEdge);
            }
            for (float q : {margin - 1, wid - margin + 1}) p.FillRect(band(q - 3, q + 3), s.roadEdge);
            // Posts are drawn last, on top of the beams; at radius 7 they stick out beyond the
            // 6-pixel beam on both sides. A road of 256 has pairs at 40 and 200.
            for (float t = 40; t < len; t += 160)
                for (float q : {margin - 1, wid - margin + 1})
                    b.p.FillCircle(at(t, q), 7, Brush::Dim(s.roadEdge, 0.15f));
            break;
        }
        case ArtBiome::Barbie:
            // At 20% of the width a stone, exactly four fit across the paved 80%.
            Paving(p, band(margin, wid - margin), vertical, 26, wid * 0.2f,
                   {Color::White(), Color::Rgb(0xffd6ea), Color::Rgb(0xe9d6fb), Color::Rgb(0xfff3c9)},
                   s.roadEdge, 6, rng);
            // An 8-pixel kerb centred on the paving's edge covers the cut stones, and it must be
            // there before the white dots are set along it.
            for (float q : {margin, wid - margin}) p.FillRect(band(q - 4, q + 4), Color::Rgb(0xf0609e));
            for (float t = 6; t < len; t += 16)
                for (float q : {margin, wid - margin}) p.FillCircle(at(t, q), 2.5f, Color::White());
            break;
        case ArtBiome::China:
            // Two large slabs fill the way across, at 40% of the width apiece.
            Paving(p, band(margin, wid - margin), vertical, 44, wid * 0.4f,
                   {s.road, Brush::Lit(s.road, 0.06f), s.roadDetail}, s.roadEdge, 3, rng);
            for (float q : {margin, wid - margin}) {
                p.FillRect(band(q - 5, q + 5), Color::Rgb(0x8f8a80));
                p.FillRect(band(q - 1.5f, q + 1.5f), Color::Rgb(0xc8322c));
            }
            break;
    }
}

}  // namespace

void BiomeArt::PaintRoad(Painter& p, ArtBiome biome, bool vertical) {
    PaintRoadBody(p, biome, vertical);
}

// Works in the bridge's own fixed size, not the target's, so the target has to match those
// dimensions. Without `stream` both water loops are skipped and the bridge stands alone on
// whatever is there. The brush line of 3 gives the timber its ink outline.
void BiomeArt::PaintBridge(Painter& p, bool stream) {
    const float W = kBridgeWidth * U, H = kBridgeHeight * U;
    Brush b(p, 3);
    // A stream running down the picture, fading out at both ends so it meets any ground.
    const float sx = W / 2, sw = W * 0.34f;
    // The water is laid in strips 2 pixels high because its opacity and its sideways shift both
    // change with y.
    for (int y = 0; stream && y < static_cast<int>(H); y += 2) {
        const float t = y / H;
        // Full strength between a fifth and four fifths of the height, falling to nothing at the
        // ends: t = 0.1 gives 0.5.
        const float fade = std::min(1.0f, std::min(t, 1 - t) * 5.0f);
        const float wob = std::sin(t * 7.0f) * 6;
        // Bank, deep water and lighter water are stacked from widest to narrowest. They share one
        // `wob`, so the bank keeps its 8 pixels on both sides through the bends.
        p.FillRect({sx - sw / 2 - 8 + wob, static_cast<float>(y), sw + 16, 2},
                   Color::Rgb(0x8a6a44, 0.9f * fade));
        p.FillRect({sx - sw / 2 + wob, static_cast<float>(y), sw, 2}, Palette::WaterDeep.WithAlpha(fade));
        p.FillRect({sx - sw / 2 + 8 + wob, static_cast<float>(y), sw - 16, 2},
                   Palette::Water.WithAlpha(fade));
    }
    for (int i = 0; stream && i < 7; ++i) {
        // Repeats the formula for the stream's sway, so the glints follow the water; change one
        // and the other must change with it. Odd glints move 12 pixels right to break up the
        // column.
        const float y = H * (0.12f + i * 0.12f), wob = std::sin(y / H * 7.0f) * 6;
        p.Line({sx - sw * 0.25f + wob + (i % 2) * 12, y}, {sx + wob + (i % 2) * 12, y + 1}, 2.5f,
               Color::Rgb(0xe6f7ff, 0.85f));
    }
    // The arched wooden bridge from the side.
    const float deckY = H * 0.46f, x0 = W * 0.04f, x1 = W * 0.96f;
    b.GroundShadow({W / 2, deckY + 40}, {W * 0.42f, 12}, 0.25f);
    std::vector<Vec2> arch{{x0, deckY + 20}};
    // The curve's middle comes halfway between its ends and the control point, at deckY - 12, so
    // the deck rises 32 pixels. Twenty steps make 21 points, and the posts, set at every fourth
    // one, therefore land on both ends.
    outline::CurveTo(arch, {W / 2, deckY - 44}, {x1, deckY + 20}, 20);
    // The lower edge runs backwards, so that the body goes along the top and returns underneath.
    // In the same direction as the top, the polygon would cross itself.
    std::vector<Vec2> under(arch.rbegin(), arch.rend());
    std::vector<Vec2> body = arch;
    for (const Vec2& v : under) body.push_back({v.x, v.y + 22});
    b.Shape(body, Palette::Wood);
    StrokePath(p, outline::Moved(arch, {0, 4}), 3, Palette::WoodLight);
    // Plank joints at every second point, leaving out the two ends. They are 20 pixels long, so
    // they stop short of the body's lower edge at 22.
    for (size_t i = 2; i + 2 < arch.size(); i += 2)
        p.Line(arch[i], {arch[i].x, arch[i].y + 20}, 2, Palette::WoodDark);
    // Posts and rails.
    for (size_t i = 0; i < arch.size(); i += 4)
        b.Box({arch[i].x - 4, arch[i].y - 34, 8, 36}, Palette::WoodDark, 2);
    // A 7-pixel ink stroke under a 4-pixel wood one leaves 1.5 pixels of outline on both sides.
    // The rail uses the arch's own points, so it keeps a constant height above the deck.
    StrokePath(p, outline::Moved(arch, {0, -32}), 7, Palette::Ink);
    StrokePath(p, outline::Moved(arch, {0, -32}), 4, Palette::Wood);
    StrokePath(p, outline::Moved(arch, {0, -16}), 4, Palette::WoodDark);
    // The end posts come last to cover the ends of the rails and the deck: they reach from deckY -
    // 20 to deckY + 24, and the upper rail ends at deckY - 12.
    for (float x : {x0 + 4, x1 - 4}) b.Box({x - 6, deckY - 20, 12, 44}, Palette::WoodDark, 3);
}

}  // namespace town::art
