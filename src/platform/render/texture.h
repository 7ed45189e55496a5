// A picture in memory (RGBA, 8 bits a channel). Pictures are drawn procedurally by ArtBook
// or rendered from text; render back ends upload them on first use and again when `version` moves.
// A picture with a painter gets its pixels only when something first reads or writes them, and
// may give them back (ReleasePixels) to be painted again when next needed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

class Texture {
public:
    // Larger sides are clamped (with an error logged) so that a bad size cannot exhaust memory.
    static constexpr int kMaxSide = 8192;

    Texture(std::string name, int width, int height);
    // A copy is a new picture: same pixels, its own id, so back-end caches never confuse the two.
    Texture(const Texture& other);
    // Takes the other's pixels and size; keeps this texture's id and moves its version on.
    Texture& operator=(const Texture& other);

    // Decodes PNG, JPEG, BMP... bytes; null (and an error logged) when they are not a picture
    // or when the picture is larger than kMaxSide.
    static TextureRef FromImageBytes(std::string name, const std::vector<uint8_t>& bytes);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    // Pixels row by row from the top, each 0xAABBGGRR in memory order R, G, B, A.
    const std::vector<uint8_t>& pixels() const {
        if (!ready_) Materialise();
        return pixels_;
    }
    std::vector<uint8_t>& MutablePixels() {
        if (!ready_) Materialise();
        if (!painting_) painter_ = nullptr;  // changed by hand: a repaint would lose the change
        ++version_;
        return pixels_;
    }
    // Outside the picture GetPixel reads transparent and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Marks the pixels changed after writing through MutablePixels.
    void Touch() { ++version_; }

    // `paint` fills the pixels the first time they are needed (they start transparent), and
    // again after ReleasePixels. It must give the same picture every time. The version does not
    // move for it: the picture is the same one whenever it is painted.
    void SetPainter(std::function<void(Texture&)> paint);
    // Whether the pixels are in memory now.
    bool hasPixels() const { return ready_; }
    // Gives the pixels' memory back when the painter can paint them again (a copy already in
    // the renderer needs no CPU copy); does nothing for pictures without one.
    void ReleasePixels() const;
    bool smooth = true;  // bilinear filtering when scaled

    // Expires when this texture is destroyed: lets caches keyed by id drop what belongs to dead
    // textures, whether the texture lives in a shared_ptr or not.
    std::weak_ptr<const void> lifeToken() const { return token_; }

    // 8-bit channel conversions shared by everything that writes pixels; inline, as painters
    // call them for every pixel they touch.
    static uint8_t ToByte(float channel) {
        // NaN fails both comparisons and lands on 0.
        if (!(channel > 0)) return 0;
        if (channel >= 1) return 255;
        return static_cast<uint8_t>(channel * 255.0f + 0.5f);
    }
    static Color FromBytes(const uint8_t* p) {
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

private:
    void Materialise() const;

    std::string name_;
    int width_, height_;
    uint64_t id_;
    uint32_t version_ = 1;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<void(Texture&)> painter_;
    mutable bool ready_ = false;     // pixels_ holds the picture
    mutable bool painting_ = false;  // the painter is writing

    std::shared_ptr<const int> token_;
};

}  // namespace brindle
