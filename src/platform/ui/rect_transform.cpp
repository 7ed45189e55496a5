/*
 * Works out where a UI node lies on screen by climbing to the nearest canvas, or to a node without
 * a parent, and composing one frame per level on the way back down. Each frame pairs a matrix to
 * screen pixels with the node's rectangle measured from its pivot. Nothing is cached: a query
 * repeats the climb, so it sees the current anchors, sizes and transforms, at a cost that grows
 * with depth. Code that already holds the parent's frame can call ChildFrame and skip the climb.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace brindle {

namespace {

// A copy of the layout fields, so that nodes with and without a RectTransform go through the same
// arithmetic.
struct LayoutParams {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// A node without a RectTransform behaves as one stretched over its parent, so grouping nodes
// can sit between UI nodes without moving anything.
LayoutParams ParamsOf(const Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>())
        return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// The rectangle of `p` inside the parent rectangle `parent` (both in the parent's local space).
Rect LayoutRect(const LayoutParams& p, const Rect& parent) {
    Vec2 pmin{parent.x, parent.y};
    Vec2 psize{parent.w, parent.h};
    Vec2 amin = pmin + Vec2::Scale(p.anchorMin, psize);
    Vec2 amax = pmin + Vec2::Scale(p.anchorMax, psize);
    // When the anchors coincide their span is zero and sizeDelta is the size itself; when they are
    // apart it is the difference from the span. The result may be negative.
    Vec2 size = (amax - amin) + p.sizeDelta;
    // In a 400 by 200 parent centred on its origin, centre anchors, a centre pivot, size 100 by 50
    // and position (10, 0) put the pivot at (10, 0) and the lower left corner at (-40, -25).
    Vec2 pivotPos = amin + Vec2::Scale(amax - amin, p.pivot) + p.anchoredPosition;
    Vec2 min = pivotPos - Vec2::Scale(p.pivot, size);
    return {min.x, min.y, size.x, size.y};
}

// The factor by which the matrix scales area; close to zero, it cannot be inverted.
float Det(const Mat3& m) { return m.a * m.d - m.b * m.c; }

}  // namespace

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With full-span anchors, size = parent size + sizeDelta and the rectangle's centre moves
    // by anchoredPosition (when the pivot is the centre); express the insets that way for any pivot.
    sizeDelta = {-(left + right), -(bottom + top)};
    // Uses the pivot as it is now, so set the pivot before calling. With pivot 0.5, left 10 and
    // right 30, sizeDelta.x is -40 and the position is 5 - 15 = -10; in a parent from -200 to 200
    // the edges land at -190 and 170.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

// One unit a pixel, with the local origin at the middle of the screen.
UiFrame RectTransform::ScreenFrame() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {Mat3{1, 0, 0, 1, w / 2, h / 2}, Rect{-w / 2, -h / 2, w, h}};
}

UiFrame RectTransform::WorldCanvasFrame(const Canvas& canvas, const Mat3& worldToScreen) {
    const Node& n = canvas.node();
    Vec2 size = canvas.size();
    Vec2 pivot = {0.5f, 0.5f};
    // A canvas node without a RectTransform is placed around its centre.
    if (auto* rt = n.GetComponent<RectTransform>()) pivot = rt->pivot;
    return {worldToScreen * n.transform().localToWorld(),
            Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

UiFrame RectTransform::CanvasFrame(const Canvas& canvas) {
    if (canvas.isWorldSpace()) {
        if (Camera* cam = canvas.eventCamera()) return WorldCanvasFrame(canvas, cam->worldToScreenMatrix());
        // Nowhere on screen: a matrix that maps everything to one point hits nothing.
        return WorldCanvasFrame(canvas, Mat3{0, 0, 0, 0, 0, 0});
    }
    float sf = canvas.scaleFactor();
    Vec2 size = canvas.size();
    const Rect area = canvas.screenRect();
    // Scales about the middle of the canvas's screen area. A 1920 by 1080 canvas at factor 0.5 on
    // a 960 by 540 area sends its local corner (-960, -540) to (0, 0).
    return {Mat3{sf, 0, 0, sf, area.x + area.w / 2, area.y + area.h / 2},
            Rect{-size.x / 2, -size.y / 2, size.x, size.y}};
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const Node& child) {
    // A nested canvas starts afresh from its own settings and ignores the parent's frame.
    if (auto* c = child.GetComponent<Canvas>()) return CanvasFrame(*c);
    LayoutParams p = ParamsOf(child);
    Rect r = LayoutRect(p, parent.local);
    // The pivot's place in the parent's local space, which becomes the origin of the child's
    // space.
    Vec2 pivotPos{r.x + p.pivot.x * r.w, r.y + p.pivot.y * r.h};
    const Transform& t = child.transform();
    Vec2 offset = t.localPosition().xy();
    UiFrame f;
    // Translation to the pivot comes outermost, so rotation and scale act about the pivot and do
    // not move it.
    f.toScreen = parent.toScreen * Mat3::TRS(pivotPos + offset, t.localRotation(), t.localScale().xy());
    // The same size measured from the pivot: pivot (0, 1) on 100 by 50 gives x 0 to 100 and y -50
    // to 0.
    f.local = {-p.pivot.x * r.w, -p.pivot.y * r.h, r.w, r.h};
    return f;
}

UiFrame RectTransform::FrameOf(const Node& node) {
    // Tested before the parent, so the climb ends at the nearest canvas even when that canvas has
    // a parent.
    if (auto* c = node.GetComponent<Canvas>()) return CanvasFrame(*c);
    if (!node.parent()) return ScreenFrame();
    return ChildFrame(FrameOf(*node.parent()), node);
}

Rect RectTransform::rect() const {
    const Node& n = node();
    // A canvas or a parentless node has no parent rectangle to be measured in, so its own frame's
    // rectangle is returned. For other nodes the Transform's local position is left out too.
    if (n.GetComponent<Canvas>() || !n.parent()) return FrameOf(n).local;
    return LayoutRect(ParamsOf(n), FrameOf(*n.parent()).local);
}

Rect RectTransform::localRect() const { return FrameOf(node()).local; }

Vec2 RectTransform::size() const {
    Rect r = localRect();
    return {r.w, r.h};
}

// Looks only at the direct parent, so a grouping node without a RectTransform in between gives
// null.
RectTransform* RectTransform::parentRect() const {
    if (node().GetComponent<Canvas>()) return nullptr;
    Node* p = node().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return node().GetComponentInParent<Canvas>(); }

Mat3 RectTransform::localToScreen() const { return FrameOf(node()).toScreen; }

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
    UiFrame f = FrameOf(node());
    const Rect& r = f.local;
    return {f.toScreen.Apply({r.x, r.y}), f.toScreen.Apply({r.x, r.yMax()}),
            f.toScreen.Apply({r.xMax(), r.yMax()}), f.toScreen.Apply({r.xMax(), r.y})};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Mat3 m = localToScreen();
    // A determinant this small has no usable inverse. `local` is left untouched on failure, so
    // check the result before reading it.
    if (std::fabs(Det(m)) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return UiFrameContains(FrameOf(node()), screen); }

bool UiFrameContains(const UiFrame& frame, Vec2 screen) {
    // A node scaled to nothing covers no point; Mat3::Inverse would hand back the identity.
    if (std::fabs(Det(frame.toScreen)) < 1e-12f) return false;
    // Insets larger than the parent make a size negative; such a rectangle takes no hits.
    if (frame.local.w <= 0 || frame.local.h <= 0) return false;
    // Mapping the point back, and not the rectangle forward, keeps the test exact for rotated
    // nodes.
    return frame.local.Contains(frame.toScreen.Inverse().Apply(screen));
}

// Takes in all four corners because rotation can make any of them the extreme one: a 100 by 100
// square turned 45 degrees has bounds about 141 wide and high.
Rect UiFrameScreenBounds(const UiFrame& frame) {
    const Rect& r = frame.local;
    Bounds b;
    b.Encapsulate(frame.toScreen.Apply({r.x, r.y}));
    b.Encapsulate(frame.toScreen.Apply({r.x, r.yMax()}));
    b.Encapsulate(frame.toScreen.Apply({r.xMax(), r.yMax()}));
    b.Encapsulate(frame.toScreen.Apply({r.xMax(), r.y}));
    return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

}  // namespace brindle
