// Walks a canvas's nodes in drawing order (depth first, sibling order) carrying what the tree
// above decides for each node: placement, CanvasGroup alpha and gating, and RectMask2D clip.
// Drawing, pointer hits and the UI dump all see the tree the same way through it.
#pragma once

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

struct UiWalkState {
    UiFrame frame;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip{};  // screen pixels, when clipped
};

inline Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace detail {

inline UiWalkState ApplyNode(UiWalkState s, const Node& n) {
    for (auto* g : n.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        s.alpha *= g->alpha;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
    }
    if (auto* m = n.GetComponent<RectMask2D>(); m && m->enabled()) {
        Rect r = UiFrameScreenBounds(s.frame);
        s.clip = s.clipped ? IntersectRects(s.clip, r) : r;
        s.clipped = true;
    }
    return s;
}

template <class Visit>
void WalkNode(const Node& n, const UiWalkState& parent, Visit& visit) {
    for (int i = 0; i < n.childCount(); ++i) {
        const Node* c = n.GetChild(i);
        // A nested canvas draws on its own (as a layer, or with the world); destroyed nodes are
        // gone for the eye already.
        if (!c->activeInHierarchy() || c->IsDestroyPending() || c->GetComponent<Canvas>()) continue;
        UiWalkState s = parent;
        s.frame = RectTransform::ChildFrame(parent.frame, *c);
        s = ApplyNode(s, *c);
        visit(*c, s);
        WalkNode(*c, s, visit);
    }
}

}  // namespace detail

// Calls visit(const Node&, const UiWalkState&) for the canvas node and every active node below
// it, parents before children, with the canvas root placed at `rootFrame` (a world-space
// canvas is walked once for each camera that draws it). The visitor must not change the tree.
template <class Visit>
void WalkCanvas(const Canvas& canvas, const UiFrame& rootFrame, Visit&& visit) {
    const Node& root = canvas.node();
    if (!root.activeInHierarchy() || root.IsDestroyPending()) return;
    UiWalkState s;
    s.frame = rootFrame;
    s = detail::ApplyNode(s, root);
    visit(root, s);
    detail::WalkNode(root, s, visit);
}

// The same with the canvas at its own place on screen (RectTransform::CanvasFrame).
template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit) {
    WalkCanvas(canvas, RectTransform::CanvasFrame(canvas), visit);
}

}  // namespace brindle
