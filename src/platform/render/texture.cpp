/*
 * Keeps a picture as RGBA bytes whose memory may arrive late and be given back. Access goes
 * through pixels() or MutablePixels(), which call Materialise while ready_ is false, so pixels_ is
 * not to be read directly before that. A write from outside the painter drops painter_, and from
 * then on ReleasePixels leaves the bytes alone. Writes and assignment move version_; painting
 * leaves it as it was.
 */
#include "platform/render/texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/image_files.h"

namespace brindle {

namespace {
// Ids are never reused, so a cache entry of a dead texture can never be mistaken for a new one.
std::atomic<uint64_t> g_nextTextureId{1};

// Called from the constructor's initialiser list with name_, so name_ has to stay declared before
// the sides in the class. A side of -5 becomes 0 and 10000 becomes 8192.
int CheckedSide(const std::string& name, int side) {
    if (side >= 0 && side <= Texture::kMaxSide) return side;
    Log::Error(Format("Texture '{0}': side {1} is outside 0..{2}; clamped", name, side, Texture::kMaxSide));
    return side < 0 ? 0 : Texture::kMaxSide;
}

// Width and height from a PNG header, so an oversized picture is refused before the decoder
// allocates memory for it; false when the bytes are not a PNG.
bool PngSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are signature (8), chunk length (4), chunk type (4), width (4) and height (4),
    // so the reads at 16 and 20 stay inside the buffer.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return false;
    auto be32 = [&](size_t i) {
        // Each byte is widened before its shift, since an int shifted by 24 could reach the sign
        // bit. Bytes 00 00 04 00 give 1024.
        return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | uint32_t(b[i + 3]);
    };
    w = be32(16);
    h = be32(20);
    return true;
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(CheckedSide(name_, width)),
      height_(CheckedSide(name_, height)),
      id_(g_nextTextureId++),
      token_(std::make_shared<const int>(0)) {}

// Reading other.pixels() paints the source first if needed. The painter is not carried over, so
// the copy owns finished bytes that ReleasePixels will not free.
Texture::Texture(const Texture& other)
    : smooth(other.smooth),
      name_(other.name_),
      width_(other.width_),
      height_(other.height_),
      id_(g_nextTextureId++),
      pixels_(other.pixels()),
      ready_(true),
      token_(std::make_shared<const int>(0)) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels();
    painter_ = nullptr;
    ready_ = true;
    smooth = other.smooth;
    ++version_;
    return *this;
}

void Texture::SetPainter(std::function<void(Texture&)> paint) {
    painter_ = std::move(paint);
    pixels_.clear();
    pixels_.shrink_to_fit();
    ready_ = false;
}

void Texture::Materialise() const {
    // Set first: whatever the painter reads of its own texture sees the pixels it has written.
    ready_ = true;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    if (!painter_) return;
    auto* self = const_cast<Texture*>(this);
    const uint32_t version = version_;
    // While this is set MutablePixels keeps painter_, which would otherwise be cleared in the
    // middle of its own call.
    painting_ = true;
    painter_(*self);
    painting_ = false;
    // Takes back the steps added by the painter's own writes: version 3 is 3 again after a
    // thousand SetPixel calls.
    self->version_ = version;
}

void Texture::ReleasePixels() const {
    if (!painter_ || !ready_) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    ready_ = false;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return FromBytes(&pixels()[(static_cast<size_t>(y) * width_ + x) * 4]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &MutablePixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // Fetched once, so a whole fill moves the version by one, not by one per pixel.
    auto& pixels = MutablePixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = px[0];
        pixels[i + 1] = px[1];
        pixels[i + 2] = px[2];
        pixels[i + 3] = px[3];
    }
}

TextureRef Texture::FromImageBytes(std::string name, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Log::Error(Format("Texture '{0}': no image bytes", name));
        return nullptr;
    }
    if (uint32_t w, h; PngSize(bytes, w, h) && (w > kMaxSide || h > kMaxSide)) {
        Log::Error(Format("Texture '{0}': image {1}x{2} is larger than {3}", name, w, h, kMaxSide));
        return nullptr;
    }
    std::string why;
    SDL_Surface* decoded = DecodeImage(bytes.data(), bytes.size(), why);
    if (!decoded) {
        Log::Error(Format("Texture '{0}': cannot decode image: {1}", name, why));
        return nullptr;
    }
    // Formats other than PNG skip the header check, so their size is tested here.
    if (decoded->w > kMaxSide || decoded->h > kMaxSide) {
        Log::Error(Format("Texture '{0}': image {1}x{2} is larger than {3}", name, decoded->w, decoded->h,
                          kMaxSide));
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error(Format("Texture '{0}': cannot convert image: {1}", name, SDL_GetError()));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(std::move(name), rgba->w, rgba->h);
    auto& px = tex->MutablePixels();
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be wider than its pixels, while px has no
    // gaps between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[y * row], src + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

}  // namespace brindle
