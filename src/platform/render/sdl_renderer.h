// The SDL back end: draws through an SDL_Renderer into a window, or into an off-screen
// software surface (no video subsystem needed) that can be read back and saved as PNG.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

struct SDL_Window;

namespace brindle {

class SdlRenderer : public Renderer {
public:
    // A renderer for `window` (accelerated when possible, else software); null, with the
    // reason logged, when SDL cannot create one. The window must outlive the renderer.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync = true);
    // A software renderer on an off-screen RGBA surface; null (reason logged) on failure.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Begin(int width, int height, Color clear) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void End() override;
    int width() const override;
    int height() const override;
    bool NeedsPixels(const Texture& texture) const override;
    void Prepare(const Texture& texture) override;

    // What was drawn, RGBA rows from the top (empty on failure).
    std::vector<uint8_t> ReadPixels();
    // One pixel of what was drawn (transparent outside or on failure); reads the whole target,
    // so it is meant for tests, not loops.
    Color ReadPixel(int x, int y);
    // Writes what was drawn as a PNG; false (reason logged) on failure. The parent folder must exist.
    bool SavePng(const std::string& path);

    // Textures currently uploaded (those of dead textures are dropped at the next frame).
    size_t cachedTextureCount() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brindle
