/*
 * Paints house pictures out of stacked and joined wall blocks. Register hands the art book one
 * painting closure for each biome, type and level; the closure runs Paint, which finds the ground
 * line, draws a yard or a boat hull, and chooses the blocks for that type and level. DrawBlock
 * turns a block into wall, door, windows and roof and returns the roof's top, where flags and
 * balloons are tied. Nothing is erased, so the order of calls is the depth order: chimneys and
 * side wings come before the block that must overlap them.
 */
#include "town/art/house_art.h"

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/render/art_book.h"
#include "town/art/building_parts.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;

namespace {

// Pixels per world unit. Block sizes are written in world units and multiplied by it, while small
// offsets such as gy + 6 are plain pixels and do not follow a change of scale.
constexpr float U = TownArt::kWorldPpu;

// One walled block of a house with its roof, its windows and perhaps the front door.
struct Block {
    // In canvas pixels with y growing downwards, so wall.y is the eaves line and yMax() the foot
    // of the wall.
    Rect wall;
    RoofShape roof = RoofShape::Gable;
    float roofHeight = 0;
    // Blocks are built from positional lists, so the field order matters: {main, Gable, height,
    // wall, roof, 1, 1, 0.34f, timber, 0} means one floor, one window, a door about a third along
    // and window style 0. A field added in the middle would shift the later values.
    Color wallColor, roofColor;
    int floors = 1;
    int windows = 1;    // per floor, door excluded
    float doorAt = -1;  // 0..1 across the wall; negative for no door
    bool timbered = false;
    int variant = 0;  // window style
};

// Draws the block and returns the top of its roof.
Vec2 DrawBlock(const BuildingParts& k, const Block& bl) {
    k.Wall(bl.wall, bl.wallColor, bl.floors, bl.timbered);
    const Rect& w = bl.wall;
    const float floorH = w.h / bl.floors;
    // Window width follows the tighter of floor height and wall width: a floor 80 high in a wall
    // 120 wide gives min(35.2, 24) = 24, already within the limits of 18 and 38.
    const float win = std::clamp(std::min(floorH * 0.44f, w.w * 0.2f), 18.0f, 38.0f);
    // Floors count upwards from the ground: y1 is the bottom edge of floor f and y0 its top edge.
    for (int f = 0; f < bl.floors; ++f) {
        const float y1 = w.yMax() - f * floorH, y0 = y1 - floorH;
        const bool door = f == 0 && bl.doorAt >= 0;
        const float doorW = std::clamp(w.w * 0.24f, 26.0f, 42.0f);
        const float doorH = std::min(floorH * 0.74f, doorW * 1.6f);
        const float doorX = w.x + w.w * bl.doorAt;
        if (door) {
            // The door ends 6 pixels above the floor line, and the steps are then placed on that
            // line.
            k.Door({doorX - doorW / 2, y1 - doorH - 6, doorW, doorH});
            k.Steps(doorX, y1, doorW);
        }
        // Windows spread over the wall, skipping the door's place.
        std::vector<float> slots;
        const int n = bl.windows;
        // Each window sits in the middle of an equal share of the wall: two windows land at 1/4
        // and 3/4 of its width. A floor with a door throws these slots away below.
        for (int i = 0; i < n; ++i) slots.push_back(w.x + w.w * (i + 0.5f) / n);
        if (door) {
            slots.clear();
            // Free wall on either side of the door, in pixels, after an 8 pixel gap beside the
            // frame.
            const float left = doorX - doorW / 2 - 8 - w.x, right = w.xMax() - (doorX + doorW / 2 + 8);
            // An odd window goes to the wider side, and to the right on a tie. With one window and
            // the door at 0.34 the right side is wider, so nl = 0 and nr = 1.
            int nl = n / 2 + (n % 2 && left > right ? 1 : 0), nr = n - nl;
            // A side too narrow for a window passes its share across. The tests run in turn, so
            // when both sides are too narrow everything ends up on the left and the width check
            // below has the last word.
            if (left < win + 8) nr += nl, nl = 0;
            if (right < win + 8) nl += nr, nr = 0;
            for (int i = 0; i < nl; ++i) slots.push_back(w.x + left * (i + 0.5f) / nl);
            for (int i = 0; i < nr; ++i) slots.push_back(doorX + doorW / 2 + 8 + right * (i + 0.5f) / nr);
        }
        // Beside a door the windows start 4 pixels below the door's top; on other floors they
        // start 24% down from the floor's top.
        const float wy = door ? y1 - doorH - 2 : y0 + floorH * 0.24f;
        for (size_t i = 0; i < slots.size(); ++i) {
            // The windows must also share the wall: 120 wide with two slots allows (120 - 16) / 2
            // - 18 = 34 each, so the smaller win still decides there.
            const float ww = std::min(win, (w.w - 16) / std::max<size_t>(1, slots.size()) - 18);
            // The width is the same for every slot of the floor, so stopping here leaves the whole
            // floor without windows, not just the last ones.
            if (ww < 14) break;
            const Rect r{slots[i] - ww / 2, wy, ww, ww * 1.15f};
            // Adding slot and floor to the block's style makes neighbouring and stacked windows
            // ask for different variants.
            k.Window(r, bl.variant + static_cast<int>(i) + f);
            if (f > 0 && k.s.kind == ArtBiome::Forest && bl.floors > 1)
                k.FlowerBox(r.center().x, r.yMax() + 4, ww + 8);
        }
    }
    // Without a roof height the block stays flat, and the middle of the wall's top stands in for
    // the apex.
    if (bl.roofHeight <= 0) return {w.center().x, w.y};
    return k.Roof(bl.roof, w.x, w.xMax(), w.y, bl.roofHeight, bl.roofColor);
}

// Touches of a grand house that say which biome it is in.
void GrandTouches(const BuildingParts& k, const Rect& main, Vec2 apex, int level) {
    Painter& p = k.b.p;
    // Levels build on each other: Winter, Boats and China add wall trimmings from level 2, and
    // level 3 adds a flag, or balloons in Barbie. Drawn after the blocks, since both the wall and
    // the apex must be known.
    switch (k.s.kind) {
        case ArtBiome::Forest:
            if (level >= 3) k.Flag(apex, 46, Color::Rgb(0xffd54a));
            break;
        case ArtBiome::Winter: {
            // A wreath in the gable (where other biomes have an attic light) and a string of
            // warm lights along the eaves.
            if (level >= 2) {
                // 26 pixels above the wall's top edge, which puts the wreath on the roof front
                // rather than on the wall.
                const Vec2 c{main.center().x, main.y - 26};
                p.StrokeCircle(c, 10, 7, Color::Rgb(0x3f8a3a));
                p.FillCircle({c.x, c.y + 10}, 4, Color::Rgb(0xd94848));
            }
            if (level >= 3) {
                for (float x = main.x + 6; x < main.xMax() - 4; x += 14) {
                    static const Color kLights[] = {Color::Rgb(0xffd54a), Color::Rgb(0xf0506e),
                                                    Color::Rgb(0x5ad1f5), Color::Rgb(0x7cc35a)};
                    // The lamps are 14 pixels apart, so x / 14 moves on by one per lamp and the
                    // four colours repeat: x = 50 gives 3, x = 64 gives 4 and wraps to 0. This
                    // relies on x not being negative.
                    const Color c = kLights[static_cast<int>(x / 14) % 4];
                    p.FillCircle({x, main.y + 16}, 6, c.WithAlpha(0.3f));
                    p.FillCircle({x, main.y + 16}, 3.2f, c);
                }
                k.Flag(apex, 40, Color::Rgb(0xd94848));
            }
            break;
        }
        case ArtBiome::Desert:
            if (level >= 3) k.Flag(apex, 42, Color::Rgb(0x2fa3a0));
            break;
        case ArtBiome::Boats:
            if (level >= 2) {
                // A life ring: a red disc, a smaller disc in a dimmed wall tone for its hole, then
                // a white band as wide as the ring.
                const Vec2 c{main.xMax() - 18, main.y + 28};
                k.b.Disc(c, 11, Color::Rgb(0xe2533f));
                p.FillCircle(c, 5, Brush::Dim(k.s.walls[0], 0.1f));
                p.FillRect({c.x - 11, c.y - 2, 22, 4}, Color::White());
            }
            if (level >= 3) k.Flag(apex, 44, Color::Rgb(0xe2533f));
            break;
        case ArtBiome::Barbie:
            if (level >= 3) {
                // Heart balloons tied to the roof.
                for (int i = 0; i < 3; ++i) {
                    // The balloons sit at offsets (26, -30), (42, -46) and (58, -30) from the
                    // apex, the middle one higher. Each string is drawn before its heart, so the
                    // heart covers the string's upper end.
                    const Vec2 c{apex.x + 26 + i * 16.0f, apex.y - 30 - (i % 2) * 16.0f};
                    p.Line({apex.x + 6, apex.y + 8}, {c.x, c.y + 10}, 1.5f, Color::Rgb(0xb07ae0));
                    k.HeartShape(c, 22, i == 1 ? Color::Rgb(0xb07ae0) : k.s.accent);
                }
            }
            break;
        case ArtBiome::China:
            if (level >= 2) {
                k.Lantern({main.x + 10, main.y + 6}, 20);
                k.Lantern({main.xMax() - 10, main.y + 6}, 20);
            }
            if (level >= 3) k.Flag(apex, 40, Color::Rgb(0xe23b2e));
            break;
    }
}

// Does nothing outside the Desert, so Paint can call it without testing the biome.
void SideTree(const BuildingParts& k, float x, float groundY, float height) {
    // Desert houses keep a palm for shade beside them.
    if (k.s.kind == ArtBiome::Desert) k.Palm({x, groundY}, height);
}

}  // namespace

void HouseArt::Register() {
    for (ArtBiome biome : BiomeStyle::All())
        for (int type = 0; type < kTypes; ++type)
            for (int level = 1; level <= 3; ++level) {
                const std::string name = Format("house/{0}/{1}/{2}", BiomeStyle::Of(biome).name, type, level);
                // Captures by value, because the closure is kept by the art book after the loop
                // variables are gone.
                ArtBook::Register(name, [=] {
                    return ArtBook::Paint(
                        name, static_cast<int>(kWidth * U), static_cast<int>(kHeight * U),
                        [=](Painter& p) { Paint(p, biome, type, level, name); }, U, TownArt::kStandPivot);
                });
            }
}

// Expects a type from 0 to 3, since it indexes the biome's wall and roof colours directly. Levels
// 1 and 2 have their own branches and any other level is drawn as the grandest. The name only
// feeds the random seed, so the same name gives the same seed each time.
void HouseArt::Paint(Painter& p, ArtBiome biome, int type, int level, const std::string& name) {
    const BiomeStyle& s = BiomeStyle::Of(biome);
    BuildingParts k(p, s, ArtRandom::Hash(name));
    const float W = kWidth * U, H = kHeight * U;
    const float cx = W / 2;
    // The pivot is measured up from the bottom edge while the canvas runs downwards, so it is
    // flipped: a pivot y of 0.1 would put the ground at 0.9 of the height.
    float gy = H * (1 - TownArt::kStandPivot.y);
    const Color wall = s.walls[type], roof = s.roofs[type];
    const bool timber = biome == ArtBiome::Forest && (type == 0 || type == 3);
    // Footprint half-width grows with the level, so the yard and shadow fit the house.
    const float half = (level == 1 ? 0.36f : level == 2 ? 0.46f : 0.56f) * U;

    // These house boats get a hull instead of a yard. The hull is placed from the original ground
    // line; only then is gy raised, so that all blocks and plants below stand on the deck.
    if (biome == ArtBiome::Boats && (type == 1 || type == 3)) {
        k.Hull(cx, gy - 30, half * 0.92f, type == 1 ? Color::Rgb(0x3d5fa8) : Color::Rgb(0xe2533f));
        gy -= 36;
    } else {
        k.Yard(cx, gy, half);
    }
    auto u = [](float v) { return v * U; };

    Rect main{};
    Vec2 apex{};
    // Each branch must set main and apex, because the level 2 trimmings after the switch use them.
    switch (type) {
        case 0: {  // A cottage with its gable to the street.
            if (level == 1) {
                main = {cx - u(0.3f), gy - u(0.4f), u(0.6f), u(0.4f)};
                apex = DrawBlock(k, {main, RoofShape::Gable, u(0.3f), wall, roof, 1, 1, 0.34f, timber, 0});
                k.Plants(cx + u(0.12f), cx + u(0.32f), gy + 6, 1);
            } else if (level == 2) {
                main = {cx - u(0.39f), gy - u(0.64f), u(0.78f), u(0.64f)};
                // Drawn before the block, so the roof covers the chimney's foot.
                k.Chimney(main.xMax() - u(0.16f), main.y - u(0.08f), u(0.09f), u(0.2f), true);
                apex = DrawBlock(k, {main, RoofShape::Gable, u(0.34f), wall, roof, 2, 2, 0.5f, timber, 0});
                k.Plants(main.x - u(0.04f), main.x + u(0.2f), gy + 6, 2);
            } else {
                // The wing spans -0.6 to -0.2 around cx and the main block starts at -0.26, so
                // they overlap by 0.06. The main block is drawn later and hides the seam.
                const Rect wing{cx - u(0.6f), gy - u(0.4f), u(0.4f), u(0.4f)};
                main = {cx - u(0.26f), gy - u(0.7f), u(0.8f), u(0.7f)};
                k.Chimney(main.xMax() - u(0.17f), main.y - u(0.1f), u(0.09f), u(0.24f), true);
                DrawBlock(
                    k, {wing, RoofShape::Hip, u(0.16f), Brush::Dim(wall, 0.04f), roof, 1, 1, -1, timber, 1});
                apex = DrawBlock(k, {main, RoofShape::Gable, u(0.36f), wall, roof, 2, 2, 0.5f, timber, 0});
                k.Balcony(main.x + u(0.18f), main.xMax() - u(0.18f), main.y + u(0.35f));
                k.Plants(wing.x, wing.xMax(), gy + 8, 2);
                k.Plants(main.xMax() - u(0.2f), main.xMax() + u(0.04f), gy + 8, 1);
                GrandTouches(k, main, apex, level);
            }
            break;
        }
        case 1: {  // A tall, narrow town house.
            if (level == 1) {
                main = {cx - u(0.24f), gy - u(0.54f), u(0.48f), u(0.54f)};
                apex = DrawBlock(k, {main, RoofShape::Steep, u(0.38f), wall, roof, 2, 1, 0.5f, timber, 1});
                k.Plants(main.xMax(), main.xMax() + u(0.1f), gy + 6, 1);
            } else if (level == 2) {
                const Rect annex{cx + u(0.08f), gy - u(0.38f), u(0.36f), u(0.38f)};
                main = {cx - u(0.38f), gy - u(0.8f), u(0.5f), u(0.8f)};
                // The annex borrows the next type's roof colour: (1 + 1) % 4 = 2.
                DrawBlock(k, {annex, RoofShape::Hip, u(0.16f), Brush::Lit(wall, 0.06f),
                              s.roofs[(type + 1) % 4], 1, 1, -1, timber, 0});
                k.Chimney(main.x + u(0.12f), main.y - u(0.14f), u(0.08f), u(0.2f), true);
                apex = DrawBlock(k, {main, RoofShape::Steep, u(0.4f), wall, roof, 3, 1, 0.5f, timber, 1});
                SideTree(k, annex.xMax() + u(0.02f), gy + 4, u(0.5f));
                k.Plants(annex.x + u(0.04f), annex.xMax(), gy + 6, 2);
            } else {
                const Rect annex{cx + u(0.16f), gy - u(0.44f), u(0.4f), u(0.44f)};
                const Rect tower{cx - u(0.58f), gy - u(0.74f), u(0.22f), u(0.74f)};
                main = {cx - u(0.38f), gy - u(0.9f), u(0.56f), u(0.9f)};
                DrawBlock(k, {annex, RoofShape::Hip, u(0.18f), Brush::Lit(wall, 0.06f),
                              s.roofs[(type + 1) % 4], 1, 1, 0.5f, timber, 0});
                // The tower's top is kept because the flag flies from it, not from the main roof;
                // the wall trimmings still go on main.
                const Vec2 tTop = DrawBlock(
                    k, {tower, RoofShape::Cone, u(0.3f), Brush::Dim(wall, 0.05f), roof, 3, 1, -1, timber, 0});
                k.Chimney(main.xMax() - u(0.12f), main.y - u(0.12f), u(0.08f), u(0.22f), true);
                apex = DrawBlock(k, {main, RoofShape::Steep, u(0.38f), wall, roof, 3, 2, 0.5f, timber, 1});
                k.Balcony(main.x + u(0.08f), main.xMax() - u(0.08f), main.y + u(0.33f));
                k.Plants(annex.x + u(0.02f), annex.xMax(), gy + 8, 2);
                GrandTouches(k, main, tTop, level);
            }
            break;
        }
        case 2: {  // A wide bungalow under a hipped roof.
            if (level == 1) {
                main = {cx - u(0.38f), gy - u(0.36f), u(0.76f), u(0.36f)};
                apex = DrawBlock(k, {main, RoofShape::Hip, u(0.22f), wall, roof, 1, 2, 0.5f, timber, 1});
            } else if (level == 2) {
                const Rect base{cx - u(0.45f), gy - u(0.4f), u(0.9f), u(0.4f)};
                // The upper storey rises 0.3 above the base but is 0.32 high, so its foot reaches
                // 0.02 into the base. Drawn after the base, it stands in front of the base's roof.
                main = {cx - u(0.22f), base.y - u(0.3f), u(0.44f), u(0.32f)};
                k.Chimney(base.xMax() - u(0.14f), base.y - u(0.06f), u(0.08f), u(0.16f), true);
                DrawBlock(k, {base, RoofShape::Hip, u(0.12f), wall, roof, 1, 2, 0.5f, timber, 1});
                apex = DrawBlock(
                    k, {main, RoofShape::Gable, u(0.2f), Brush::Lit(wall, 0.05f), roof, 1, 2, -1, timber, 0});
                SideTree(k, base.x - u(0.02f), gy + 2, u(0.5f));
                k.Plants(base.xMax() - u(0.25f), base.xMax(), gy + 8, 2);
            } else {
                const Rect base{cx - u(0.53f), gy - u(0.44f), u(1.06f), u(0.44f)};
                main = {cx - u(0.32f), base.y - u(0.34f), u(0.64f), u(0.36f)};
                k.Chimney(base.x + u(0.14f), base.y - u(0.06f), u(0.08f), u(0.18f), false);
                k.Chimney(base.xMax() - u(0.14f), base.y - u(0.06f), u(0.08f), u(0.18f), true);
                // Four windows around a centred door split into two on each side.
                DrawBlock(k, {base, RoofShape::Hip, u(0.13f), wall, roof, 1, 4, 0.5f, timber, 1});
                apex = DrawBlock(k, {main, RoofShape::Gable, u(0.24f), Brush::Lit(wall, 0.05f), roof, 1, 3,
                                     -1, timber, 0});
                k.Balcony(main.x + u(0.06f), main.xMax() - u(0.06f), main.yMax() + 2);
                k.Plants(base.x - u(0.02f), base.x + u(0.3f), gy + 8, 2);
                k.Plants(base.xMax() - u(0.3f), base.xMax() + u(0.02f), gy + 8, 2);
                GrandTouches(k, main, apex, level);
            }
            break;
        }
        default: {  // Twin gables that become a house with a tower.
            if (level == 1) {
                main = {cx - u(0.34f), gy - u(0.4f), u(0.68f), u(0.4f)};
                apex = DrawBlock(k, {main, RoofShape::Hip, u(0.2f), wall, roof, 1, 2, 0.5f, timber, 0});
                // A small porch gable over the door.
                k.Roof(RoofShape::Gable, cx - u(0.1f), cx + u(0.1f), main.y + u(0.12f), u(0.1f),
                       Brush::Dim(roof, 0.05f));
                k.Plants(main.x - u(0.02f), main.x + u(0.1f), gy + 6, 1);
            } else if (level == 2) {
                const Rect right{cx, gy - u(0.44f), u(0.44f), u(0.44f)};
                main = {cx - u(0.46f), gy - u(0.62f), u(0.48f), u(0.62f)};
                // For type 3 the second gable takes wall colour (3 + 1) % 4 = 0 and roof colour (3
                // + 2) % 4 = 1, so the twins differ.
                DrawBlock(k, {right, RoofShape::Gable, u(0.26f), s.walls[(type + 1) % 4],
                              s.roofs[(type + 2) % 4], 1, 1, 0.5f, timber, 1});
                k.Chimney(main.x + u(0.1f), main.y - u(0.1f), u(0.08f), u(0.2f), true);
                apex = DrawBlock(k, {main, RoofShape::Gable, u(0.3f), wall, roof, 2, 1, 0.5f, timber, 0});
                k.Plants(right.xMax() - u(0.08f), right.xMax() + u(0.06f), gy + 8, 1);
            } else {
                // The three blocks meet edge to edge at -0.18 and 0.18, with the tall middle one
                // drawn last.
                const Rect left{cx - u(0.6f), gy - u(0.6f), u(0.42f), u(0.6f)};
                const Rect right{cx + u(0.18f), gy - u(0.52f), u(0.42f), u(0.52f)};
                main = {cx - u(0.18f), gy - u(0.9f), u(0.36f), u(0.9f)};
                DrawBlock(k, {left, RoofShape::Gable, u(0.28f), wall, roof, 2, 1, -1, timber, 0});
                DrawBlock(k, {right, RoofShape::Gable, u(0.26f), s.walls[(type + 1) % 4],
                              s.roofs[(type + 2) % 4], 2, 1, -1, timber, 1});
                k.Chimney(main.xMax() - u(0.08f), main.y - u(0.12f), u(0.07f), u(0.2f), true);
                apex = DrawBlock(k, {main, RoofShape::Steep, u(0.36f), Brush::Lit(wall, 0.04f), roof, 3, 1,
                                     0.5f, timber, 2});
                k.Plants(left.x, left.xMax() - u(0.04f), gy + 8, 2);
                k.Plants(right.x + u(0.04f), right.xMax(), gy + 8, 2);
                GrandTouches(k, main, apex, level);
            }
            break;
        }
    }
    // Level 3 makes this call inside its own branches, since type 1 passes a different apex there;
    // level 1 gets no trimmings.
    if (level == 2) GrandTouches(k, main, apex, level);
}

}  // namespace town::art
