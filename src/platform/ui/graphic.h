// Base of drawable UI elements: colour and whether the element takes pointer hits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour after the alpha of every CanvasGroup above.
    Color effectiveColor() const;
};

}  // namespace brindle
