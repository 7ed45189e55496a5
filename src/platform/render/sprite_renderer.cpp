#include "platform/render/sprite_renderer.h"

#include <vector>

#include "platform/engine/node.h"
#include "platform/render/sprite_mesh.h"

namespace brindle {

SpriteMeshOptions SpriteRenderer::meshOptions() const {
    SpriteMeshOptions o;
    o.sliced = drawMode == SpriteDrawMode::Sliced;
    o.size = o.sliced ? size : Vec2{};
    o.flipX = flipX;
    o.flipY = flipY;
    o.reveal = effect == MaterialEffect::RevealBottom ? materialParam : 1.0f;
    return o;
}

Bounds SpriteRenderer::bounds() const {
    Bounds b;
    if (!sprite) return b;
    // The whole picture, even while RevealBottom hides part of it: a building that is still
    // growing keeps its full footprint for taps and placement.
    SpriteMeshOptions o = meshOptions();
    o.reveal = 1;
    std::vector<SpriteQuad> quads;
    BuildSpriteMesh(*sprite, o, quads);
    const Mat3& m = transform().localToWorld();
    for (const SpriteQuad& q : quads)
        for (const Vec2& p : q.pos) b.Encapsulate(m.Apply(p));
    return b;
}

}  // namespace brindle
