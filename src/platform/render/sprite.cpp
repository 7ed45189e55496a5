/*
 * Makes a sprite that spans its whole texture, logging and tolerating a bad scale or a missing
 * texture.
 */
#include "platform/render/sprite.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace brindle {

std::shared_ptr<const Sprite> Sprite::Whole(std::string name, TextureRef tex, float ppu, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    // The negated test also catches NaN, which `ppu <= 0` would let through.
    if (!(ppu > 0)) {
        Log::Warning(Format("Sprite '{0}': pixels per unit {1} must be positive; using 100", name, ppu));
        ppu = 100;
    }
    if (!tex) Log::Warning(Format("Sprite '{0}' has no texture; it draws nothing", name));
    s->name = std::move(name);
    // Must read the size before `tex` is moved from below.
    if (tex) s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s->texture = std::move(tex);
    s->pixelsPerUnit = ppu;
    s->pivot = pivot;
    return s;
}

}  // namespace brindle
