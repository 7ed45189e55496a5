// Cuts a building's picture into the pieces of its build puzzle: wavy, knobbed and zigzag cut
// lines through the picture, each piece a picture of its own with the matching slot that shows
// its outline. The same picture, piece count and seed always give the same cut, so a layout is
// a recipe rather than stored art, and a new building style gets its puzzle for free.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"

struct CutPiece {
    brindle::SpriteRef picture;  // the building's pixels inside the piece, cut edges lit
    brindle::SpriteRef outline;  // the piece's place: its shape shaded, with a light rim
    // Both sprites pivot on the centre of the piece's solid part. Distances below are world
    // units at scale 1 (the picture's own pixels per unit).
    brindle::Vec2 offset;             // the pivot from the picture's pivot
    brindle::Vec2 size;               // the solid part's extent
    std::vector<brindle::Vec2> hull;  // convex outline of the solid part, around the pivot
    int solidPixels = 0;
};

struct PictureCut {
    std::vector<CutPiece> pieces;
    brindle::Bounds solid;  // the picture's solid part, from its pivot
    int solidPixels = 0;
};

class PieceCutter {
public:
    static constexpr int kMinPieces = 4, kMaxPieces = 8;
    // A piece holds at least this share of what an even cut would give it.
    static constexpr float kMinShare = 0.35f;

    // Cuts `picture` into `pieces` parts (clamped to 4..8) whose row layout and cut lines follow
    // from `seed`. Empty for a picture with no solid pixels.
    static PictureCut Cut(const brindle::Sprite& picture, int pieces, uint64_t seed);
};
