/*
 * Draws the large town landmarks in code and puts them in the art book as sprites named
 * "house/biome/type/level". Register hands ArtBook one callback per name; a level 1 callback sizes
 * the canvas and runs Paint, which finds the ground line, lays the yard or shadow and picks one
 * painter by type. Each painter gets the same BuildingParts, the centre cx and the ground line gy,
 * and works from back to front, so the order of its calls decides what hides what. Y grows
 * downward, so heights are subtracted from gy.
 */
#include "town/art/landmark_art.h"

#include <cmath>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/building_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;
using brindle::Sprite;

namespace {

// Pixels per world unit. Sizes passed through u() are world units, while bare numbers such as 28
// or 44 are pixels and do not follow a change of this scale.
constexpr float U = TownArt::kWorldPpu;
float u(float v) {
    return v * U;
}

// The stone of a biome's landmarks: grander than its houses' walls.
Color Masonry(const BiomeStyle& s) {
    // No default case: a biome without its own stone leaves the switch and gets white.
    switch (s.kind) {
        case ArtBiome::Forest:
            return Color::Rgb(0xd9d2c3);
        case ArtBiome::Winter:
            return Color::Rgb(0xdcecf9);
        case ArtBiome::Desert:
            return Color::Rgb(0xf0d3a0);
        case ArtBiome::Boats:
            return Color::Rgb(0xf3efe6);
        case ArtBiome::Barbie:
            return Color::Rgb(0xffc8e2);
        case ArtBiome::China:
            return Color::Rgb(0xf4e6c8);
    }
    return Color::White();
}

// Wraps the index, so a painter may ask for roof 2 in a biome with two colours and get colour 0.
// The list must not be empty, as the remainder by zero is undefined, and i must not be negative.
Color RoofOf(const BiomeStyle& s, int i) {
    return s.roofs[static_cast<size_t>(i) % s.roofs.size()];
}

// A tower narrowing toward the top, lit from the left, optionally in two-colour bands.
void Tower(const BuildingParts& k, float cx, float baseY, float topY, float wBase, float wTop, Color c,
           Color band = Color::Clear(), int bands = 0) {
    Painter& p = k.b.p;
    // Width of the tower at height y, in a straight line from wBase at the foot to wTop at the
    // top: with 40 and 20, halfway up gives 30. baseY and topY must differ.
    auto at = [&](float y) { return wBase + (wTop - wBase) * (baseY - y) / (baseY - topY); };
    std::vector<Vec2> shape{
        {cx - wBase / 2, baseY}, {cx - wTop / 2, topY}, {cx + wTop / 2, topY}, {cx + wBase / 2, baseY}};
    p.FillPolygon(shape, c);
    if (bands > 0 && band.a > 0) {
        // The height is cut into twice as many strips as there are bands, and every second one is
        // painted, starting below the top strip. With 3 bands, strips 1, 3 and 5 of 0 to 5 are
        // coloured, so the top keeps the body colour and the last band ends at baseY.
        const float h = (baseY - topY) / (bands * 2);
        for (int i = 0; i < bands; ++i) {
            const float y0 = topY + h * (2 * i + 1), y1 = y0 + h;
            const float w0 = at(y0), w1 = at(y1);
            p.FillPolygon({{cx - w0 / 2, y0}, {cx + w0 / 2, y0}, {cx + w1 / 2, y1}, {cx - w1 / 2, y1}}, band);
        }
    }
    // Round towers: light on the left, shade on the right.
    p.FillPolygon({{cx + wBase * 0.22f, baseY},
                   {cx + wTop * 0.22f, topY},
                   {cx + wTop / 2, topY},
                   {cx + wBase / 2, baseY}},
                  Color(0.05f, 0.02f, 0.1f, 0.16f));
    p.FillPolygon({{cx - wBase * 0.38f, baseY},
                   {cx - wTop * 0.38f, topY},
                   {cx - wTop * 0.2f, topY},
                   {cx - wBase * 0.2f, baseY}},
                  Color(1, 1, 1, 0.2f));
    // Stroked last, because the bands and the right-hand shade run up to the edge and would paint
    // over the outline.
    StrokePath(p, shape, k.b.line, Brush::Ink(c), true);
}

void Battlements(const BuildingParts& k, float x0, float x1, float y, Color c) {
    const float mw = 16, gap = 10;
    // As many merlons as fit with at least the wanted gap: a 100 pixel wall gives 110 / 26, so 4.
    // The minimum of 2 also keeps the division by n - 1 below from being a division by zero.
    const int n = std::max(2, static_cast<int>((x1 - x0 + gap) / (mw + gap)));
    // Spreads the leftover width over the gaps so that the last merlon ends exactly at x1. For 100
    // pixels the step is 84 / 3 = 28, which makes each gap 12 instead of 10.
    const float step = (x1 - x0 - mw) / (n - 1);
    for (int i = 0; i < n; ++i) k.b.LitBox({x0 + i * step, y - 16, mw, 20}, c, 2);
    // The ledge comes after the merlons, which reach 4 pixels below y, and so covers their feet.
    k.b.LitBox({x0 - 4, y, x1 - x0 + 8, 12}, c, 2);
    if (k.s.kind == ArtBiome::Winter)
        for (int i = 0; i < n; ++i) k.SnowCap({x0 + i * step, y - 16, mw, 6});
}

// The stylised "roof" a biome puts on a tower: spires, domes, pagoda caps or candy cones.
Vec2 TowerCap(const BuildingParts& k, float cx, float top, float w, float h, Color c) {
    // The returned point is where the callers plant the flag.
    return k.Roof(RoofShape::Cone, cx - w / 2, cx + w / 2, top, h, c);
}

void TownHall(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    const Color stone = Masonry(s);
    // All three blocks end at gy. The wings run 0.06 units in under the centre block, which is
    // painted later, so no seam shows between them.
    const Rect wingL{cx - u(0.72f), gy - u(0.56f), u(0.5f), u(0.56f)};
    const Rect wingR{cx + u(0.22f), gy - u(0.56f), u(0.5f), u(0.56f)};
    const Rect centre{cx - u(0.28f), gy - u(0.8f), u(0.56f), u(0.8f)};
    // The clock turret behind the front.
    const Rect turret{cx - u(0.13f), centre.y - u(0.36f), u(0.26f), u(0.4f)};
    // The turret reaches 0.04 units below the top of the centre block, which is painted over it
    // and hides its lower edge.
    k.Wall(turret, Brush::Lit(stone, 0.05f), 1);
    k.Clock({cx, turret.y + u(0.18f)}, u(0.075f));
    const Vec2 top = k.Roof(RoofShape::Dome, turret.x, turret.xMax(), turret.y, u(0.24f), RoofOf(s, 0));
    k.Flag(top, 44, s.accent);
    for (const Rect& w : {wingL, wingR}) {
        k.Wall(w, stone, 2);
        // Two floors of equal height, counted up from the ground. The windows are centred at 30%
        // and 70% of the wing's width; the 14 taken off is half a window.
        const float fh = w.h / 2;
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 2; ++i)
                k.Window({w.x + w.w * (0.3f + 0.4f * i) - 14, w.yMax() - fh * (f + 1) + fh * 0.22f, 28, 34},
                         f + i);
        k.Roof(RoofShape::Hip, w.x, w.xMax(), w.y, u(0.16f), RoofOf(s, 2));
    }
    k.Wall(centre, Brush::Lit(stone, 0.08f), 2);
    // A portico: columns under a pediment.
    Painter& p = k.b.p;
    const float colTop = centre.y + u(0.22f);
    // The column centres at 14%, 38%, 62% and 86% of the front are symmetric about its middle,
    // which leaves the door between the inner two.
    for (int i = 0; i < 4; ++i) {
        const float x = centre.x + centre.w * (0.14f + i * 0.24f);
        // The shaft is lightened to stand out from the wall, except in a biome whose trim is dark
        // gold, where it keeps the plain stone colour.
        k.b.LitBox({x - 8, colTop, 16, gy - 10 - colTop},
                   s.trim == Palette::GoldDark ? stone : Brush::Lit(stone, 0.3f), 3);
        k.b.Box({x - 12, colTop - 6, 24, 8}, Brush::Dim(stone, 0.05f), 2);
    }
    k.Door({cx - 22, gy - u(0.3f), 44, u(0.3f) - 8});
    k.Window({centre.x + 10, centre.y + u(0.06f), 30, 30}, 1);
    k.Window({centre.xMax() - 40, centre.y + u(0.06f), 30, 30}, 1);
    k.Roof(RoofShape::Gable, centre.x, centre.xMax(), centre.y, u(0.22f), RoofOf(s, 1));
    // Painted after the columns, so the strip runs across the lower part of their capitals and
    // ties them together.
    p.FillRect({centre.x, colTop - 2, centre.w, 4}, Brush::Dim(stone, 0.2f));
    k.Steps(cx, gy, u(0.5f));
    k.Plants(wingL.x, wingL.xMax(), gy + 8, 3);
    k.Plants(wingR.x, wingR.xMax(), gy + 8, 3);
}

void ClockTower(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    const Color stone = Masonry(s);
    const Rect sideL{cx - u(0.66f), gy - u(0.42f), u(0.46f), u(0.42f)};
    const Rect sideR{cx + u(0.2f), gy - u(0.42f), u(0.46f), u(0.42f)};
    for (const Rect& w : {sideL, sideR}) {
        k.Wall(w, s.walls[&w == &sideL ? 0 : 2], 1);
        k.Window({w.x + w.w * 0.5f - 15, w.y + w.h * 0.3f, 30, 34}, 1);
        k.Roof(RoofShape::Gable, w.x, w.xMax(), w.y, u(0.2f), RoofOf(s, &w == &sideL ? 0 : 1));
    }
    const Rect tower{cx - u(0.22f), gy - u(1.28f), u(0.44f), u(1.28f)};
    // The tower comes after the side houses and covers 0.02 units of each, hiding the joints.
    k.Wall(tower, stone, 4);
    // Belfry, clock and window are measured down from the tower's top, the door up from the
    // ground. The clock spans 0.32 to 0.56 units, between the belfry's end at 0.26 and the window
    // at 0.68; a change to the tower's height only moves the space above the door.
    const Rect belfry{cx - u(0.15f), tower.y + u(0.06f), u(0.3f), u(0.2f)};
    k.b.Shape(outline::Arch(belfry, u(0.1f)), Color::Rgb(0x3b2a3d));
    k.b.Ball({cx, belfry.y + u(0.13f)}, u(0.055f), Palette::Gold);
    k.Clock({cx, tower.y + u(0.44f)}, u(0.12f));
    k.Window({cx - 14, tower.y + u(0.68f), 28, 36}, 1);
    k.Door({cx - 24, gy - u(0.3f), 48, u(0.3f) - 8});
    const Vec2 top = TowerCap(k, cx, tower.y, tower.w + 8, u(0.44f), RoofOf(s, 0));
    k.Flag(top, 44, s.accent);
    k.Steps(cx, gy, 54);
    k.Plants(sideL.x, sideL.xMax(), gy + 8, 2);
    k.Plants(sideR.x, sideR.xMax(), gy + 8, 2);
}

void Castle(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    const Color stone = Masonry(s);
    const Color stoneDark = Brush::Dim(stone, 0.08f);
    // The keep rises behind the curtain wall.
    const Rect keep{cx - u(0.26f), gy - u(1.1f), u(0.52f), u(0.7f)};
    // The keep stops 0.4 units above the ground, while the curtain wall painted later is 0.5 high,
    // so the wall hides its open foot.
    k.Wall(keep, stoneDark, 2);
    k.Window({cx - 15, keep.y + u(0.2f), 30, 40}, 1);
    // These two biomes get one broad hipped roof. The others get battlements with a small capped
    // turret rising from the middle.
    if (s.kind == ArtBiome::China || s.kind == ArtBiome::Desert) {
        const Vec2 t = k.Roof(RoofShape::Hip, keep.x, keep.xMax(), keep.y, u(0.26f), RoofOf(s, 1));
        k.Flag(t, 44, s.accent);
    } else {
        Battlements(k, keep.x, keep.xMax(), keep.y, stoneDark);
        const Vec2 t = TowerCap(k, cx, keep.y - 18, u(0.2f), u(0.3f), RoofOf(s, 1));
        // The turret's drum follows its cap and starts 2 pixels below the cap's base. It is
        // narrower than the cap, 0.16 against 0.2 units, so the cap overhangs it.
        k.b.LitBox({cx - u(0.08f), keep.y - 16, u(0.16f), 18}, stoneDark, 2);
        k.Flag(t, 48, s.accent);
    }
    // Curtain wall with a gate.
    const Rect wall{cx - u(0.56f), gy - u(0.5f), u(1.12f), u(0.5f)};
    k.Wall(wall, stone, 1);
    Battlements(k, wall.x, wall.xMax(), wall.y, stone);
    Painter& p = k.b.p;
    const Rect gate{cx - u(0.14f), gy - u(0.36f), u(0.28f), u(0.36f)};
    // The frame is the gate's own arch grown by 7 pixels, with the same 7 added to the radius so
    // that both curves stay parallel. It must precede the gate, which covers all but its rim.
    k.b.Shape(outline::Arch(outline::Inset(gate, -7), u(0.14f) + 7), Brush::Dim(stone, 0.2f));
    k.b.Shape(outline::Arch(gate, u(0.14f)), Color::Rgb(0x4a3426));
    for (float x = gate.x + 10; x < gate.xMax() - 4; x += 12)
        p.Line({x, gate.y + 16}, {x, gate.yMax() - 4}, 3, Color::Rgb(0x8d8d96));
    for (float y = gate.y + 26; y < gate.yMax() - 4; y += 14)
        p.Line({gate.x + 4, y}, {gate.xMax() - 4, y}, 3, Color::Rgb(0x8d8d96));
    // Round corner towers.
    for (float x : {cx - u(0.62f), cx + u(0.62f)}) {
        // The towers stand 0.62 units from the centre and are 0.3 wide at the foot, so they reach
        // in to 0.47 and cover the wall's ends at 0.56.
        const float top = gy - u(0.86f);
        Tower(k, x, gy, top, u(0.3f), u(0.26f), stone);
        k.Window({x - 11, top + u(0.22f), 22, 30}, 1);
        k.Window({x - 11, top + u(0.5f), 22, 30}, 1);
        const Vec2 t = TowerCap(k, x, top, u(0.3f), u(0.34f), RoofOf(s, 0));
        k.Flag(t, 36, s.accent);
    }
    // The plants stop at 0.18 units from the centre to keep clear of the gate, whose edge is at
    // 0.14.
    k.Plants(cx - u(0.46f), cx - u(0.18f), gy + 8, 2);
    k.Plants(cx + u(0.18f), cx + u(0.46f), gy + 8, 2);
}

void Temple(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    const Color stone = Masonry(s);
    const bool pagoda = s.kind == ArtBiome::China;
    if (s.kind == ArtBiome::Desert) {
        // Slim minarets on both sides of a domed hall.
        for (float x : {cx - u(0.6f), cx + u(0.6f)}) {
            // The minarets are painted before the hall, so any roof that reaches that far lies in
            // front of them.
            Tower(k, x, gy, gy - u(1.2f), u(0.16f), u(0.13f), stone);
            k.b.Box({x - u(0.1f), gy - u(0.9f), u(0.2f), 12}, s.trim, 3);
            k.Roof(RoofShape::Cone, x - u(0.08f), x + u(0.08f), gy - u(1.2f), u(0.2f), RoofOf(s, 1));
        }
    }
    // Tiers stacked from the widest up.
    float w = u(pagoda ? 0.9f : 1.0f), bottom = gy, top = gy;
    // In units, the pagoda's tiers are 0.9, 0.65 and 0.47 wide with wall tops at 0.46, 0.74 and
    // 1.02 above the ground. The two tiers of the other temples are 1.0 and 0.52 wide with tops at
    // 0.46 and 0.86.
    const int tiers = pagoda ? 3 : 2;
    Vec2 apex{cx, gy};
    for (int t = 0; t < tiers; ++t) {
        const float h = t == 0 ? u(0.46f) : u(pagoda ? 0.24f : 0.32f);
        top = bottom - h;
        const Rect r{cx - w / 2, top, w, h};
        k.Wall(r, t == 0 ? stone : Brush::Lit(stone, 0.05f), 1);
        if (t == 0) {
            for (int i = 0; i < 4; ++i) {
                const float x = r.x + r.w * (0.12f + i * 0.254f);
                // The two middle places are left free for the door, so windows stand only at 12%
                // and about 88% of the width.
                if (i == 1 || i == 2) continue;
                k.Window({x - 14, r.y + r.h * 0.26f, 28, 38}, 1);
            }
            k.Door({cx - 26, gy - u(0.32f), 52, u(0.32f) - 8});
            if (pagoda) {
                k.Lantern({r.x + 30, r.y + 10}, 22);
                k.Lantern({r.xMax() - 30, r.y + 10}, 22);
            }
        } else {
            k.Window({cx - 13, r.y + r.h * 0.22f, 26, 30}, 0);
        }
        const float roofH = pagoda ? u(0.2f) : (t == tiers - 1 ? u(0.42f) : u(0.18f));
        const RoofShape shape = t == tiers - 1
                                    ? (s.kind == ArtBiome::Desert ? RoofShape::Dome : RoofShape::Steep)
                                    : RoofShape::Hip;
        // Overwritten by each tier, so after the loop apex is the tip of the topmost roof, where
        // the finial goes.
        apex = k.Roof(shape, r.x, r.xMax(), r.y, roofH, RoofOf(s, t == tiers - 1 ? 1 : 0));
        // The next tier starts a little above this wall, but still below the tip of its roof.
        // Being painted later, it hides the roof's upper part and seems to rise out of it.
        bottom = top - (pagoda ? u(0.04f) : u(0.08f));
        w *= pagoda ? 0.72f : 0.52f;
    }
    if (!pagoda && s.kind != ArtBiome::Desert) {
        // A golden finial or a heart, the crown of the temple.
        if (s.kind == ArtBiome::Barbie)
            k.HeartShape({apex.x, apex.y - 14}, 30, s.accent);
        else
            k.b.Ball({apex.x, apex.y - 6}, 8, Palette::Gold);
    } else if (pagoda) {
        k.b.Rod(apex, {apex.x, apex.y - 40}, 4, Palette::GoldDark);
        // Beads 12, 24 and 36 pixels above the tip with radii 6, 5 and 4, all within the 40 pixel
        // rod.
        for (int i = 0; i < 3; ++i) k.b.Ball({apex.x, apex.y - 12 - i * 12.0f}, 6 - i, Palette::Gold);
    }
    k.Steps(cx, gy, u(0.4f));
    k.Plants(cx - u(0.5f), cx - u(0.18f), gy + 8, 2);
    k.Plants(cx + u(0.18f), cx + u(0.5f), gy + 8, 2);
}

void Lighthouse(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    Painter& p = k.b.p;
    // Rocks at the foot, with surf on the water.
    if (s.kind == ArtBiome::Boats) {
        p.FillEllipse({cx + 6, gy + 10}, {u(0.7f), 30}, Color::Rgb(0x2f7fc1, 0.5f));
        for (int i = 0; i < 3; ++i)
            p.Line({cx - u(0.6f) + i * 30.0f, gy + 24 + i * 6.0f},
                   {cx - u(0.3f) + i * 20.0f, gy + 26 + i * 6.0f}, 3, Color::Rgb(0xe6f7ff, 0.9f));
    }
    const Color rock = s.kind == ArtBiome::Winter ? Color::Rgb(0xb9c6d6) : Palette::Stone;
    k.b.Ball({cx - u(0.66f), gy - 8}, 30, rock);
    k.b.Ball({cx - u(0.46f), gy - 12}, 38, Brush::Lit(rock, 0.05f));
    k.b.Ball({cx + u(0.68f), gy - 4}, 26, Brush::Dim(rock, 0.05f));
    // The keeper's cottage with a little store beside it.
    const Rect store{cx + u(0.42f), gy - u(0.26f), u(0.28f), u(0.26f)};
    // The store goes first because the cottage overlaps it by 0.06 units and should stand in
    // front.
    k.Wall(store, s.walls[2], 1);
    k.Roof(RoofShape::Hip, store.x, store.xMax(), store.y, u(0.12f), RoofOf(s, 2));
    const Rect house{cx - u(0.02f), gy - u(0.4f), u(0.5f), u(0.4f)};
    k.Wall(house, s.walls[0], 1);
    k.Window({house.x + 16, house.y + 26, 28, 30}, 1);
    k.Door({house.xMax() - 44, gy - u(0.22f), 30, u(0.22f) - 6});
    k.Roof(RoofShape::Gable, house.x, house.xMax(), house.y, u(0.22f), RoofOf(s, 1));
    k.Chimney(house.x + u(0.36f), house.y - u(0.06f), u(0.06f), u(0.12f), true);
    const Color white = s.kind == ArtBiome::Desert ? Color::Rgb(0xf3dfb6) : Color::Rgb(0xfbfbf8);
    // Forest and Boats have no case of their own and share the last red. The colour is used again
    // for the gallery and the cap.
    const Color band = s.kind == ArtBiome::Barbie   ? Color::Rgb(0xf0609e)
                       : s.kind == ArtBiome::China  ? Color::Rgb(0xc8322c)
                       : s.kind == ArtBiome::Winter ? Color::Rgb(0x4f74c4)
                       : s.kind == ArtBiome::Desert ? Color::Rgb(0x38b0ab)
                                                    : Color::Rgb(0xe2533f);
    const float top = gy - u(1.36f);
    const float lx = cx - u(0.26f);
    // The foot is 6 pixels above the ground line. Three bands leave white under the gallery and
    // put a coloured band at the foot, behind the door.
    Tower(k, lx, gy - 6, top, u(0.42f), u(0.27f), white, band, 3);
    k.Door({lx - 18, gy - u(0.28f), 36, u(0.22f)});
    k.Window({lx - 10, gy - u(0.78f), 20, 28}, 0);
    // Gallery, glowing lantern room and cap.
    k.b.Box({lx - u(0.2f), top - 8, u(0.4f), 12}, Brush::Dim(band, 0.2f), 3);
    for (float x = lx - u(0.18f); x <= lx + u(0.18f); x += 9)
        p.FillRect({x, top - 28, 3, 22}, Color::Rgb(0x5a4a5a));
    // The rail starts 2 pixels above the posts and closes off their tops.
    p.FillRect({lx - u(0.19f), top - 30, u(0.38f), 4}, Color::Rgb(0x5a4a5a));
    // The halo fades to nothing at its rim and comes before the lantern room, which would
    // otherwise be tinted by it.
    p.RadialGradient({lx, top - 46}, u(0.42f), Color::Rgb(0xfff3a0, 0.55f), Color::Rgb(0xfff3a0, 0));
    k.b.Box({lx - u(0.11f), top - 68, u(0.22f), 42}, Color::Rgb(0xfff0a0), 3);
    p.FillRect({lx - 2, top - 66, 4, 38}, Color::Rgb(0x5a4a5a));
    // Light beams.
    p.FillPolygon({{lx + u(0.11f), top - 54},
                   {lx + u(0.62f), top - 90},
                   {lx + u(0.62f), top - 20},
                   {lx + u(0.11f), top - 40}},
                  Color::Rgb(0xfff6b0, 0.35f));
    // Like the right beam, this one leaves the lantern 14 pixels high and widens outward, but it
    // is shorter, 0.5 units against 0.62, and fainter.
    p.FillPolygon({{lx - u(0.11f), top - 54},
                   {lx - u(0.5f), top - 84},
                   {lx - u(0.5f), top - 26},
                   {lx - u(0.11f), top - 40}},
                  Color::Rgb(0xfff6b0, 0.3f));
    // The cap comes after the beams and starts 2 pixels below the top of the lantern room,
    // covering its upper edge.
    const Vec2 t = k.Roof(s.kind == ArtBiome::Desert ? RoofShape::Dome : RoofShape::Cone, lx - u(0.14f),
                          lx + u(0.14f), top - 66, u(0.2f), band);
    if (s.kind != ArtBiome::Desert) k.b.Ball({t.x, t.y - 4}, 6, Palette::Gold);
}

void Windmill(const BuildingParts& k, float cx, float gy) {
    const BiomeStyle& s = k.s;
    Painter& p = k.b.p;
    const Color body = s.kind == ArtBiome::Forest ? Color::Rgb(0xe9dcc2) : Masonry(s);
    const float top = gy - u(1.0f);
    Tower(k, cx, gy, top, u(0.62f), u(0.36f), body);
    for (float y = top + 20; y < gy - 8; y += 22) {
        // Repeats the taper of the Tower call above, so 0.62, 0.36 and top must be changed in both
        // places. Halfway up the width is 0.49 units; the 4 pixels taken off at each end keep the
        // plank lines inside the outline.
        const float w = u(0.36f) + (u(0.62f) - u(0.36f)) * (y - top) / (gy - top);
        p.Line({cx - w / 2 + 4, y}, {cx + w / 2 - 4, y}, 1.5f, Brush::Dim(body, 0.12f));
    }
    k.Door({cx - 24, gy - u(0.3f), 48, u(0.3f) - 6});
    k.Window({cx - 14, top + u(0.3f), 28, 34}, 1);
    k.Roof(RoofShape::Cone, cx - u(0.22f), cx + u(0.22f), top + 4, u(0.3f), RoofOf(s, 0));
    // Four sails turning on a hub.
    const Vec2 hub{cx, top + u(0.1f)};
    const float len = u(0.74f);
    const Color sail = s.kind == ArtBiome::Barbie ? Color::Rgb(0xfff0f7) : Color::Rgb(0xf4ecdc);
    for (int i = 0; i < 4; ++i) {
        // Sails point at 20, 110, 200 and 290 degrees, clockwise on screen since y grows downward.
        // The 20 degree start tilts the cross, as if caught in motion.
        const float a = (20 + i * 90) * kDeg2Rad;
        // side is dir turned by a quarter, so each canvas hangs on the same side of its arm and
        // the four look like one wheel.
        const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        const Vec2 tip = hub + dir * len;
        // The canvas starts at 22% of the arm, leaving bare wood near the hub, and widens from
        // 0.12 to 0.16 units toward the tip.
        const Vec2 a0 = hub + dir * (len * 0.22f), a1 = tip;
        std::vector<Vec2> panel{a0, a1, a1 + side * u(0.16f), a0 + side * u(0.12f)};
        k.b.Shape(panel, sail);
        for (int j = 1; j < 5; ++j) {
            // Four slats at fifths of the canvas, skipping both ends, where the outline already
            // is. Their 0.14 unit length is the mean of the canvas's two widths.
            const Vec2 m = Vec2::Lerp(a0, a1, j / 5.0f);
            p.Line(m, m + side * u(0.14f), 2, Color::Rgb(0x8a5e36));
        }
        // The arm covers the inner edge of the canvas, and the hub ball after the loop covers the
        // ends of all four arms.
        k.b.Rod(hub, tip, 6, s.beam);
    }
    k.b.Ball(hub, 14, Palette::GoldDark);
    k.Plants(cx - u(0.62f), cx - u(0.3f), gy + 8, 2);
    k.Plants(cx + u(0.3f), cx + u(0.62f), gy + 8, 2);
}

}  // namespace

void LandmarkArt::Register() {
    for (ArtBiome biome : BiomeStyle::All())
        for (int type = kFirstType; type <= kLastType; ++type)
            for (int level = 1; level <= 3; ++level) {
                const std::string name = Format("house/{0}/{1}/{2}", BiomeStyle::Of(biome).name, type, level);
                // Every level shows the same landmark, so they share the painting of level 1.
                if (level > 1) {
                    const std::string first = Format("house/{0}/{1}/1", BiomeStyle::Of(biome).name, type);
                    // The names are captured by value because the strings belong to this pass of
                    // the loop, while the callback is kept by the art book.
                    ArtBook::Register(name, [first, name] {
                        // Its own name for dumps and logs, the same pixels.
                        auto same = std::make_shared<Sprite>(*ArtBook::Get(first));
                        // Only the copy is renamed; the level 1 sprite keeps its name.
                        same->name = name;
                        return same;
                    });
                    continue;
                }
                ArtBook::Register(name, [=] {
                    // The same U sizes the canvas and is passed on as its scale, so a length from
                    // u() keeps its world size. The casts drop any fraction of a pixel.
                    return ArtBook::Paint(
                        name, static_cast<int>(kWidth * U), static_cast<int>(kHeight * U),
                        [=](Painter& p) { Paint(p, biome, type, name); }, U, TownArt::kStandPivot);
                });
            }
}

void LandmarkArt::Paint(Painter& p, ArtBiome biome, int type, const std::string& name) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    // The seed comes from the sprite's name, so a landmark gets the same seed on every run, and a
    // changed name format would change it.
    BuildingParts k(p, s, ArtRandom::Hash(name), 3.5f);
    const float cx = kWidth * U / 2;
    // The pivot's height counts from the bottom but pixels from the top, hence the flip: a pivot
    // of 0.1 on a 600 pixel canvas gives 540. This puts the ground line on the pivot, so the
    // building stands where the sprite is placed.
    float gy = kHeight * U * (1 - TownArt::kStandPivot.y);
    // Type 8, the lighthouse, brings its own rocks, so it gets a plain shadow instead of a yard.
    if (biome == ArtBiome::Boats && type != 8) {
        k.Yard(cx, gy, u(0.78f));
    } else if (type != 8) {
        k.Yard(cx, gy, u(0.76f));
    } else {
        k.b.GroundShadow({cx, gy + 4}, {u(0.6f), 16}, 0.3f);
    }
    switch (type) {
        case 4:
            TownHall(k, cx, gy);
            break;
        case 5:
            ClockTower(k, cx, gy);
            break;
        case 6:
            Castle(k, cx, gy);
            break;
        case 7:
            Temple(k, cx, gy);
            break;
        case 8:
            Lighthouse(k, cx, gy);
            break;
        // Takes every type not listed above, so a new type shows a windmill until it has its own
        // case.
        default:
            Windmill(k, cx, gy);
            break;
    }
}

}  // namespace town::art
