// A screen-space UI root. Its reference resolution is scaled to the screen by matching width
// (0), height (1) or a blend, and canvases draw over the world in increasing sortingOrder.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units for the current screen.
    Vec2 size() const;

    void OnEnable() override;
    void OnDisable() override;
};

// Fades and gates a whole UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace brindle
