/*
 * Walks each canvas in drawing order, collects the raycast targets hit at the point, and returns
 * them topmost first by reversing both the hits within a canvas and the order of the canvases.
 */
#include "ui/ui_raycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"

namespace ZOR {

using namespace brindle;

namespace {

void CollectHits(const Canvas& canvas, Vec2 screen, std::vector<UIRaycastHit>& out) {
    std::vector<UIRaycastHit> drawn;
    WalkCanvas(canvas, [&](const Node& n, const UiWalkState& s) {
        if (!s.blocksRaycasts || (s.clipped && !s.clip.Contains(screen))) return;
        const Mat3& m = s.frame.toScreen;
        // A zero determinant has no inverse, so the point could not be brought into local space.
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;  // scaled to nothing
        if (s.frame.local.w <= 0 || s.frame.local.h <= 0) return;
        const Vec2 local = m.Inverse().Apply(screen);
        for (auto* g : n.GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget && g->HitTest(local, s.frame.local)) drawn.push_back({g});
    });
    out.insert(out.end(), drawn.rbegin(), drawn.rend());
}

}  // namespace

std::vector<UIRaycastHit> UIRaycaster::RaycastScreenPosition(Vec2 screenPosition) const {
    std::vector<UIRaycastHit> hits;
    if (const Canvas* only = _graphicRaycaster.get()) {
        // A canvas that is set but inactive gives no hits; the search does not fall back to the
        // others.
        if (only->isActiveAndEnabled()) CollectHits(*only, screenPosition, hits);
        return hits;
    }
    auto canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) CollectHits(**it, screenPosition, hits);
    return hits;
}

}  // namespace ZOR
