// Draws the frame: every enabled camera's sprites and particles in sorting order, then the
// screen layers (UI canvases, overlays) in increasing order. Headless runs keep no renderer
// and draw only when a screenshot is asked for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace brindle {

class Renderer;

// Something drawn over the world in screen space (a UI canvas, an overlay).
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int layerOrder() const = 0;
    virtual void DrawLayer(Renderer& renderer) = 0;
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The renderer that draws every frame (a window); null for none.
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }

    void AddLayer(ScreenLayer* layer);
    void RemoveLayer(ScreenLayer* layer);

    // Draws the current scene state into `target` (used for screenshots and tests).
    void RenderTo(Renderer& target);
    // Renders the current state with a software renderer at the screen size and writes a PNG.
    // Returns false (and logs why) when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    void OnPhase(FramePhase phase) override;

    Color clearColor = Color::Rgb(0x202830);
    int64_t framesDrawn() const { return framesDrawn_; }

private:
    std::unique_ptr<Renderer> renderer_;
    std::vector<ScreenLayer*> layers_;
    int64_t framesDrawn_ = 0;
};

}  // namespace brindle
