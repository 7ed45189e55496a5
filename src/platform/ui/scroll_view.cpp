/*
 * Moves a content rectangle behind a clipping viewport. Drags, wheel steps and normalized
 * positions are worked out as displacements in the viewport's local space, turned into the content
 * parent's space by ViewToContentParent and applied by SetContentPosition, which also pulls the
 * content back to the viewport's edges. velocity_ is already in the parent's space, so LateUpdate
 * can add it straight to anchoredPosition while coasting. NotifyIfMoved runs after such moves and
 * emits only if the position differs from the last one reported.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

namespace {

float Det(const Mat3& m) { return m.a * m.d - m.b * m.c; }

// Bounds of `local` mapped through `m`.
Rect MapRect(const Mat3& m, const Rect& r) {
    // All four corners are mapped because under rotation any of them can become an extreme.
    Bounds b;
    b.Encapsulate(m.Apply({r.x, r.y}));
    b.Encapsulate(m.Apply({r.x, r.yMax()}));
    b.Encapsulate(m.Apply({r.xMax(), r.yMax()}));
    b.Encapsulate(m.Apply({r.xMax(), r.y}));
    return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

// How far content spanning [cmin, cmax] must move to cover the view [vmin, vmax]. Content
// smaller than the view is held where its pivot puts it (a list pivoted at its top stays at
// the top of the view).
float EdgeOffset(float cmin, float cmax, float vmin, float vmax, float pivot) {
    // Content 0..40 in a view 0..100 with pivot 1 has an excess of 60, so it is treated as
    // spanning -60..40; the result is 60, which puts it at 60..100, the view's high end.
    float excess = (vmax - vmin) - (cmax - cmin);
    if (excess > 0) {
        cmin -= excess * pivot;
        cmax += excess * (1 - pivot);
    }
    float minOffset = vmin - cmin, maxOffset = vmax - cmax;
    // The tolerance keeps rounding noise from counting as a correction, since LateUpdate stops an
    // axis on a non-zero offset.
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0;
}

float Normalized(float cmin, float cmax, float vmin, float vmax) {
    float range = (cmax - cmin) - (vmax - vmin);
    // Content no larger than the view leaves no range to divide by, so the answer is one end or
    // the other. Otherwise content -50..250 in a view 0..100 gives 50 / 200 = 0.25.
    if (range <= 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
    return mathf::Clamp01((vmin - cmin) / range);
}

}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollView::EnsureMask() {
    RectTransform* v = View();
    // Cheap enough to call each frame: work is done only when the viewport's node has changed.
    if (!v || maskedNode_.get() == &v->node()) return;
    if (!v->node().GetComponent<RectMask2D>()) v->node().AddComponent<RectMask2D>();
    maskedNode_ = &v->node();
}

bool ScrollView::Bounds(Rect& contentInView, Rect& view) const {
    RectTransform* v = View();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    UiFrame vf = RectTransform::FrameOf(v->node());
    // A viewport scaled to nothing has no inverse; callers then skip clamping.
    if (std::fabs(Det(vf.toScreen)) < 1e-12f) return false;
    UiFrame cf = RectTransform::FrameOf(c->node());
    contentInView = MapRect(vf.toScreen.Inverse() * cf.toScreen, cf.local);
    view = vf.local;
    return true;
}

Vec2 ScrollView::ViewToContentParent(Vec2 v) const {
    RectTransform* c = content.get();
    RectTransform* view = View();
    if (!c || !view) return v;
    Node* parent = c->node().parent();
    // The content's parent is the viewport itself, so both spaces share their axes and no
    // conversion is needed.
    if (parent == &view->node()) return v;
    UiFrame pf = parent ? RectTransform::FrameOf(*parent) : RectTransform::ScreenFrame();
    if (std::fabs(Det(pf.toScreen)) < 1e-12f) return v;
    Mat3 m = pf.toScreen.Inverse() * RectTransform::FrameOf(view->node()).toScreen;
    return m.ApplyVector(v);
}

Vec2 ScrollView::SetContentPosition(Vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return {};
    // The position is written before measuring, because the correction is taken from where the
    // content now lies.
    c->anchoredPosition = anchored;
    Rect ci, view;
    if (!Bounds(ci, view)) return {};
    Vec2 offset{horizontal ? EdgeOffset(ci.x, ci.xMax(), view.x, view.xMax(), c->pivot.x) : 0.0f,
                vertical ? EdgeOffset(ci.y, ci.yMax(), view.y, view.yMax(), c->pivot.y) : 0.0f};
    if (!(offset == Vec2{})) c->anchoredPosition += ViewToContentParent(offset);
    return offset;
}

Vec2 ScrollView::normalizedPosition() const {
    Rect ci, view;
    if (!Bounds(ci, view)) return {};
    return {Normalized(ci.x, ci.xMax(), view.x, view.xMax()), Normalized(ci.y, ci.yMax(), view.y, view.yMax())};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    Rect ci, view;
    if (!c || !Bounds(ci, view)) return;
    n = {mathf::Clamp01(n.x), mathf::Clamp01(n.y)};
    Vec2 move{};
    // Inverse of Normalized: with a view 0..100 and content 300 wide, 0.25 puts the left edge at 0
    // - 0.25 * 200 = -50. An axis on which the content fits is not moved.
    if (ci.w > view.w) move.x = (view.x - n.x * (ci.w - view.w)) - ci.x;
    if (ci.h > view.h) move.y = (view.y - n.y * (ci.h - view.h)) - ci.y;
    velocity_ = {};
    SetContentPosition(c->anchoredPosition + ViewToContentParent(move));
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    RectTransform* c = content.get();
    if (!c || c->anchoredPosition == lastNotified_) return;
    lastNotified_ = c->anchoredPosition;
    onValueChanged.Emit(normalizedPosition());
}

void ScrollView::Start() {
    EnsureMask();
    if (RectTransform* c = content.get()) {
        SetContentPosition(c->anchoredPosition);
        // The starting placement counts as already reported, so it raises no onValueChanged.
        lastNotified_ = c->anchoredPosition;
    }
}

void ScrollView::OnDisable() {
    // Ending the drag here makes a later OnDrag or OnEndDrag do nothing until a new drag begins.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    EnsureMask();
    RectTransform* c = content.get();
    if (!c) return;
    if (!dragging_ && inertia && !(velocity_ == Vec2{})) {
        float dt = Time::unscaledDeltaTime();
        Vec2 offset = SetContentPosition(c->anchoredPosition + velocity_ * dt);
        // Coasting into an end stops there (clamped, not elastic).
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
        // Raising the rate to dt makes the decay independent of frame rate: two half-second steps
        // at 0.135 keep 0.367 * 0.367, again 0.135.
        velocity_ *= std::pow(decelerationRate, dt);
        // Decay alone only approaches zero, so slow movement is cut off.
        if (velocity_.Length() < 1.0f) velocity_ = {};
    } else if (!dragging_) {
        // Content may have been resized or moved by code: keep it inside the viewport.
        SetContentPosition(c->anchoredPosition);
    }
    NotifyIfMoved();
}

bool ScrollView::AcceptsDrag(Vec2 d) const {
    // A vertical-only list refuses a mostly sideways drag such as (10, 3); an exact diagonal suits
    // either axis.
    return (horizontal && std::fabs(d.x) >= std::fabs(d.y)) || (vertical && std::fabs(d.y) >= std::fabs(d.x));
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || !v->ScreenToLocal(e.position, dragStartPointer_)) return;
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = c->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 p;
    if (!dragging_ || !c || !View()->ScreenToLocal(e.position, p)) return;
    Vec2 d = p - dragStartPointer_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Measured from the drag's start, not the last event, so corrections at an edge do not add up
    // and the grabbed point meets the pointer again on the way back.
    SetContentPosition(dragStartContent_ + ViewToContentParent(d));
    NotifyIfMoved();
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    velocity_ = {};
    RectTransform* v = View();
    if (!inertia || !v) return;
    Mat3 m = RectTransform::FrameOf(v->node()).toScreen;
    if (std::fabs(Det(m)) < 1e-12f) return;
    // The pointer's velocity is in screen space; it goes to viewport space first so that disabled
    // axes are dropped along the viewport's own directions.
    Vec2 vel = m.Inverse().ApplyVector(e.velocity);
    if (!horizontal) vel.x = 0;
    if (!vertical) vel.y = 0;
    velocity_ = ViewToContentParent(vel);
}

void ScrollView::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    // Wheel up shows what lies above (the content moves down); with one axis only, the
    // wheel's main direction drives it (wheel down moves a horizontal list to the right).
    Vec2 viewMove = e.scrollDelta;
    if (vertical && !horizontal) {
        if (std::fabs(viewMove.x) > std::fabs(viewMove.y)) viewMove.y = viewMove.x;
        viewMove.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(viewMove.y) > std::fabs(viewMove.x)) viewMove.x = -viewMove.y;
        viewMove.y = 0;
    }
    // One wheel step up at a sensitivity of 60 moves the content by -60, that is, down.
    Vec2 contentMove = -viewMove * scrollSensitivity;
    velocity_ = {};
    SetContentPosition(c->anchoredPosition + ViewToContentParent(contentMove));
    NotifyIfMoved();
}

}  // namespace brindle
