/*
 * Splits a quad into two triangles for the back end's DrawTriangles, and tells whether a vertex
 * and index list can be drawn.
 */
#include "platform/render/renderer.h"

#include <cmath>

namespace brindle {

void Renderer::DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    // Reused between calls: a frame draws thousands of quads and should not allocate for each.
    static thread_local std::vector<Vertex> vertices(4);
    // The triangles share the diagonal from top-left to bottom-right.
    static thread_local const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    vertices.resize(4);
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, uvs[i]};
    DrawTriangles(texture, vertices, indices);
}

bool Renderer::IsValidGeometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    for (const Vertex& v : vertices)
        if (!std::isfinite(v.pos.x) || !std::isfinite(v.pos.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y))
            return false;
    // Without indices the vertices go three by three: 6 pass, 4 fail, and an empty list passes.
    if (indices.empty()) return vertices.size() % 3 == 0;
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace brindle
