#include "platform/render/render_system.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_mesh.h"
#include "platform/render/sprite_renderer.h"

namespace brindle {

namespace {

float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The back ends draw in window pixels, y down; cameras give screen pixels, y up, at the
// Screen size. This maps one to the other for a target of any size.
Mat3 ScreenToWindow(int targetWidth, int targetHeight) {
    const float kx = static_cast<float>(targetWidth) / Screen::width();
    const float ky = static_cast<float>(targetHeight) / Screen::height();
    return {kx, 0, 0, -ky, 0, static_cast<float>(targetHeight)};
}

// The cores this process may run on (a pinned process gets fewer than the machine has),
// at most four: pictures are few and large, and the renderer wants cores too.
size_t PaintThreads() {
    size_t n = std::thread::hardware_concurrency();
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) n = static_cast<size_t>(CPU_COUNT(&set));
#endif
    return std::clamp<size_t>(n, 1, 4);
}

}  // namespace

// Copies of textures that SDL cannot produce without shaders: a grey version for Grayscale and
// a white silhouette for Flash. Each copy follows its source's pixels and dies with it.
struct RenderSystem::DerivedTextures {
    enum Kind { Grey, White };
    struct Entry {
        std::weak_ptr<const void> source;
        uint32_t version = 0;
        std::unique_ptr<Texture> copy;
    };
    std::unordered_map<uint64_t, Entry> entries[2];

    const Texture* Get(Kind kind, const Texture& src) {
        Entry& e = entries[kind][src.id()];
        if (e.copy && e.version == src.version() && e.copy->width() == src.width() &&
            e.copy->height() == src.height()) {
            e.copy->smooth = src.smooth;
            return e.copy.get();
        }
        if (!e.copy || e.copy->width() != src.width() || e.copy->height() != src.height())
            e.copy = std::make_unique<Texture>(src.name() + (kind == Grey ? "#grey" : "#white"), src.width(),
                                               src.height());
        e.source = src.lifeToken();
        e.version = src.version();
        e.copy->smooth = src.smooth;
        const auto& in = src.pixels();
        auto& out = e.copy->MutablePixels();
        for (size_t i = 0; i + 3 < in.size(); i += 4) {
            if (kind == Grey) {
                const uint8_t g = Texture::ToByte(Luminance(Texture::FromBytes(&in[i])));
                out[i] = out[i + 1] = out[i + 2] = g;
            } else {
                out[i] = out[i + 1] = out[i + 2] = 255;
            }
            out[i + 3] = in[i + 3];
        }
        return e.copy.get();
    }

    void DropDead() {
        for (auto& map : entries)
            for (auto it = map.begin(); it != map.end();)
                it = it->second.source.expired() ? map.erase(it) : std::next(it);
    }
};

struct RenderSystem::Item {
    int sortingLayer = 0, sortingOrder = 0;
    int nodeLayer = 0;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    WorldDrawable* world = nullptr;
};

namespace {

// Forwards to the target and notes whether a layer left a clip set, so the next layer starts
// unclipped without a redundant reset after every layer.
class ClipWatch : public Renderer {
public:
    explicit ClipWatch(Renderer& target) : target_(target) {}
    void Begin(int w, int h, Color clear) override { target_.Begin(w, h, clear); }
    void DrawTriangles(const Texture* t, const std::vector<Vertex>& v, const std::vector<int>& i) override {
        target_.DrawTriangles(t, v, i);
    }
    void SetClip(std::optional<ClipRect> clip) override {
        clipped = clip.has_value();
        target_.SetClip(clip);
    }
    void End() override { target_.End(); }
    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    bool clipped = false;

private:
    Renderer& target_;
};

template <class Out, class Make>
void Collect(const Node& node, Out& out, const Make& make) {
    if (!node.activeInHierarchy()) return;
    for (const auto& c : node.components()) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        make(node, c.get(), out);
    }
    for (int i = 0; i < node.childCount(); ++i) Collect(*node.GetChild(i), out, make);
}

}  // namespace

RenderSystem::RenderSystem() : derived_(std::make_unique<DerivedTextures>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void RenderSystem::AddLayer(ScreenLayer* layer) {
    if (!layer || std::find(layers_.begin(), layers_.end(), layer) != layers_.end()) return;
    layers_.push_back(layer);
}

void RenderSystem::RemoveLayer(ScreenLayer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render || !renderer_) return;
    RenderTo(*renderer_);
    ++framesDrawn_;
}

bool RenderSystem::OnTarget(const Vec2 corners[4]) const {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
    }
    // Also refuses NaN corners (a zero-size camera or a degenerate transform).
    return maxX > 0 && minX < targetWidth_ && maxY > 0 && minY < targetHeight_;
}

bool RenderSystem::DrawQuadCulled(Renderer& target, const Texture* texture, const Vec2 corners[4],
                                  const Vec2 uvs[4], Color color) {
    if (!OnTarget(corners)) return false;
    target.DrawQuad(texture, corners, uvs, color);
    return true;
}

// The sprites' pictures that this frame draws for the first time are painted on a few threads
// before it is drawn, each taken in by the target as soon as it is painted. A frame that shows
// many new pictures (the first frame of a town) would otherwise paint them one after another
// on this thread. Only pictures the frame really draws are painted, so nothing is painted that
// drawing would not have painted, and each one is painted by its own painter as before.
void RenderSystem::PaintAhead(Renderer& target, const std::vector<Item>& items,
                              const std::vector<Camera*>& cameras) {
    auto needsPainting = [&target](const Texture* tex) {
        return !tex->hasPixels() && tex->width() > 0 && tex->height() > 0 && target.NeedsPixels(*tex);
    };
    std::vector<const Texture*> fresh;
    const Texture* settled = nullptr;  // the last picture found to need no painting
    static thread_local std::vector<SpriteQuad> quads;
    for (const Camera* camera : cameras) {
        const Mat3 worldToWindow =
            ScreenToWindow(targetWidth_, targetHeight_) * camera->worldToScreenMatrix();
        for (const Item& item : items) {
            if (!item.sprite || !camera->Sees(item.nodeLayer)) continue;
            const SpriteRenderer& sr = *item.sprite;
            const Texture* tex = sr.sprite->texture.get();
            // Sprites of one picture often come in a row (the walkers): it is looked up once.
            if (!tex || tex == settled || !(sr.color.a > 0)) continue;
            if (!needsPainting(tex)) {
                settled = tex;
                continue;
            }
            if (std::find(fresh.begin(), fresh.end(), tex) != fresh.end()) continue;
            // The grey and white effects at full strength draw a derived copy instead.
            if (sr.effect != MaterialEffect::None && sr.materialParam >= 1) continue;
            quads.clear();
            BuildSpriteMesh(*sr.sprite, sr.meshOptions(), quads);
            const Mat3 m = worldToWindow * sr.transform().localToWorld();
            for (const SpriteQuad& q : quads) {
                Vec2 corners[4];
                for (int i = 0; i < 4; ++i) corners[i] = m.Apply(q.pos[i]);
                if (OnTarget(corners)) {
                    fresh.push_back(tex);
                    break;
                }
            }
        }
    }
    // The UI's pictures too, though only when nodes or components came or moved since the last
    // search: that is when new ones appear (a scene loads, a panel is made), and a frame that
    // changed nothing pays nothing. One missed is painted when drawn, as before.
    if (const uint64_t version = Node::HierarchyVersion(); version != layersSearchedAt_) {
        layersSearchedAt_ = version;
        std::vector<const Texture*> pictures;
        for (const ScreenLayer* layer : layers_) layer->CollectPictures(pictures);
        for (const Texture* tex : pictures) {
            if (!needsPainting(tex)) continue;
            if (std::find(fresh.begin(), fresh.end(), tex) == fresh.end()) fresh.push_back(tex);
        }
    }
    const size_t helpers = std::min(fresh.size(), PaintThreads()) - (fresh.empty() ? 0 : 1);
    if (helpers == 0) return;
    // The largest first, so that no thread is left with a big picture at the end.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Texture* a, const Texture* b) {
        return int64_t{a->width()} * a->height() > int64_t{b->width()} * b->height();
    });
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable painted;
    std::vector<const Texture*> done;
    auto paintNext = [&]() -> bool {
        const size_t i = next++;
        if (i >= fresh.size()) return false;
        fresh[i]->pixels();
        {
            std::lock_guard lock(mutex);
            done.push_back(fresh[i]);
        }
        painted.notify_one();
        return true;
    };
    std::vector<std::thread> pool;
    try {
        for (size_t k = 0; k < helpers; ++k)
            pool.emplace_back([&] {
                while (paintNext()) {
                }
            });
    } catch (const std::system_error&) {
        // No thread to be had: this one paints what the others do not.
    }
    // This thread hands painted pictures to the target (which only it may touch) and paints
    // too whenever none is waiting.
    for (size_t taken = 0; taken < fresh.size();) {
        std::vector<const Texture*> ready;
        {
            std::unique_lock lock(mutex);
            ready.swap(done);
        }
        if (ready.empty() && !paintNext()) {
            std::unique_lock lock(mutex);
            painted.wait(lock, [&] { return !done.empty(); });
            ready.swap(done);
        }
        for (const Texture* t : ready) target.Prepare(*t);
        taken += ready.size();
    }
    for (std::thread& t : pool) t.join();
#if defined(__GLIBC__)
    // The pixels were allocated on the painting threads and given back here after upload;
    // the allocator keeps such memory in those threads' pools unless asked to return it.
    malloc_trim(0);
#endif
}

void RenderSystem::DrawSprite(Renderer& target, const SpriteRenderer& sr, const Mat3& worldToWindow) {
    const Sprite& sprite = *sr.sprite;
    static thread_local std::vector<SpriteQuad> quads;
    quads.clear();
    BuildSpriteMesh(sprite, sr.meshOptions(), quads);
    const Mat3 m = worldToWindow * sr.transform().localToWorld();
    const Texture* tex = sprite.texture.get();
    if (tex && (tex->width() <= 0 || tex->height() <= 0)) quads.clear();

    // The effects SDL cannot shade: blend a derived copy over the picture (exact for opaque
    // pixels), or change the colour itself when there is no texture.
    Color base = sr.color;
    const Texture* overlay = nullptr;
    float overlayAmount = 0;
    const float t = mathf::Clamp01(sr.materialParam);
    if (sr.effect == MaterialEffect::Grayscale && t > 0) {
        if (tex) {
            overlay = derived_->Get(DerivedTextures::Grey, *tex);
            overlayAmount = t;
        } else {
            const float g = Luminance(base);
            base = Color::Lerp(base, Color(g, g, g, base.a), t);
        }
    } else if (sr.effect == MaterialEffect::Flash && t > 0) {
        if (tex) {
            overlay = derived_->Get(DerivedTextures::White, *tex);
            overlayAmount = t;
        } else {
            base = Color::Lerp(base, Color::White().WithAlpha(base.a), t);
        }
    }
    const bool drawBase = !(overlay && overlayAmount >= 1);
    // The grey copy keeps the tint; the flash goes to pure white whatever the tint.
    const Color overlayColor =
        (sr.effect == MaterialEffect::Flash ? Color::White() : base).WithAlpha(base.a * overlayAmount);

    bool any = false;
    for (const SpriteQuad& q : quads) {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = m.Apply(q.pos[i]);
        if (drawBase && base.a > 0) any |= DrawQuadCulled(target, tex, corners, q.uv, base);
        if (overlay && overlayColor.a > 0)
            any |= DrawQuadCulled(target, overlay, corners, q.uv, overlayColor);
    }
    if (any)
        ++lastDrawn_;
    else if (!quads.empty())
        ++lastCulled_;
}

void RenderSystem::DrawParticles(Renderer& target, const ParticleSystem& ps, const Mat3& worldToWindow) {
    if (ps.particles().empty()) return;
    SpriteRef sprite = ps.drawnSprite();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float aspect = 1;
    if (sprite) {
        std::vector<SpriteQuad> q;
        BuildSpriteMesh(*sprite, {}, q);
        if (q.empty()) return;
        std::copy(q[0].uv, q[0].uv + 4, uv);
        if (sprite->rect.h > 0) aspect = sprite->rect.w / sprite->rect.h;
    }
    // World-space particles are already in world units; local ones go through their node.
    const Mat3 m = ps.worldSpace ? worldToWindow : worldToWindow * ps.transform().localToWorld();

    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    for (const ParticleSystem::Particle& p : ps.particles()) {
        const Color c = ps.ColorOf(p);
        const float size = ps.SizeOf(p);
        if (!(c.a > 0) || !(size > 0)) continue;
        const Vec2 h{size * aspect * 0.5f, size * 0.5f};
        const Vec2 local[4] = {{p.position.x - h.x, p.position.y + h.y},
                               {p.position.x + h.x, p.position.y + h.y},
                               {p.position.x + h.x, p.position.y - h.y},
                               {p.position.x - h.x, p.position.y - h.y}};
        Vec2 corners[4];
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            corners[i] = m.Apply(local[i]);
            minX = std::min(minX, corners[i].x), maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y), maxY = std::max(maxY, corners[i].y);
        }
        if (!(maxX > 0 && minX < targetWidth_ && maxY > 0 && minY < targetHeight_)) continue;
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], c, uv[i]});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (vertices.empty()) {
        ++lastCulled_;
        return;
    }
    // One call for the whole system: particles share a texture and keep their birth order.
    target.DrawTriangles(tex, vertices, indices);
    ++lastDrawn_;
}

void RenderSystem::DrawWorldItem(Renderer& target, WorldDrawable& drawable, const Camera& camera,
                                 const Mat3& worldToWindow) {
    const Bounds b = drawable.worldBounds();
    if (!b.valid) return;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vec2 corner : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}}) {
        const Vec2 p = worldToWindow.Apply(corner);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The same test as a sprite quad's (NaN bounds fail it too).
    if (!(maxX > 0 && minX < targetWidth_ && maxY > 0 && minY < targetHeight_)) {
        ++lastCulled_;
        return;
    }
    // A clip left behind would cut every sprite drawn after it.
    ClipWatch watch(target);
    drawable.DrawWorld(watch, camera);
    if (watch.clipped) watch.SetClip(std::nullopt);
    ++lastDrawn_;
}

void RenderSystem::DrawCamera(Renderer& target, const Camera& camera, const std::vector<Item>& items,
                              bool clearFirst) {
    if (clearFirst) {
        // A later camera that clears hides what the earlier ones drew, as its own background would.
        const Vec2 corners[4] = {{0, 0},
                                 {static_cast<float>(targetWidth_), 0},
                                 {static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)},
                                 {0, static_cast<float>(targetHeight_)}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        target.DrawQuad(nullptr, corners, uvs, camera.backgroundColor);
    }
    const Mat3 worldToWindow = ScreenToWindow(targetWidth_, targetHeight_) * camera.worldToScreenMatrix();
    for (const Item& item : items) {
        if (!camera.Sees(item.nodeLayer)) continue;
        if (item.sprite)
            DrawSprite(target, *item.sprite, worldToWindow);
        else if (item.particles)
            DrawParticles(target, *item.particles, worldToWindow);
        else if (item.world)
            DrawWorldItem(target, *item.world, camera, worldToWindow);
    }
}

void RenderSystem::RenderTo(Renderer& target) {
    if (rendering_) {
        Log::Error("RenderSystem: RenderTo called while already rendering; ignored");
        return;
    }
    rendering_ = true;
    lastDrawn_ = lastCulled_ = 0;
    targetWidth_ = target.width();
    targetHeight_ = target.height();
    derived_->DropDead();

    // Hierarchy order within each scene, scenes in load order: the tie-break of equal sorting keys.
    std::vector<Item> items;
    auto make = [](const Node& node, Component* c, std::vector<Item>& out) {
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            if (sr->sprite) out.push_back({sr->sortingLayer, sr->sortingOrder, node.layer(), sr, nullptr});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            out.push_back({ps->sortingLayer, ps->sortingOrder, node.layer(), nullptr, ps});
        } else if (auto* wd = dynamic_cast<WorldDrawable*>(c); wd && wd->drawsInWorld()) {
            out.push_back(
                {wd->worldSortingLayer(), wd->worldSortingOrder(), node.layer(), nullptr, nullptr, wd});
        }
    };
    if (Engine* engine = Engine::TryCurrent())
        for (Scene* scene : engine->scenes().loadedScenes())
            for (Node* root : scene->GetRootNodes()) Collect(*root, items, make);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });

    const std::vector<Camera*> cameras = Camera::allCameras();
    PaintAhead(target, items, cameras);
    const bool firstClears = !cameras.empty() && cameras.front()->clearBackground;
    target.Begin(targetWidth_, targetHeight_, firstClears ? cameras.front()->backgroundColor : clearColor);
    for (size_t i = 0; i < cameras.size(); ++i)
        DrawCamera(target, *cameras[i], items, i > 0 && cameras[i]->clearBackground);

    // A layer may add or remove layers while drawing; each one still present is drawn once.
    std::vector<ScreenLayer*> layers = layers_;
    std::stable_sort(layers.begin(), layers.end(),
                     [](ScreenLayer* a, ScreenLayer* b) { return a->layerOrder() < b->layerOrder(); });
    ClipWatch watch(target);
    for (ScreenLayer* layer : layers) {
        if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) continue;
        layer->DrawLayer(watch);
        if (watch.clipped) watch.SetClip(std::nullopt);
    }
    target.End();
    rendering_ = false;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        Log::Error("Screenshot: no file name given");
        return false;
    }
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error(Format("Screenshot: cannot create folder '{0}': {1}", file.parent_path().string(),
                              ec.message()));
            return false;
        }
    }
    if (fs::is_directory(file, ec)) {
        Log::Error(Format("Screenshot: '{0}' is a folder", path));
        return false;
    }
    auto offscreen = SdlRenderer::Offscreen(Screen::width(), Screen::height());
    if (!offscreen) {
        Log::Error(Format("Screenshot: cannot render '{0}'", path));
        return false;
    }
    RenderTo(*offscreen);
    // Written beside the target and renamed over it, so a failed write never leaves a torn
    // PNG where the old screenshot was.
    const fs::path partial = fs::path(path + ".partial");
    // Only ever removes a file of our own making, never a folder that happens to have the name.
    auto dropPartial = [&] {
        if (fs::is_regular_file(partial, ec)) fs::remove(partial, ec);
    };
    if (!offscreen->SavePng(partial.string())) {
        dropPartial();
        Log::Error(Format("Screenshot: cannot write '{0}'", path));
        return false;
    }
    fs::rename(partial, file, ec);
    if (ec) {
        Log::Error(Format("Screenshot: cannot move the image to '{0}': {1}", path, ec.message()));
        dropPartial();
        return false;
    }
    return true;
}

}  // namespace brindle
