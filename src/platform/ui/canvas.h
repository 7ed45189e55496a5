// A screen-space UI root. Its reference resolution is scaled to the screen by matching width
// (0), height (1) or a blend, and canvases draw over the world in increasing sortingOrder.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_system.h"

namespace brindle {

class Canvas : public Component, public ScreenLayer {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    ~Canvas() override;

    // Screen pixels per canvas unit: the width and height ratios blended logarithmically,
    // so a blend of 0.5 treats doubling one side and halving the other alike.
    float scaleFactor() const;
    // The canvas size in canvas units for the current screen.
    Vec2 size() const;

    void OnEnable() override;
    void OnDisable() override;
    // Joins a render system added after the canvas was enabled.
    void LateUpdate() override;

    // ScreenLayer: draws every enabled graphic of the canvas in hierarchy order.
    int layerOrder() const override { return sortingOrder; }
    void DrawLayer(Renderer& renderer) override;

    // Enabled canvases in drawing order: increasing sortingOrder, and among equal orders the
    // one enabled later draws later (on top).
    static std::vector<Canvas*> ActiveCanvases();

private:
    void JoinRenderSystem();
    RenderSystem* layerHost_ = nullptr;
};

// Fades and gates a whole UI subtree. `interactable = false` keeps the subtree's buttons from
// clicking while it still catches the pointer; `blocksRaycasts = false` lets the pointer
// through to whatever lies below.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace brindle
