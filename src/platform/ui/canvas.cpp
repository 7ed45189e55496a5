#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"

namespace brindle {

namespace {

struct CanvasEntry {
    Ref<Canvas> canvas;
    uint64_t sequence;
};

// The current engine's enabled canvases, in the order they joined the drawing.
struct CanvasRegistry {
    std::vector<CanvasEntry> entries;
    uint64_t nextSequence = 1;
};
CanvasRegistry& Canvases() {
    return Engine::Current().Owned<CanvasRegistry>();
}
std::vector<CanvasEntry>& Registry() {
    return Canvases().entries;
}

void Unregister(const Canvas* c) {
    std::erase_if(Registry(), [c](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == c; });
}

// Window pixels of a clip given in screen pixels; rounded outwards so edges are not lost.
ClipRect ToWindowClip(const Rect& screen, float rx, float ry, float windowHeight) {
    float x0 = std::floor(screen.x * rx), x1 = std::ceil(screen.xMax() * rx);
    float y0 = std::floor(windowHeight - screen.yMax() * ry), y1 = std::ceil(windowHeight - screen.y * ry);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

float MatrixScale(const Mat3& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Where a node sits in the hierarchy: its scene's place among the loaded scenes, then the
// sibling index of each node from the root down. Comparing keys gives depth-first order.
std::vector<int> HierarchyKey(const Node& node, const std::vector<Scene*>& scenes) {
    std::vector<int> key;
    for (const Node* n = &node; n; n = n->parent()) key.push_back(n->siblingIndex());
    auto it = std::find(scenes.begin(), scenes.end(), node.scene());
    key.push_back(it == scenes.end() ? static_cast<int>(scenes.size())
                                     : static_cast<int>(it - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Fully faded, or scaled to nothing (a popup before it grows): nothing of the node would show.
bool ShowsNothing(const UiWalkState& s) {
    const Mat3& m = s.frame.toScreen;
    return s.alpha <= 0 || std::fabs(m.a * m.d - m.b * m.c) < 1e-12f;
}

}  // namespace

Canvas::~Canvas() {
    // OnDisable normally did this; a canvas torn down without it must not stay reachable.
    Unregister(this);
    if (layerHost_) {
        Engine* e = Engine::TryCurrent();
        if (e && e->GetSystem<RenderSystem>() == layerHost_) layerHost_->RemoveLayer(this);
    }
}

Camera* Canvas::eventCamera() const {
    if (!isWorldSpace()) return nullptr;
    if (Camera* c = worldCamera.get(); c && worldCamera.alive() && c->isActiveAndEnabled()) return c;
    const int layer = node().layer();
    if (Camera* m = Camera::main(); m && m->Sees(layer)) return m;
    // The camera drawn last shows the canvas on top of what the others show.
    const std::vector<Camera*> all = Camera::allCameras();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->Sees(layer)) return *it;
    return nullptr;
}

float Canvas::scaleFactor() const {
    if (isWorldSpace()) {
        Camera* cam = eventCamera();
        return cam ? cam->pixelsPerUnit() * MatrixScale(transform().localToWorld()) : 0.0f;
    }
    const Rect area = screenRect();
    const float sw = area.w, sh = area.h;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || sw <= 0 || sh <= 0) return 1.0f;
    float match = mathf::Clamp01(matchWidthOrHeight);
    float logW = std::log2(sw / referenceResolution.x);
    float logH = std::log2(sh / referenceResolution.y);
    return std::exp2(mathf::Lerp(logW, logH, match));
}

Vec2 Canvas::size() const {
    if (isWorldSpace()) {
        if (auto* rt = GetComponent<RectTransform>())
            return {std::max(0.0f, rt->sizeDelta.x), std::max(0.0f, rt->sizeDelta.y)};
        if (!reportedNoRect_) {
            reportedNoRect_ = true;
            Log::Warning(
                Format("World-space canvas '{0}' has no RectTransform to give its size; it is taken as 0 x 0",
                       node().path()));
        }
        return {};
    }
    const float sf = scaleFactor();
    const Rect area = screenRect();
    return {area.w / sf, area.h / sf};
}

Rect Canvas::screenRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A viewport reaching past the screen is kept to it; an empty one covers no pixel.
    const float x0 = mathf::Clamp01(viewport.x), y0 = mathf::Clamp01(viewport.y);
    const float x1 = mathf::Clamp01(viewport.x + std::max(0.0f, viewport.w));
    const float y1 = mathf::Clamp01(viewport.y + std::max(0.0f, viewport.h));
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

void Canvas::JoinRenderSystem() {
    Engine* e = Engine::TryCurrent();
    auto* rs = e ? e->GetSystem<RenderSystem>() : nullptr;
    if (!rs || rs == layerHost_) return;
    rs->AddLayer(this);
    layerHost_ = rs;
}

void Canvas::OnEnable() {
    Unregister(this);
    Registry().push_back({Ref<Canvas>(this), Canvases().nextSequence++});
    JoinRenderSystem();
}

void Canvas::LateUpdate() {
    if (layerHost_) return;
    JoinRenderSystem();
    if (layerHost_) {
        // Joining now puts it after the canvases already drawn; hits must see the same order.
        Unregister(this);
        Registry().push_back({Ref<Canvas>(this), Canvases().nextSequence++});
    }
}

void Canvas::OnDisable() {
    Unregister(this);
    if (layerHost_) {
        Engine* e = Engine::TryCurrent();
        if (e && e->GetSystem<RenderSystem>() == layerHost_) layerHost_->RemoveLayer(this);
        layerHost_ = nullptr;
    }
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<CanvasEntry> live;
    for (auto& e : Registry())
        if (e.canvas.alive()) live.push_back(e);

    // World-space canvases draw with the world, below every overlay, in the order sprites draw.
    struct WorldEntry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<WorldEntry> world;
    std::vector<Scene*> scenes;
    if (Engine* e = Engine::TryCurrent()) scenes = e->scenes().loadedScenes();
    for (auto& e : live)
        if (e.canvas->isWorldSpace())
            world.push_back({e.canvas.get(), HierarchyKey(e.canvas->node(), scenes)});
    std::stable_sort(world.begin(), world.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.canvas->sortingLayer != b.canvas->sortingLayer)
            return a.canvas->sortingLayer < b.canvas->sortingLayer;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });

    std::erase_if(live, [](const CanvasEntry& e) { return e.canvas->isWorldSpace(); });
    std::stable_sort(live.begin(), live.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    out.reserve(world.size() + live.size());
    for (auto& w : world) out.push_back(w.canvas);
    for (auto& e : live) out.push_back(e.canvas.get());
    return out;
}

void Canvas::DrawLayer(Renderer& renderer) {
    if (isWorldSpace()) return;  // drawn with the world instead
    DrawTree(renderer, RectTransform::CanvasFrame(*this));
}

void Canvas::DrawWorld(Renderer& renderer, const Camera& camera) {
    if (!isWorldSpace()) return;
    DrawTree(renderer, RectTransform::WorldCanvasFrame(*this, camera.worldToScreenMatrix()));
}

Bounds Canvas::worldBounds() const {
    Bounds b;
    if (!isWorldSpace()) return b;
    // Children may reach outside the canvas rectangle (a badge over its corner), so every
    // node's rectangle counts, in world units.
    WalkCanvas(*this, RectTransform::WorldCanvasFrame(*this, Mat3{}), [&](const Node&, const UiWalkState& s) {
        if (s.frame.local.w <= 0 || s.frame.local.h <= 0) return;
        Rect r = UiFrameScreenBounds(s.frame);
        b.Encapsulate(Vec2{r.x, r.y});
        b.Encapsulate(Vec2{r.xMax(), r.yMax()});
    });
    return b;
}

void Canvas::CollectPictures(std::vector<const Texture*>& out) const {
    // The same nodes DrawTree skips are skipped: faded out, scaled to nothing, clipped away.
    const UiFrame root =
        isWorldSpace() ? RectTransform::WorldCanvasFrame(*this, Mat3{}) : RectTransform::CanvasFrame(*this);
    WalkCanvas(*this, root, [&](const Node& n, const UiWalkState& s) {
        if (s.clipped && (s.clip.w <= 0 || s.clip.h <= 0)) return;
        if (ShowsNothing(s) || s.frame.local.w <= 0 || s.frame.local.h <= 0) return;
        for (auto* g : n.GetComponents<Graphic>())
            if (g->enabled())
                if (const Texture* t = g->picture()) out.push_back(t);
    });
}

void Canvas::DrawTree(Renderer& renderer, const UiFrame& rootFrame) {
    float screenW = static_cast<float>(Screen::width()), screenH = static_cast<float>(Screen::height());
    float winH = static_cast<float>(renderer.height());
    // The renderer may be bigger or smaller than the screen (a screenshot at another size).
    float rx = static_cast<float>(renderer.width()) / screenW, ry = winH / screenH;
    Mat3 screenToWindow{rx, 0, 0, -ry, 0, winH};
    const float rootScale = (isWorldSpace() ? MatrixScale(rootFrame.toScreen) : scaleFactor()) * rx;

    std::optional<ClipRect> applied;
    bool anyClip = false;
    WalkCanvas(*this, rootFrame, [&](const Node& n, const UiWalkState& s) {
        std::optional<ClipRect> want;
        if (s.clipped) want = ToWindowClip(s.clip, rx, ry, winH);
        bool same = want.has_value() == applied.has_value() &&
                    (!want || (want->x == applied->x && want->y == applied->y && want->w == applied->w &&
                               want->h == applied->h));
        if (!same) {
            renderer.SetClip(want);
            applied = want;
            anyClip = anyClip || want.has_value();
        }
        // An empty clip hides everything (and some back ends read an empty rectangle as no clip).
        if (want && (want->w <= 0 || want->h <= 0)) return;
        if (ShowsNothing(s)) return;
        UiDrawContext ctx{screenToWindow * s.frame.toScreen, s.frame.local, s.alpha, rootScale};
        for (auto* g : n.GetComponents<Graphic>())
            if (g->enabled()) g->Draw(renderer, ctx);
    });
    if (anyClip) renderer.SetClip(std::nullopt);
}

}  // namespace brindle
