// A horizontal carousel of pages, each as wide as the viewport, laid side by side. Dragging
// moves the pages; on release it snaps to the nearest page, or one page on when the drag was
// fast or long enough. Snapping runs on unscaled time, so it also works while the game is paused.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/ui/event_system.h"

namespace brindle {

class Node;
class RectTransform;

class Carousel : public Component, public DragHandler {
public:
    // The clipping rectangle; when unset, the carousel's own node. It gets a RectMask2D.
    Ref<RectTransform> viewport;
    // A child of the viewport whose active children are the pages; the carousel lays out both.
    Ref<RectTransform> content;
    float snapDuration = 0.25f;
    // A release turns the page when the drag covered this fraction of a page...
    float pageTurnDistance = 0.2f;
    // ...or was moving faster than this (canvas units a second).
    float pageTurnVelocity = 1000;
    Signal<int> onPageChanged;

    // Moves to page `page` (clamped to the pages there are) and reports it at once.
    void GoToPage(int page, bool animated = true);
    void NextPage(bool animated = true) { GoToPage(current_ + 1, animated); }
    void PreviousPage(bool animated = true) { GoToPage(current_ - 1, animated); }
    int currentPage() const { return current_; }
    int pageCount() const;
    bool isSnapping() const { return snapping_; }
    // How far the pages have moved, in pages (page 2 shown exactly reads 2).
    float scrollPosition() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool AcceptsDrag(Vec2 delta) const override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    RectTransform* View() const;
    std::vector<Node*> Pages() const;
    float PageWidth() const;
    void Layout();
    float Offset() const;
    void SetOffset(float offset);
    void EnsureMask();

    int current_ = 0;
    bool dragging_ = false;
    int dragStartPage_ = 0;
    float dragStartOffset_ = 0;
    Vec2 dragStartPointer_;
    bool snapping_ = false;
    float snapFrom_ = 0, snapElapsed_ = 0;
    Ref<Node> maskedNode_;
};

}  // namespace brindle
