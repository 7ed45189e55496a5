// A region of a texture with a pivot and a pixels-per-unit scale: what sprite renderers and
// UI images draw.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace brindle {

struct Sprite {
    std::string name;
    TextureRef texture;
    Rect rect{};                 // pixels inside the texture, origin top-left
    Vec2 pivot{0.5f, 0.5f};      // 0..1 within the rect, origin bottom-left
    float pixelsPerUnit = 100;
    // Nine-slice borders in pixels (left, bottom, right, top); zero for none.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    // Size in world units.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    bool hasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }

    // A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> Whole(std::string name, TextureRef tex, float ppu = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace brindle
