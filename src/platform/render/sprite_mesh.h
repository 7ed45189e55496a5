// The local-space quads of a sprite drawn simple or nine-sliced, with their texture coordinates.
// Shared by sprite renderers, their bounds and UI images, so all of them slice the same way.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace brindle {

// Corners in the order top-left, top-right, bottom-right, bottom-left of the picture (before
// flipping), positions y up with the origin at the sprite's pivot.
struct SpriteQuad {
    Vec2 pos[4];
    Vec2 uv[4];
};

struct SpriteMeshOptions {
    bool sliced = false;
    Vec2 size{};                        // drawn size in local units; zero means the sprite's own world size
    float unitsPerBorderPixel = 0;      // scale of the nine-slice borders; zero means 1 / pixelsPerUnit
    bool flipX = false, flipY = false;  // mirror about the pivot
    float reveal = 1;                   // fraction of the picture shown, from its bottom up
};

// Appends the quads to `out` (nothing for an empty sprite, size or reveal).
void BuildSpriteMesh(const Sprite& sprite, const SpriteMeshOptions& options, std::vector<SpriteQuad>& out);

}  // namespace brindle
