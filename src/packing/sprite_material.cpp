/*
 * Keeps named numbers for a group of sprites and shows one of them as a tint. Bind adds a renderer
 * and paints it at once, and SetFloat repaints all that are bound. The group does not own its
 * renderers: destroyed ones are skipped when painting and dropped at the next Bind or Unbind.
 */
#include "packing/sprite_material.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"

namespace Packing {

using namespace brindle;

void SpriteMaterial::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    for (SpriteRenderer* r : users()) Apply(*r);
}

float SpriteMaterial::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void SpriteMaterial::Bind(SpriteRenderer& renderer) {
    // Removing the renderer before adding it keeps it listed once, however often it is bound.
    std::erase_if(users_, [&](const Ref<SpriteRenderer>& r) { return !r || r.get() == &renderer; });
    users_.emplace_back(&renderer);
    Apply(renderer);
}

void SpriteMaterial::Unbind(const SpriteRenderer& renderer) {
    // Only ends later repaints; the renderer keeps the tint it has.
    std::erase_if(users_, [&](const Ref<SpriteRenderer>& r) { return !r || r.get() == &renderer; });
}

std::vector<SpriteRenderer*> SpriteMaterial::users() const {
    std::vector<SpriteRenderer*> out;
    for (const auto& r : users_)
        if (SpriteRenderer* s = r.get()) out.push_back(s);
    return out;
}

void SpriteMaterial::Apply(SpriteRenderer& renderer) const {
    // A value that was not set reads as 0, which gives plain white. At 0.5 the red part is halfway
    // between 1 and 0.74, so 0.87.
    const float t = mathf::Clamp01(GetFloat(kColorChange));
    // The alpha is the renderer's own, so a repaint does not undo a fade; its other colour parts
    // are overwritten.
    const float alpha = renderer.color.a;
    renderer.color = Color::Lerp(Color::White(), kColorChangeTint, t).WithAlpha(alpha);
}

}  // namespace Packing
