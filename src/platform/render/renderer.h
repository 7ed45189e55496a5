// The drawing back end interface. Everything on screen reaches it as textured, coloured
// triangles in window pixels (origin top-left, y down). Back ends: the SDL renderer (window
// or off-screen surface for PNG) and the null renderer that records draw calls for tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

class Texture;

struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;  // 0..1 over the texture
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Begin(int width, int height, Color clear) = 0;
    // `texture` null draws plain colour. Empty `indices` draws the vertices three by three.
    // Geometry that fails IsValidGeometry is not drawn.
    virtual void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    virtual void SetClip(std::optional<ClipRect> clip) = 0;
    virtual void End() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Whether drawing `texture` now would read its pixels: true for a back end that keeps its
    // own copy of pictures and has none (or an old one) of this one. The default reads none.
    virtual bool NeedsPixels(const Texture& texture) const { return false; }
    // Takes in the pixels of `texture` now, as its next draw would.
    virtual void Prepare(const Texture& texture) {}

    // Two triangles for a quad given in order top-left, top-right, bottom-right, bottom-left.
    void DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);

    // Finite positions and uvs, indices inside the vertex list, whole triangles only.
    static bool IsValidGeometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices);
};

}  // namespace brindle
