/*
 * Scrolls a strip of pages by writing content's anchoredPosition.x; the offset used in the rest of
 * the code is its negative, so it grows towards later pages. Layout sizes the strip and the pages
 * but leaves that x alone. GoToPage picks the page and either jumps there or starts a snap, which
 * Update then advances. A drag takes over from a running snap and ends by calling GoToPage.
 * LateUpdate lays out again and, when neither drag nor snap is running, pins the offset to
 * current_.
 */
#include "platform/ui/carousel.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

RectTransform* Carousel::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

std::vector<Node*> Carousel::Pages() const {
    std::vector<Node*> out;
    // A page's own active flag decides, so hiding an ancestor of the carousel leaves the page
    // numbers unchanged.
    if (RectTransform* c = content.get())
        for (int i = 0; i < c->node().childCount(); ++i)
            if (Node* p = c->node().GetChild(i); p->activeSelf() && !p->IsDestroyPending()) out.push_back(p);
    return out;
}

int Carousel::pageCount() const { return static_cast<int>(Pages().size()); }

float Carousel::PageWidth() const {
    RectTransform* v = View();
    return v ? std::max(0.0f, v->localRect().w) : 0.0f;
}

float Carousel::Offset() const {
    RectTransform* c = content.get();
    return c ? -c->anchoredPosition.x : 0.0f;
}

void Carousel::SetOffset(float offset) {
    if (RectTransform* c = content.get()) c->anchoredPosition.x = -offset;
}

float Carousel::scrollPosition() const {
    float w = PageWidth();
    return w > 0 ? Offset() / w : 0.0f;
}

void Carousel::Layout() {
    RectTransform* c = content.get();
    if (!c) return;
    auto pages = Pages();
    float w = PageWidth();
    // Content: a strip as tall as the viewport, starting at its left edge.
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    // With a viewport 800 wide and 3 pages, the strip is 2400 wide and the pages start at 0, 800
    // and 1600.
    c->sizeDelta = {w * static_cast<float>(pages.size()), 0};
    c->anchoredPosition.y = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* rt = pages[i]->GetComponent<RectTransform>();
        if (!rt) rt = pages[i]->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {w * static_cast<float>(i), 0};
        rt->sizeDelta = {w, 0};
    }
}

void Carousel::EnsureMask() {
    RectTransform* v = View();
    if (!v || maskedNode_.get() == &v->node()) return;
    if (!v->node().GetComponent<RectMask2D>()) v->node().AddComponent<RectMask2D>();
    maskedNode_ = &v->node();
}

void Carousel::GoToPage(int page, bool animated) {
    int n = pageCount();
    int target = n == 0 ? 0 : mathf::Clamp(page, 0, n - 1);
    Layout();
    // Dropping the drag here makes OnDrag and OnEndDrag ignore what is left of it, so they cannot
    // undo this move.
    dragging_ = false;
    if (animated && snapDuration > 0 && n > 0) {
        snapping_ = true;
        snapFrom_ = Offset();
        snapElapsed_ = 0;
    } else {
        snapping_ = false;
        SetOffset(PageWidth() * static_cast<float>(target));
    }
    // Emitted last, once current_ and the snap are set, so a listener that asks for currentPage()
    // gets the new one.
    if (target != current_) {
        current_ = target;
        onPageChanged.Emit(target);
    }
}

void Carousel::Start() {
    EnsureMask();
    Layout();
    SetOffset(PageWidth() * static_cast<float>(current_));
}

void Carousel::Update() {
    if (!snapping_) return;
    snapElapsed_ += Time::unscaledDeltaTime();
    float t = snapDuration > 0 ? mathf::Clamp01(snapElapsed_ / snapDuration) : 1.0f;
    // Halfway through, t = 0.5 gives 1 - 0.125 = 0.875, so a snap from 0 to 800 already stands at
    // 700.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease-out cubic
    // The target is re-read each frame so a viewport resized mid-snap still lands on the page.
    SetOffset(mathf::Lerp(snapFrom_, PageWidth() * static_cast<float>(current_), eased));
    if (t >= 1) snapping_ = false;
}

void Carousel::LateUpdate() {
    EnsureMask();
    int n = pageCount();
    if (n > 0 && current_ >= n) GoToPage(n - 1, false);  // pages were removed
    Layout();
    if (!dragging_ && !snapping_) SetOffset(PageWidth() * static_cast<float>(current_));
}

void Carousel::OnDisable() {
    // The event system skips disabled targets, so OnEndDrag may not arrive after this; the drag
    // has to end here.
    dragging_ = false;
    if (snapping_) {
        snapping_ = false;
        SetOffset(PageWidth() * static_cast<float>(current_));
    }
}

bool Carousel::AcceptsDrag(Vec2 d) const { return std::fabs(d.x) >= std::fabs(d.y); }

void Carousel::OnBeginDrag(const PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content || pageCount() == 0 || !v->ScreenToLocal(e.position, dragStartPointer_)) return;
    Layout();
    snapping_ = false;
    dragging_ = true;
    // If a snap was interrupted, current_ is the page it was heading for, while the offset is
    // where the strip stands now.
    dragStartPage_ = current_;
    dragStartOffset_ = Offset();
}

void Carousel::OnDrag(const PointerEventData& e) {
    Vec2 p;
    if (!dragging_ || !View()->ScreenToLocal(e.position, p)) return;
    float w = PageWidth();
    int n = pageCount();
    // One drag turns one page at most, so the pages never run ahead of where they will settle.
    float lo = std::max(0.0f, w * static_cast<float>(dragStartPage_ - 1));
    float hi = std::min(w * static_cast<float>(std::max(0, n - 1)), w * static_cast<float>(dragStartPage_ + 1));
    SetOffset(mathf::Clamp(dragStartOffset_ - (p.x - dragStartPointer_.x), lo, hi));
}

void Carousel::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    float w = PageWidth();
    if (w <= 0) return;
    float moved = Offset() - dragStartOffset_;  // positive: towards the next page
    float speed = 0;
    if (RectTransform* v = View()) {
        // Brings the velocity from screen pixels to the view's units; the minus sign makes a
        // leftward flick positive, like `moved`. A view scaled to nothing has no inverse, so speed
        // stays 0.
        Mat3 m = v->localToScreen();
        if (std::fabs(m.a * m.d - m.b * m.c) > 1e-12f) speed = -m.Inverse().ApplyVector(e.velocity).x;
    }
    int target;
    // With w = 800 and the default fraction, a slow drag of 200 turns the page because 200 > 160.
    // A fast release against the drag's direction falls through to the distance test. At the first
    // page `moved` can be 0 and the target -1, which GoToPage clamps.
    if (std::fabs(speed) > pageTurnVelocity && speed * moved >= 0) target = dragStartPage_ + (speed > 0 ? 1 : -1);
    else if (std::fabs(moved) > pageTurnDistance * w) target = dragStartPage_ + (moved > 0 ? 1 : -1);
    else target = mathf::RoundToInt(Offset() / w);
    GoToPage(target, true);
}

void Carousel::OnScroll(const PointerEventData& e) {
    Vec2 d = e.scrollDelta;
    float amount = std::fabs(d.x) > std::fabs(d.y) ? d.x : -d.y;  // wheel down turns forwards
    if (amount > 0) NextPage();
    else if (amount < 0) PreviousPage();
}

}  // namespace brindle
