// A UI picture: a sprite (or plain colour) drawn simple, nine-sliced or filled.
#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace brindle {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sizes the node's RectTransform to the sprite's pixels at 100 pixels a canvas unit per
    // sprite unit (a sprite of 100 pixels per unit shows one canvas unit a pixel).
    void SetNativeSize();

    // Canvas units of one sprite pixel: 100 canvas units per sprite unit, the scale the
    // canvas's reference resolution is drawn at. Nine-slice borders use it.
    static float CanvasUnitsPerPixel(const Sprite& sprite);

    void Draw(Renderer& renderer, const UiDrawContext& ctx) override;
    const Texture* picture() const override;
};

}  // namespace brindle
