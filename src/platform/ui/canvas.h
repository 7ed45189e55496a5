// A UI root. A screen-space overlay canvas scales its reference resolution to the screen by
// matching width (0), height (1) or a blend and draws over the world in increasing
// sortingOrder; a world-space canvas sits in the world at its node's transform, sized by its
// own RectTransform, and draws with the sprites.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace brindle {

struct UiFrame;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component, public ScreenLayer, public WorldDrawable {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1080, 1920};  // overlay only
    float matchWidthOrHeight = 0.5f;       // overlay only
    // Overlay only: the part of the screen the canvas covers, in fractions of the screen from
    // its bottom-left corner (all of it by default). The reference resolution is matched to that
    // part and the canvas's children are laid out in it; a child may still reach outside it.
    Rect viewport{0, 0, 1, 1};
    // Overlay: the order among overlay canvases. World space: the order among sprites within
    // the sorting layer, as a SpriteRenderer's.
    int sortingOrder = 0;
    int sortingLayer = 0;  // world space only
    // The camera that places a world-space canvas for pointer hits and screen-point queries.
    // Unset or disabled: the main camera when it sees the canvas's layer, else the enabled
    // camera of highest depth that does. Drawing always goes through every camera that sees it.
    Ref<Camera> worldCamera;

    ~Canvas() override;

    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // Screen pixels per canvas unit. Overlay: the width and height ratios (of the viewport)
    // blended logarithmically, so a blend of 0.5 treats doubling one side and halving the other
    // alike.
    // World space: the camera's pixels per unit times the node's world scale, through
    // eventCamera(); 0 when no camera shows the canvas.
    float scaleFactor() const;
    // The canvas size in canvas units: the viewport's for an overlay, the RectTransform's
    // sizeDelta in world space (zero without a RectTransform).
    Vec2 size() const;
    // The camera hits and screen queries of a world-space canvas go through (see worldCamera);
    // null for an overlay canvas or when no enabled camera sees the canvas.
    Camera* eventCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    // Joins a render system added after the canvas was enabled.
    void LateUpdate() override;

    // ScreenLayer: an overlay canvas draws every enabled graphic in hierarchy order; a
    // world-space canvas draws nothing here.
    int layerOrder() const override { return sortingOrder; }
    void DrawLayer(Renderer& renderer) override;
    // The pictures of the enabled graphics DrawLayer or DrawWorld would draw now.
    void CollectPictures(std::vector<const Texture*>& out) const override;

    // WorldDrawable: a world-space canvas, drawn through each camera that sees it.
    bool drawsInWorld() const override { return isWorldSpace(); }
    int worldSortingLayer() const override { return sortingLayer; }
    int worldSortingOrder() const override { return sortingOrder; }
    // The world box around the canvas rectangle and every active node's rectangle inside it.
    Bounds worldBounds() const override;
    void DrawWorld(Renderer& renderer, const Camera& camera) override;

    // Enabled canvases in drawing order: world-space canvases first, by sorting layer, then
    // sorting order, then hierarchy order (as sprites draw); then overlays by increasing
    // sortingOrder, and among equal orders the one enabled later draws later (on top).
    // Pointer hits try them in the reverse order.
    static std::vector<Canvas*> ActiveCanvases();

    // Overlay: the viewport in screen pixels.
    Rect screenRect() const;

private:
    void JoinRenderSystem();
    void DrawTree(Renderer& renderer, const UiFrame& root);
    RenderSystem* layerHost_ = nullptr;
    mutable bool reportedNoRect_ = false;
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
