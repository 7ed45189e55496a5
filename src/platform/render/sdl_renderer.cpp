#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <unordered_map>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/image_files.h"
#include "platform/render/texture.h"

namespace brindle {

namespace {
// Large enough that a frame of sprites goes out in a few calls, small enough to stay in cache.
constexpr size_t kMaxBatchVertices = 16384;

SDL_Color ToSdl(Color c) {
    return {Texture::ToByte(c.r), Texture::ToByte(c.g), Texture::ToByte(c.b), Texture::ToByte(c.a)};
}

// SDL's software renderer blits a quad split along its 0-2 diagonal as a rectangle, and that
// blit gets a mirrored picture wrong: it draws one texel's colour, or reads outside the texture
// when the picture runs past the left or right edge of the target. True when the texture runs
// against the quad's corners along x or along y, which is when the quad must be split along
// the other diagonal so that SDL draws it as two plain triangles. A picture mirrored both ways
// is the other way round: split along the other diagonal it is taken for a rectangle (and
// drawn wrong, or read outside its texture), along 0-2 it is drawn as two plain triangles.
bool MirroredQuad(const std::vector<Vertex>& v) {
    const Vec2 e1 = v[1].pos - v[0].pos, e3 = v[3].pos - v[0].pos;
    const Vec2 t1 = v[1].uv - v[0].uv, t3 = v[3].uv - v[0].uv;
    const float det = e1.x * e3.y - e1.y * e3.x;
    if (det == 0) return false;
    // The linear map from screen steps to texture steps, [t1 t3] * inverse([e1 e3]); only its
    // diagonal matters, as only axis-aligned quads are blitted as rectangles.
    const float dudx = (t1.x * e3.y - t3.x * e1.y) / det;
    const float dvdy = (t3.y * e1.x - t1.y * e3.x) / det;
    return (dudx < 0) != (dvdy < 0);
}

const std::vector<int> kQuadIndices{0, 1, 2, 0, 2, 3};
const std::vector<int> kOtherDiagonal{0, 1, 3, 1, 2, 3};
}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen target, owned
    SDL_Window* window = nullptr;    // borrowed

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        bool failed = false;  // logged once, not retried until the pixels change
        std::weak_ptr<const void> token;
    };
    std::unordered_map<uint64_t, Uploaded> cache;

    // Consecutive draws of the same texture go out as one SDL_RenderGeometry call.
    uint64_t batchTextureId = 0;
    SDL_Texture* batchTexture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool clipEmpty = false;
    bool geometryErrorLogged = false;
    bool software = false;

    void NoteKind() {
        SDL_RendererInfo info;
        software =
            renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    ~Impl() {
        for (auto& [id, u] : cache)
            if (u.texture) SDL_DestroyTexture(u.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void Flush() {
        if (!vertices.empty() && renderer) {
            if (SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size())) != 0 &&
                !geometryErrorLogged) {
                geometryErrorLogged = true;
                Log::Error(Format("SdlRenderer: drawing failed: {0}", SDL_GetError()));
            }
        }
        vertices.clear();
        indices.clear();
    }

    void DropDeadTextures() {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.token.expired()) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The uploaded copy of `tex`, refreshed when its pixels or filtering changed; null on failure.
    SDL_Texture* Upload(const Texture& tex) {
        Uploaded& u = cache[tex.id()];
        if (u.token.expired()) u.token = tex.lifeToken();
        if (u.version == tex.version() && u.width == tex.width() && u.height == tex.height()) {
            if (u.texture && u.smooth != tex.smooth) {
                SDL_SetTextureScaleMode(u.texture, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                u.smooth = tex.smooth;
            }
            return u.failed ? nullptr : u.texture;
        }
        // The batch may still reference the old pixels of this very texture.
        if (batchTextureId == tex.id()) Flush();
        u.version = tex.version();
        u.failed = false;
        if (tex.width() <= 0 || tex.height() <= 0) {
            if (u.texture) SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
            u.width = u.height = 0;
            u.failed = true;  // nothing to draw, nothing worth logging
            return nullptr;
        }
        if (u.texture && (u.width != tex.width() || u.height != tex.height())) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
        if (!u.texture) {
            u.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          tex.width(), tex.height());
            if (!u.texture) {
                u.failed = true;
                Log::Error(Format("SdlRenderer: cannot create texture '{0}' ({1}x{2}): {3}", tex.name(),
                                  tex.width(), tex.height(), SDL_GetError()));
                return nullptr;
            }
            SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
            u.width = tex.width();
            u.height = tex.height();
            u.smooth = !tex.smooth;  // forces the scale mode below
        }
        if (SDL_UpdateTexture(u.texture, nullptr, tex.pixels().data(), tex.width() * 4) != 0) {
            u.failed = true;
            Log::Error(Format("SdlRenderer: cannot upload texture '{0}': {1}", tex.name(), SDL_GetError()));
            return nullptr;
        }
        // A window keeps its own copy of the picture; one that can be painted again needs no
        // second copy in memory (an off-screen target is read back and keeps them).
        if (window) tex.ReleasePixels();
        if (u.smooth != tex.smooth) {
            SDL_SetTextureScaleMode(u.texture, tex.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            u.smooth = tex.smooth;
        }
        return u.texture;
    }

    void Size(int& w, int& h) const {
        w = h = 0;
        if (renderer && SDL_GetRendererOutputSize(renderer, &w, &h) == 0) return;
        if (surface) {
            w = surface->w;
            h = surface->h;
        }
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Error("SdlRenderer: no window to draw into");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!impl->renderer) {
        Log::Warning(Format("SdlRenderer: no accelerated renderer ({0}); using software", SDL_GetError()));
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Log::Error(Format("SdlRenderer: cannot create a renderer for the window: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->NoteKind();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
        Log::Error(Format("SdlRenderer: off-screen size {0}x{1} is outside 1..{2}", width, height,
                          Texture::kMaxSide));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        Log::Error(
            Format("SdlRenderer: cannot create a {0}x{1} surface: {2}", width, height, SDL_GetError()));
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::Error(Format("SdlRenderer: cannot create a software renderer: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->NoteKind();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::Begin(int width, int height, Color clear) {
    Impl& m = *impl_;
    m.Flush();
    m.DropDeadTextures();
    m.clipEmpty = false;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m.renderer);
}

void SdlRenderer::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    Impl& m = *impl_;
    if (m.clipEmpty || vertices.empty()) return;
    if (!IsValidGeometry(vertices, indices)) {
        if (!m.geometryErrorLogged) {
            m.geometryErrorLogged = true;
            Log::Error("SdlRenderer: invalid triangles (bad index, count or coordinate) were not drawn");
        }
        return;
    }
    const uint64_t id = texture ? texture->id() : 0;
    if (id != m.batchTextureId || m.vertices.size() + vertices.size() > kMaxBatchVertices) m.Flush();
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = m.Upload(*texture);
        if (!sdlTexture) return;
    }
    m.batchTextureId = id;
    m.batchTexture = sdlTexture;

    const int base = static_cast<int>(m.vertices.size());
    for (const Vertex& v : vertices)
        m.vertices.push_back({{v.pos.x, v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    const std::vector<int>& order =
        m.software && sdlTexture && vertices.size() == 4 && indices == kQuadIndices && MirroredQuad(vertices)
            ? kOtherDiagonal
            : indices;
    if (order.empty()) {
        for (size_t i = 0; i < vertices.size(); ++i) m.indices.push_back(base + static_cast<int>(i));
    } else {
        for (int i : order) m.indices.push_back(base + i);
    }
}

void SdlRenderer::SetClip(std::optional<ClipRect> clip) {
    Impl& m = *impl_;
    m.Flush();
    if (!clip) {
        m.clipEmpty = false;
        SDL_RenderSetClipRect(m.renderer, nullptr);
        return;
    }
    // SDL reads an empty rectangle as "no clip"; an empty clip must hide everything instead.
    m.clipEmpty = clip->w <= 0 || clip->h <= 0;
    if (m.clipEmpty) return;
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(m.renderer, &r);
}

void SdlRenderer::End() {
    Impl& m = *impl_;
    m.Flush();
    if (m.window)
        SDL_RenderPresent(m.renderer);
    else
        SDL_RenderFlush(m.renderer);
}

bool SdlRenderer::NeedsPixels(const Texture& tex) const {
    auto it = impl_->cache.find(tex.id());
    if (it == impl_->cache.end()) return true;
    const Impl::Uploaded& u = it->second;
    return u.version != tex.version() || u.width != tex.width() || u.height != tex.height();
}

void SdlRenderer::Prepare(const Texture& tex) {
    impl_->Upload(tex);
}

int SdlRenderer::width() const {
    int w, h;
    impl_->Size(w, h);
    return w;
}

int SdlRenderer::height() const {
    int w, h;
    impl_->Size(w, h);
    return h;
}

std::vector<uint8_t> SdlRenderer::ReadPixels() {
    Impl& m = *impl_;
    m.Flush();
    int w, h;
    m.Size(w, h);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
        Log::Error(Format("SdlRenderer: cannot read pixels: {0}", SDL_GetError()));
        return {};
    }
    return out;
}

Color SdlRenderer::ReadPixel(int x, int y) {
    int w = width(), h = height();
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    std::vector<uint8_t> px = ReadPixels();
    if (px.empty()) return Color::Clear();
    return Texture::FromBytes(&px[(static_cast<size_t>(y) * w + x) * 4]);
}

bool SdlRenderer::SavePng(const std::string& path) {
    int w = width(), h = height();
    std::vector<uint8_t> px = ReadPixels();
    if (px.empty()) {
        Log::Error(Format("SdlRenderer: nothing to save to '{0}'", path));
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(Format("SdlRenderer: cannot wrap pixels for '{0}': {1}", path, SDL_GetError()));
        return false;
    }
    std::string why;
    const bool ok = brindle::SavePng(s, path, why);
    if (!ok) Log::Error(Format("SdlRenderer: cannot write '{0}': {1}", path, why));
    SDL_FreeSurface(s);
    return ok;
}

size_t SdlRenderer::cachedTextureCount() const {
    size_t n = 0;
    for (auto& [id, u] : impl_->cache) n += u.texture ? 1 : 0;
    return n;
}

}  // namespace brindle
