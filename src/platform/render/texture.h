// A picture in memory (RGBA, 8 bits a channel). Pictures are drawn procedurally by ArtBook
// or rendered from text; render back ends upload them on first use and again when `version` moves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

class Texture {
public:
    Texture(std::string name, int width, int height);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    // Pixels row by row from the top, each 0xAABBGGRR in memory order R, G, B, A.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { ++version_; return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Marks the pixels changed after writing through MutablePixels.
    void Touch() { ++version_; }
    bool smooth = true;  // bilinear filtering when scaled

private:
    std::string name_;
    int width_, height_;
    uint64_t id_;
    uint32_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace brindle
