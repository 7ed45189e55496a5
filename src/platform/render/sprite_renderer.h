// Draws a sprite at its node's transform in world space, ordered by sorting layer and order.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace brindle {

struct SpriteMeshOptions;

enum class SpriteDrawMode { Simple, Sliced };

// Effects that the float material parameter drives (the engine's stand-in for shaders).
enum class MaterialEffect {
    None,
    Grayscale,     // param 0..1 blends toward grey
    RevealBottom,  // param 0..1 shows that fraction of the sprite from its bottom up
    Flash,         // param 0..1 blends toward white
};

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = Color::White();
    int sortingLayer = 0;  // drawn in increasing layer, then increasing order
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{};  // world size for sliced drawing; zero means the sprite's own size
    MaterialEffect effect = MaterialEffect::None;
    float materialParam = 0;

    // World-space bounds of the whole picture (invalid without a sprite or with an empty size).
    // RevealBottom does not shrink them.
    Bounds bounds() const;
    // How the sprite's quads are built for the current settings.
    SpriteMeshOptions meshOptions() const;
};

}  // namespace brindle
