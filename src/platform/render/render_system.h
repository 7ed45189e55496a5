// Draws the frame: every enabled camera's sprites, particles and world drawables (world-space
// UI) in sorting order, then the screen layers (UI canvases, overlays) in increasing order.
// Headless runs keep no renderer and draw only when a screenshot is asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace brindle {

class Camera;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Texture;

// Something drawn over the world in screen space (a UI canvas, an overlay).
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int layerOrder() const = 0;
    virtual void DrawLayer(Renderer& renderer) = 0;
    // Adds the pictures the layer would draw now (drawn here or with the world), so that a
    // frame can paint them ahead with the sprites' pictures.
    virtual void CollectPictures(std::vector<const Texture*>& out) const {}
};

// A component drawn with the world (a world-space UI canvas): found on the active nodes of the
// loaded scenes like a sprite, sorted with sprites by its sorting layer and order (ties in
// hierarchy order), drawn through every camera whose culling mask has its node's layer, and
// culled when its bounds are off-screen.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    // False while the component draws some other way (a canvas set to screen space).
    virtual bool drawsInWorld() const = 0;
    virtual int worldSortingLayer() const = 0;
    virtual int worldSortingOrder() const = 0;
    // World-space box around everything it may draw; invalid when it has nothing to draw.
    virtual Bounds worldBounds() const = 0;
    // Draws as seen through `camera` in the renderer's window pixels (y down); the renderer may
    // be bigger or smaller than the screen. A clip it sets is cleared after it.
    virtual void DrawWorld(Renderer& renderer, const Camera& camera) = 0;
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The renderer that draws every frame (a window); null for none.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }

    // Layers are borrowed: their owner removes them before it goes away. Adding twice is a no-op.
    void AddLayer(ScreenLayer* layer);
    void RemoveLayer(ScreenLayer* layer);

    // Draws the current scene state into `target` (used for screenshots and tests). World
    // coordinates map to screen pixels through the cameras, then scale to the target's size.
    void RenderTo(Renderer& target);
    // Renders the current state with a software renderer at the screen size and writes a PNG.
    // Returns false (and logs why) when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    void OnPhase(FramePhase phase) override;

    Color clearColor = Color::Rgb(0x202830);
    int64_t framesDrawn() const { return framesDrawn_; }

    // Sprites, particle systems and world drawables drawn by the last RenderTo (once per camera
    // that drew them), and those culled as off-screen.
    int lastDrawnCount() const { return lastDrawn_; }
    int lastCulledCount() const { return lastCulled_; }

private:
    struct DerivedTextures;
    struct Item;
    void DrawCamera(Renderer& target, const Camera& camera, const std::vector<Item>& items, bool clearFirst);
    void DrawSprite(Renderer& target, const SpriteRenderer& sprite, const Mat3& worldToWindow);
    void DrawParticles(Renderer& target, const ParticleSystem& particles, const Mat3& worldToWindow);
    void DrawWorldItem(Renderer& target, WorldDrawable& drawable, const Camera& camera,
                       const Mat3& worldToWindow);
    bool DrawQuadCulled(Renderer& target, const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4],
                        Color color);
    bool OnTarget(const Vec2 corners[4]) const;
    void PaintAhead(Renderer& target, const std::vector<Item>& items, const std::vector<Camera*>& cameras);

    std::unique_ptr<Renderer> renderer_;
    std::vector<ScreenLayer*> layers_;
    std::unique_ptr<DerivedTextures> derived_;
    int64_t framesDrawn_ = 0;
    int lastDrawn_ = 0, lastCulled_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool rendering_ = false;
    uint64_t layersSearchedAt_ = ~uint64_t{0};  // the hierarchy version the layers were last searched at
};

}  // namespace brindle
