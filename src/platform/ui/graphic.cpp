/*
 * Gives a graphic its final colour: its own, tinted, then faded by the groups above it.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::groupAlpha() const {
    float a = 1;
    // Starts at the graphic's own node; 0.5 inside 0.5 leaves 0.25.
    for (const Node* n = &node(); n; n = n->parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

Color Graphic::effectiveColor() const {
    Color c = color * tint;
    c.a *= groupAlpha();
    return c;
}

}  // namespace brindle
