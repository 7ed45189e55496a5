/*
 * Stores each accepted draw call with a copy of its vertices and the clip then in force. Begin
 * empties the record and drops the clip, SetClip and DrawTriangles add to it, and End leaves it
 * readable until the next Begin. The counts of begun and ended frames carry on across frames.
 */
#include "platform/render/null_renderer.h"

#include "platform/render/texture.h"

namespace brindle {

NullRenderer::NullRenderer(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}

void NullRenderer::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void NullRenderer::Begin(int width, int height, Color clear) {
    calls_.clear();
    clips_.clear();
    clip_.reset();
    rejected_ = 0;
    clear_ = clear;
    ++begun_;
    inFrame_ = true;
}

void NullRenderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices) {
    // Empty geometry is refused as well, because the first vertex is read below.
    if (!IsValidGeometry(vertices, indices) || vertices.empty()) {
        ++rejected_;
        return;
    }
    DrawCall call;
    if (texture) {
        call.texture = texture->name();
        call.textureId = texture->id();
    }
    call.vertexCount = static_cast<int>(vertices.size());
    call.indexCount = static_cast<int>(indices.size());
    Bounds b;
    for (const Vertex& v : vertices) b.Encapsulate(v.pos);
    call.bounds = {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
    call.color = vertices.front().color;
    call.clip = clip_;
    call.vertices = vertices;
    calls_.push_back(std::move(call));
}

void NullRenderer::SetClip(std::optional<ClipRect> clip) {
    clip_ = clip;
    // After two recorded draws this stores 2, so the change applies from calls_[2] on.
    clips_.push_back({clip, calls_.size()});
}

void NullRenderer::End() {
    ++ended_;
    inFrame_ = false;
}

std::vector<const NullRenderer::DrawCall*> NullRenderer::CallsWithTexture(const std::string& name) const {
    std::vector<const DrawCall*> out;
    // The pointers lead into calls_, so the next Begin or DrawTriangles can invalidate them. An
    // empty name finds the untextured calls.
    for (const DrawCall& c : calls_)
        if (c.texture == name) out.push_back(&c);
    return out;
}

}  // namespace brindle
