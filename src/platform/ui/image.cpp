/*
 * Turns a picture into triangles and hands them to the renderer in one call. Draw settles the
 * final colour and rectangle first, then the texture coordinates, then adds pieces to a
 * MeshBuilder according to the image type, and flushes it last. Geometry is worked out in local
 * canvas units with y up, and becomes window pixels only as a vertex is added. Texture v grows
 * downwards, so the bottom of a rectangle pairs with the larger v.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace brindle {

namespace {

// Texture coordinates of a sprite: top-left (u0, v0) and bottom-right (u1, v1).
struct SpriteUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Divides the sprite's pixel rectangle by the texture size: a sprite at x 64, 32 wide, in a
// 256-wide texture spans u 0.25 to 0.375. Without a sprite or a texture of real size the whole 0
// to 1 range comes back, which also avoids dividing by zero.
SpriteUv UvOf(const Sprite* sprite, const Texture* tex) {
    if (!sprite || !tex || tex->width() <= 0 || tex->height() <= 0) return {};
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Rect& r = sprite->rect;
    return {r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
}

// Gathers vertices of a single colour and the indices that join them. It keeps a reference to the
// draw context, so the context has to outlive it.
class MeshBuilder {
public:
    MeshBuilder(const UiDrawContext& ctx, Color color) : ctx_(ctx), color_(color) {}

    int Add(Vec2 local, Vec2 uv) {
        Vec2 p = UiToWindow(ctx_, local);
        // Rounding happens after the mapping to window pixels, and only for vertices added while
        // snapping is on. The uv stays as given.
        if (snap_) p = {std::round(p.x), std::round(p.y)};
        vertices_.push_back({p, color_, uv});
        return static_cast<int>(vertices_.size()) - 1;
    }
    // Nine-slice pieces meet on whole pixels: the software rasteriser leaves a hairline
    // between quads that share an edge at a fractional pixel.
    void SnapToPixels(bool snap) { snap_ = snap; }
    void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // A quad from its bottom-left and top-right corners in local space with matching uvs.
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
        // A border of zero, or corners shrunk until they meet, gives a nine-slice piece no width
        // or height; it is dropped here, so callers need not check.
        if (max.x - min.x <= 0 || max.y - min.y <= 0) return;
        // uvMin belongs to the bottom-left corner: u grows right, v grows downwards.
        int tl = Add({min.x, max.y}, {uvMin.x, uvMax.y});
        int tr = Add({max.x, max.y}, {uvMax.x, uvMax.y});
        int br = Add({max.x, min.y}, {uvMax.x, uvMin.y});
        int bl = Add({min.x, min.y}, {uvMin.x, uvMin.y});
        Triangle(tl, tr, br);
        Triangle(tl, br, bl);
    }
    // A null texture is passed on for a plain-colour image. The lists are not cleared, so a
    // builder serves one flush.
    void Flush(Renderer& r, const Texture* tex) {
        if (!indices_.empty()) r.DrawTriangles(tex, vertices_, indices_);
    }

private:
    const UiDrawContext& ctx_;
    Color color_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool snap_ = false;
};

// The texture coordinate of a point of `rect` when the whole sprite is stretched over it.
Vec2 UvAt(const Rect& rect, const SpriteUv& uv, Vec2 p) {
    float fx = rect.w > 0 ? (p.x - rect.x) / rect.w : 0;
    float fy = rect.h > 0 ? (p.y - rect.y) / rect.h : 0;
    // fy is measured from the bottom while v grows downwards: fy 0 gives v1 and fy 1 gives v0.
    return {uv.u0 + fx * (uv.u1 - uv.u0), uv.v1 - fy * (uv.v1 - uv.v0)};
}

// Draws `area` with the part of the sprite that falls on it when stretched over `whole`. A bar
// filled to half therefore shows half the picture, cropped and not squeezed.
void StretchedQuad(MeshBuilder& mb, const Rect& area, const Rect& whole, const SpriteUv& uv) {
    Vec2 min{area.x, area.y}, max{area.xMax(), area.yMax()};
    mb.Quad(min, max, UvAt(whole, uv, min), UvAt(whole, uv, max));
}

// A point of the square [-1, 1]² on its boundary in the direction `degrees`: the radial fill
// sweeps angles of the normalised rectangle, so one eighth of the fill reaches a corner exactly.
Vec2 SquareBoundary(float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger component pushes the circle point out to the square: 45 degrees gives
    // (1, 1), 0 degrees gives (1, 0). Sine and cosine are not both zero, so m is not zero.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// Builds a fan around the centre: the start point, each corner passed, then the end point. Angles
// grow counter-clockwise from the right. A clockwise quarter from the top sweeps 90 degrees and
// visits 90, 45 and 0: top middle, top-right corner, right middle.
void RadialFan(MeshBuilder& mb, const Rect& rect, const SpriteUv& uv, float amount, int origin, bool clockwise) {
    static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The double remainder brings a negative origin into 0 to 3 as well, so -1 reads as 3.
    float start = kOriginAngle[((origin % 4) + 4) % 4];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    Vec2 centre = rect.center();
    Vec2 half{rect.w / 2, rect.h / 2};
    auto local = [&](Vec2 sq) { return centre + Vec2::Scale(sq, half); };

    std::vector<float> angles{start};
    // The corners crossed on the way, so the fan follows the rectangle's outline.
    float travelled = 0;
    float cur = start;
    while (true) {
        // Corners lie at 45 plus multiples of 90. Ceil minus one, or floor plus one, gives a
        // corner strictly beyond cur even when cur is itself a corner; otherwise the step would be
        // zero and the loop would not advance.
        float next = clockwise ? 45.0f + 90.0f * (std::ceil((cur - 45.0f) / 90.0f) - 1.0f)
                               : 45.0f + 90.0f * (std::floor((cur - 45.0f) / 90.0f) + 1.0f);
        float step = std::fabs(next - cur);
        // With >= a corner that falls exactly at the end of the sweep is left to the push after
        // the loop, so it is not added twice.
        if (travelled + step >= sweep) break;
        travelled += step;
        cur = next;
        angles.push_back(cur);
    }
    angles.push_back(start + dir * sweep);

    int c = mb.Add(centre, UvAt(rect, uv, centre));
    int prev = -1;
    for (float a : angles) {
        Vec2 p = local(SquareBoundary(a));
        int v = mb.Add(p, UvAt(rect, uv, p));
        if (prev >= 0) {
            // The order is swapped by direction so that both fans wind the same way as the
            // triangles of Quad.
            if (clockwise) mb.Triangle(c, prev, v);
            else mb.Triangle(c, v, prev);
        }
        prev = v;
    }
}

}  // namespace

// A sprite of 200 pixels per unit gives 0.5. A density of zero or less falls back to one canvas
// unit a pixel.
float Image::CanvasUnitsPerPixel(const Sprite& sprite) {
    return sprite.pixelsPerUnit > 0 ? 100.0f / sprite.pixelsPerUnit : 1.0f;
}

// Writes sizeDelta, which equals the final size only while both anchors coincide; with stretched
// anchors it is added to the anchor span. A 64 by 32 sprite at 50 pixels per unit becomes 128 by
// 64.
void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    float k = CanvasUnitsPerPixel(*sprite);
    rt->sizeDelta = {sprite->rect.w * k, sprite->rect.h * k};
}

const Texture* Image::picture() const {
    // Written as a negated comparison so that a NaN alpha also counts as nothing to show.
    if (!sprite || !((color * tint).a > 0)) return nullptr;
    return sprite->texture.get();
}

void Image::Draw(Renderer& renderer, const UiDrawContext& ctx) {
    Color c = color * tint;
    c.a *= ctx.groupAlpha;
    if (c.a <= 0) return;
    Rect rect = ctx.local;
    if (rect.w <= 0 || rect.h <= 0) return;
    const Sprite* sp = sprite.get();
    const Texture* tex = sp ? sp->texture.get() : nullptr;
    if (!tex) sp = nullptr;  // a sprite without pixels draws as plain colour
    SpriteUv uv = UvOf(sp, tex);

    // Shrinks the rectangle to the sprite's proportions and shares the spare room by the pivot. A
    // square sprite in a 200 by 100 rectangle becomes 100 wide; pivot 0.5 moves it right by 50,
    // pivot 0 keeps it at the left edge. Sliced images are left out because they are meant to
    // stretch between fixed corners.
    if (preserveAspect && sp && sp->rect.w > 0 && sp->rect.h > 0 && type != ImageType::Sliced) {
        float aspect = sp->rect.w / sp->rect.h;
        Vec2 pivot = rectTransform() ? rectTransform()->pivot : Vec2{0.5f, 0.5f};
        if (rect.w / rect.h > aspect) {
            float w = rect.h * aspect;
            rect.x += (rect.w - w) * pivot.x;
            rect.w = w;
        } else {
            float h = rect.w / aspect;
            rect.y += (rect.h - h) * pivot.y;
            rect.h = h;
        }
    }

    MeshBuilder mb(ctx, c);
    switch (type) {
        case ImageType::Simple:
            StretchedQuad(mb, rect, rect, uv);
            break;
        case ImageType::Sliced: {
            if (!sp || !sp->hasBorder()) {
                StretchedQuad(mb, rect, rect, uv);
                break;
            }
            float k = CanvasUnitsPerPixel(*sp);
            float bl = sp->borderLeft * k, br = sp->borderRight * k;
            float bb = sp->borderBottom * k, bt = sp->borderTop * k;
            // A rectangle smaller than its corners shrinks the corners alike rather than overlapping them.
            if (bl + br > rect.w) {
                // Borders of 30 and 30 in a width of 40 scale by two thirds to 20 each, which
                // leaves no middle column.
                float s = rect.w / (bl + br);
                bl *= s;
                br *= s;
            }
            if (bb + bt > rect.h) {
                float s = rect.h / (bb + bt);
                bb *= s;
                bt *= s;
            }
            float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            mb.SnapToPixels(true);
            float xs[4] = {rect.x, rect.x + bl, rect.xMax() - br, rect.xMax()};
            float ys[4] = {rect.y, rect.y + bb, rect.yMax() - bt, rect.yMax()};
            // Texture borders are in sprite pixels and ignore the shrinking above, so a squeezed
            // corner still shows its whole picture.
            float us[4] = {uv.u0, uv.u0 + sp->borderLeft / tw, uv.u1 - sp->borderRight / tw, uv.u1};
            // Runs from v1 to v0 to match ys, which runs from bottom to top.
            float vs[4] = {uv.v1, uv.v1 - sp->borderBottom / th, uv.v0 + sp->borderTop / th, uv.v0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    mb.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
            break;
        }
        case ImageType::Filled: {
            float amount = mathf::Clamp01(fillAmount);
            // Leaves the mesh empty, and Flush then draws nothing.
            if (amount <= 0) break;
            Rect area = rect;
            switch (fillMethod) {
                case FillMethod::Horizontal:
                    area.w = rect.w * amount;
                    // The sprite is still mapped over the full rectangle, so filling from the
                    // right uncovers its right part first.
                    if (fillOrigin == 1) area.x = rect.xMax() - area.w;
                    StretchedQuad(mb, area, rect, uv);
                    break;
                case FillMethod::Vertical:
                    area.h = rect.h * amount;
                    if (fillOrigin == 1) area.y = rect.yMax() - area.h;
                    StretchedQuad(mb, area, rect, uv);
                    break;
                case FillMethod::Radial360:
                    // A full circle is just the rectangle, so one quad replaces the fan.
                    if (amount >= 1) StretchedQuad(mb, rect, rect, uv);
                    else RadialFan(mb, rect, uv, amount, fillOrigin, fillClockwise);
                    break;
            }
            break;
        }
    }
    mb.Flush(renderer, tex);
}

}  // namespace brindle
