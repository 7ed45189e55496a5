// The pieces buildings are put together from (walls, roofs, windows, doors, chimneys, flags,
// yards), each drawn in the style of one biome, so every house and landmark of a biome shares
// its materials. Coordinates are texture pixels, y down; `top` is the upper edge of a wall.
#pragma once

#include <cstdint>

#include "town/art/art_random.h"
#include "town/art/art_types.h"
#include "town/art/biome_style.h"
#include "town/art/brush.h"

namespace town::art {

// What a building asks of its roof; each biome answers in its own manner (a snowy gable,
// a flat adobe parapet, a curved pagoda roof...).
enum class RoofShape { Gable, Hip, Steep, Cone, Dome, Flat };

class BuildingParts {
public:
    BuildingParts(Painter& painter, const BiomeStyle& style, uint64_t seed, float lineWidth = 3);

    Brush b;
    const BiomeStyle& s;
    ArtRandom rng;

    // Ground patch and soft shadow under a building standing on `groundY`; on water, a
    // floating wooden pontoon instead.
    void Yard(float cx, float groundY, float halfWidth) const;
    // A boat hull the building stands on (the floating town).
    void Hull(float cx, float deckY, float halfWidth, Color c) const;
    // A wall block in the biome's material; `floors` spaces the storey lines.
    void Wall(Rect r, Color c, int floors, bool timbered = false) const;
    // Draws the roof over the wall span [left, right] whose top edge is `top`; returns the
    // highest point, where a flag or finial may stand.
    Vec2 Roof(RoofShape shape, float left, float right, float top, float height, Color c) const;
    void Window(Rect r, int variant = 0) const;
    void Door(Rect r) const;
    // A chimney whose foot is hidden behind the roof drawn after it.
    void Chimney(float cx, float footY, float w, float h, bool smoke) const;
    void Smoke(Vec2 from, float size) const;
    void Flag(Vec2 base, float height, Color c) const;
    void FlowerBox(float cx, float y, float w) const;
    // Small plants, stones or snow mounds along the front of a building.
    void Plants(float x0, float x1, float groundY, int count) const;
    void Balcony(float x0, float x1, float y) const;
    void Lantern(Vec2 hang, float size) const;
    void Bush(Vec2 base, float r, Color c) const;
    void Palm(Vec2 base, float height) const;
    void Icicles(float x0, float x1, float y, float size) const;
    void HeartShape(Vec2 c, float size, Color col) const;
    void Steps(float cx, float groundY, float w) const;
    void Fence(float x0, float x1, float groundY, float h, Color c) const;
    // A round clock face.
    void Clock(Vec2 c, float r) const;
    // A soft white snow cap over the top of a box (walls, posts, rocks).
    void SnowCap(Rect r) const;

private:
    Vec2 Gable(float left, float right, float top, float height, Color c, float overhang) const;
    Vec2 HipRoof(float left, float right, float top, float height, Color c) const;
    Vec2 DomeRoof(float left, float right, float top, float height, Color c) const;
    Vec2 FlatRoof(float left, float right, float top, float height, Color c) const;
    Vec2 Pagoda(float left, float right, float top, float height, Color c) const;
    Vec2 CandyRoof(float left, float right, float top, float height, Color c, bool round) const;
    void RoofRows(const std::vector<Vec2>& shape, float top, float bottom, Color c, int rows) const;
    void SnowOnGable(Vec2 l, Vec2 apex, Vec2 r, float depth) const;
};

}  // namespace town::art
