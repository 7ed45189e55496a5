// A renderer that draws nothing and records every call of the current frame, so tests can
// check what would reach the screen: which textures, where, in which order, under which clip.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace brindle {

class NullRenderer : public Renderer {
public:
    struct DrawCall {
        std::string texture;     // texture name; empty for plain colour
        uint64_t textureId = 0;  // 0 for plain colour
        int vertexCount = 0;
        int indexCount = 0;
        Rect bounds{};                 // window pixels covered by the vertices (origin top-left, y down)
        Color color{};                 // colour of the first vertex
        std::optional<ClipRect> clip;  // clip in force when drawn
        std::vector<Vertex> vertices;
    };
    struct ClipChange {
        std::optional<ClipRect> clip;
        size_t beforeCall = 0;  // number of draw calls recorded before the change
    };

    explicit NullRenderer(int width = 1080, int height = 1920);

    // Begin starts a new record; the previous frame's calls are dropped.
    void Begin(int width, int height, Color clear) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void End() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int width, int height);

    const std::vector<DrawCall>& calls() const { return calls_; }
    const std::vector<ClipChange>& clipChanges() const { return clips_; }
    // Calls whose texture has that name, in draw order.
    std::vector<const DrawCall*> CallsWithTexture(const std::string& name) const;
    Color clearColor() const { return clear_; }
    int framesBegun() const { return begun_; }
    int framesEnded() const { return ended_; }
    bool inFrame() const { return inFrame_; }
    // Calls refused because their geometry was invalid (this frame).
    int rejectedCalls() const { return rejected_; }

private:
    int width_, height_;
    std::vector<DrawCall> calls_;
    std::vector<ClipChange> clips_;
    std::optional<ClipRect> clip_;
    Color clear_{};
    int begun_ = 0, ended_ = 0, rejected_ = 0;
    bool inFrame_ = false;
};

}  // namespace brindle
