// A picture in memory (RGBA, 8 bits a channel). Pictures are drawn procedurally by ArtBook
// or rendered from text; render back ends upload them on first use and again when `version` moves.
#pragma once

#include <cstdint>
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
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    // Outside the picture GetPixel reads transparent and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Marks the pixels changed after writing through MutablePixels.
    void Touch() { ++version_; }
    bool smooth = true;  // bilinear filtering when scaled

    // Expires when this texture is destroyed: lets caches keyed by id drop what belongs to dead
    // textures, whether the texture lives in a shared_ptr or not.
    std::weak_ptr<const void> lifeToken() const { return token_; }

    // 8-bit channel conversions shared by everything that writes pixels.
    static uint8_t ToByte(float channel);
    static Color FromBytes(const uint8_t* rgba);

private:
    std::string name_;
    int width_, height_;
    uint64_t id_;
    uint32_t version_ = 1;
    std::vector<uint8_t> pixels_;
    std::shared_ptr<const int> token_;
};

}  // namespace brindle
