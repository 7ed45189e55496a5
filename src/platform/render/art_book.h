// Every picture the game names, drawn procedurally into textures the first time it is asked
// for and cached by name. Game modules register their own painters; unknown names get a
// loud magenta checker so a missing picture is obvious on screen but never a crash.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"

namespace brindle {

class ArtBook {
public:
    using PaintFn = std::function<SpriteRef()>;

    // The picture of that name, painted on first use. Never null: an unknown name (warned
    // once) or a painter that fails (error once) gives the placeholder.
    static SpriteRef Get(const std::string& name);
    // Adds or replaces the painter of `name`; a picture already painted is repainted on next Get.
    static void Register(const std::string& name, PaintFn painter);
    // Whether a painter exists for `name` (engine pictures included).
    static bool Has(const std::string& name);
    // Forgets every painted picture, every registered painter and the warnings given; the
    // engine's own pictures ("ui/...", "rig/...") stay available.
    static void Clear();
    static bool IsPlaceholder(const SpriteRef& sprite);

    // For painters: a `width` x `height` transparent texture named `name`, painted by `paint`,
    // as a sprite covering it. Set borders on the result for nine-slicing. The painting waits
    // until the pixels are first needed (a renderer uploads them, someone reads them), so
    // `paint` must own what it uses: capture by value, never a reference to a local.
    static std::shared_ptr<Sprite> Paint(const std::string& name, int width, int height,
                                         std::function<void(Painter&)> paint, float pixelsPerUnit = 100,
                                         Vec2 pivot = {0.5f, 0.5f});
};

}  // namespace brindle
