// A scrollable area: a viewport that clips a larger content rectangle, moved by dragging
// (with inertia after release) and by the mouse wheel, and kept inside the viewport's edges.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/ui/event_system.h"

namespace brindle {

class Node;
class RectTransform;

class ScrollView : public Component, public DragHandler {
public:
    // The clipping rectangle (its own node, usually a child of the scroll view); when unset,
    // the scroll view's own node. It is given a RectMask2D so content outside it is hidden.
    Ref<RectTransform> viewport;
    // The moving rectangle, usually a child of the viewport, holding the items.
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the velocity kept after one second of free movement.
    float decelerationRate = 0.135f;
    // Canvas units moved by one wheel step.
    float scrollSensitivity = 60;
    // Raised with normalizedPosition whenever the content moves.
    Signal<Vec2> onValueChanged;

    // 0 shows the content's left (x) or bottom (y) end, 1 its right or top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    // Content velocity in canvas units a second (non-zero while coasting after a drag).
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool AcceptsDrag(Vec2 delta) const override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    RectTransform* View() const;
    void EnsureMask();
    // Content bounds in the viewport's local space, with the viewport's rectangle.
    bool Bounds(Rect& contentInView, Rect& view) const;
    // Moves the content to `anchored`, then pulls it back inside the viewport; returns the
    // correction applied (non-zero on an axis that hit an end).
    Vec2 SetContentPosition(Vec2 anchored);
    Vec2 ViewToContentParent(Vec2 viewVector) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vec2 dragStartContent_, dragStartPointer_;
    Vec2 velocity_;
    Vec2 lastNotified_{-1e30f, -1e30f};
    Ref<Node> maskedNode_;
};

}  // namespace brindle
