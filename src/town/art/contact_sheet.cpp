// TownArt::RenderContactSheet: every picture fitted into a grid cell with its name under it,
// written as one PNG for people to review the art at a glance.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "platform/render/image_files.h"
#include "platform/render/texture.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "town/art/town_art.h"

namespace town::art {

using brindle::Format;
using brindle::LayoutText;
using brindle::Log;
using brindle::RichTextRun;
using brindle::SpriteRef;
using brindle::StartsWith;
using brindle::TextLayoutResult;
using brindle::TextLayoutSettings;

namespace {

// Height of the strip kept under each cell for the name, in pixels.
constexpr int kLabelHeight = 16;
constexpr int kGap = 6;

struct Canvas {
    int w, h;
    // Three floats per pixel, row by row. It must be resized to w * h * 3 before the first Blend.
    std::vector<float> rgb;  // opaque sheet, linear blend in sRGB space is fine for a preview

    void Blend(int x, int y, float r, float g, float b, float a) {
        // Pixels off the sheet are dropped here, so the drawing functions need no clipping of
        // their own.
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        float* d = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        d[0] = d[0] * (1 - a) + r * a;
        d[1] = d[1] * (1 - a) + g * a;
        d[2] = d[2] * (1 - a) + b * a;
    }
};

// Area-averaged scaling of `tex` into the box at (x, y) of size `cell`, keeping its aspect.
void DrawFitted(Canvas& c, const Texture& tex, const Rect& part, int x, int y, int cell) {
    // The scale is capped at 1, so small pictures keep their size. A 200 by 100 picture in a cell
    // of 100 is halved to 100 by 50.
    const float scale = std::min(1.0f, std::min(cell / part.w, cell / part.h));
    const int dw = std::max(1, static_cast<int>(part.w * scale)),
              dh = std::max(1, static_cast<int>(part.h * scale));
    // Centred across but resting on the bottom of the cell, so pictures of different heights share
    // a ground line.
    const int ox = x + (cell - dw) / 2, oy = y + (cell - dh);
    const auto& px = tex.pixels();
    for (int dy = 0; dy < dh; ++dy) {
        // The block of source rows behind one target row: at scale 0.5, row 3 reads source rows 6
        // and 7. The max keeps at least one row when rounding would leave none.
        const int sy0 = static_cast<int>(part.y + dy / scale),
                  sy1 = std::max(sy0 + 1, static_cast<int>(part.y + (dy + 1) / scale));
        for (int dx = 0; dx < dw; ++dx) {
            const int sx0 = static_cast<int>(part.x + dx / scale),
                      sx1 = std::max(sx0 + 1, static_cast<int>(part.x + (dx + 1) / scale));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < std::min(sy1, tex.height()); ++sy)
                for (int sx = sx0; sx < std::min(sx1, tex.width()); ++sx) {
                    const uint8_t* p = &px[(static_cast<size_t>(sy) * tex.width() + sx) * 4];
                    const float pa = p[3] / 255.0f;
                    // Colours are weighted by alpha so that the hidden colour of clear pixels does
                    // not tint the edges.
                    r += p[0] / 255.0f * pa, g += p[1] / 255.0f * pa, b += p[2] / 255.0f * pa, a += pa;
                    ++n;
                }
            // `n` is 0 when the block lies beyond the texture, and `a` is 0 when it is fully
            // clear; either would divide by zero below.
            if (n == 0 || a <= 0) continue;
            // Dividing by `a` undoes the weighting, while a / n is the average cover. One opaque
            // red pixel among three clear ones gives full red at alpha 0.25.
            c.Blend(ox + dx, oy + dy, r / a, g / a, b / a, a / n);
        }
    }
}

void DrawLabel(Canvas& c, const std::string& text, int x, int y, int width) {
    std::vector<RichTextRun> runs(1);
    runs[0].text = text;
    TextLayoutSettings settings;
    settings.font = "dejavu";
    TextLayoutResult layout;
    // The largest size that fits the cell.
    for (float size = 12; size >= 7; size -= 1) {
        settings.fontSize = size;
        layout = LayoutText(runs, settings);
        // Also stops when layout fails. A name still too wide at size 7 is kept at that size and
        // runs over evenly on both sides.
        if (!layout.ok || layout.width <= width) break;
    }
    if (!layout.ok || layout.width <= 0 || layout.height <= 0) return;
    std::vector<uint8_t> rgba;
    if (!RasterizeText(layout, runs, Color::Rgb(0x3b2a1d), layout.width, layout.height, rgba)) return;
    const int ox = x + (width - layout.width) / 2;
    for (int ly = 0; ly < layout.height; ++ly)
        for (int lx = 0; lx < layout.width; ++lx) {
            const uint8_t* p = &rgba[(static_cast<size_t>(ly) * layout.width + lx) * 4];
            c.Blend(ox + lx, y + ly, p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        }
}

}  // namespace

// Returns false, after logging why, when no name matches, the sheet is too large, or the image
// cannot be wrapped or saved.
bool TownArt::RenderContactSheet(const std::string& path, const ContactSheetOptions& options) {
    std::vector<std::string> names;
    for (const std::string& n : Names())
        if (StartsWith(n, options.prefix)) names.push_back(n);
    if (names.empty()) {
        Log::Error(Format("TownArt: no pictures start with '{0}' for the contact sheet", options.prefix));
        return false;
    }
    const int cell = std::clamp(options.cell, 16, 1024);
    // Never more columns than pictures, so a short list does not leave empty columns.
    const int columns = std::clamp(options.columns, 1, static_cast<int>(names.size()));
    // Rounds up: 10 pictures in 4 columns need 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int pitchX = cell + kGap, pitchY = cell + kLabelHeight + kGap;
    // The extra gap closes the right and bottom edges. With cells of 128 and 4 columns, the width
    // is 4 * 134 + 6 = 542.
    Canvas c{columns * pitchX + kGap, rows * pitchY + kGap, {}};
    // Checked before the buffer is allocated, and multiplied in 64 bits so the product cannot
    // overflow. At 12 bytes per pixel, the limit already means about 805 MB.
    if (static_cast<int64_t>(c.w) * c.h > 8192ll * 8192ll) {
        Log::Error(
            Format("TownArt: a contact sheet of {0} x {1} pixels is too large; use smaller cells", c.w, c.h));
        return false;
    }
    c.rgb.resize(static_cast<size_t>(c.w) * c.h * 3);
    // A soft checker shows what is transparent.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float v = ((x / 12 + y / 12) & 1) ? 0.9f : 0.84f;
            float* d = &c.rgb[(static_cast<size_t>(y) * c.w + x) * 3];
            d[0] = v, d[1] = v * 0.98f, d[2] = v * 0.95f;
        }
    // Registering again would drop every picture already painted, so only when one is missing.
    if (!std::all_of(names.begin(), names.end(), [](const std::string& n) { return ArtBook::Has(n); }))
        RegisterAll();
    for (size_t i = 0; i < names.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = kGap + col * pitchX, y = kGap + row * pitchY;
        SpriteRef s = ArtBook::Get(names[i]);
        // A picture that cannot be fetched leaves its cell as bare checker, still with its name.
        if (s && s->texture) DrawFitted(c, *s->texture, s->rect, x, y, cell);
        // The label may use half the gap on either side, which gives long names a little more
        // room.
        DrawLabel(c, names[i], x - kGap / 2, y + cell + 1, cell + kGap);
    }

    std::vector<uint8_t> out(static_cast<size_t>(c.w) * c.h * 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = Texture::ToByte(c.rgb[i]);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; it shows up when the file cannot be written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // SDL does not copy these pixels, so `out` has to live until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), c.w, c.h, 24, c.w * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Error(Format("TownArt: cannot wrap the contact sheet: {0}", SDL_GetError()));
        return false;
    }
    std::string why;
    const bool ok = brindle::SavePng(surface, path, why);
    if (!ok) Log::Error(Format("TownArt: cannot write the contact sheet '{0}': {1}", path, why));
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace town::art
