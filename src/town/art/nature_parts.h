// Trees, rocks, flowers, water and small garden furniture shared by the biome decorations and
// the gardens. Coordinates are texture pixels, y down; `base` is where a thing meets the ground.
#pragma once

#include "town/art/art_random.h"
#include "town/art/art_types.h"
#include "town/art/brush.h"

namespace town::art {

class NatureParts {
public:
    explicit NatureParts(const Brush& brush) : b(brush) {}
    const Brush& b;

    void RoundTree(Vec2 base, float height, Color leaf, Color fruit = Color::Clear()) const;
    void Pine(Vec2 base, float height, Color leaf, bool snowy) const;
    // Three leafy balls, for hedges and flower bushes.
    void Bush(Vec2 base, float r, Color c) const;
    void Rocks(Vec2 base, float size, Color stone, bool snowy) const;
    void Flower(Vec2 c, float r, Color petals) const;
    // A round or oval bed of flowers bordered by stones or a low hedge.
    void FlowerBed(Vec2 c, Vec2 radii, int seed, bool hedge) const;
    void Bench(Vec2 base, float width) const;
    void Lamp(Vec2 base, float height) const;
    // A pool with a rim; `fountain` adds the jets.
    void Pool(Vec2 c, Vec2 radii, bool fountain, int tiers) const;
    // Shimmer lines on water inside the ellipse.
    void Ripples(Vec2 c, Vec2 radii, int count, int seed) const;
    void GrassTuft(Vec2 base, float size, Color c) const;
    void Hedge(Rect r, Color leaf) const;
};

}  // namespace town::art
