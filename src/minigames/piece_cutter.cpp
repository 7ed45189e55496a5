/*
 * Cuts a building's picture into jigsaw-like pieces and makes, for each, a piece picture, a slot
 * picture and a collider outline. Cut marks the solid pixels, picks a row layout from the seed and
 * lets Assign give each visible pixel a cell number, trying again until Balanced accepts the
 * shares or the layouts run out. It then crops every cell into its sprites. Inside, positions are
 * pixels with y growing downwards; toUnits turns them into world units with y growing upwards. All
 * randomness comes from the seed passed in, which makes a cut repeatable.
 */
#include "minigames/piece_cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/render/texture.h"
#include "town/art/art_random.h"

using brindle::Bounds;
using brindle::Vec2;
using town::art::ArtRandom;

namespace {

// A pixel at least half opaque belongs to the building; fainter ones (soft shadows, the rim
// of anti-aliased edges) ride along with the piece they fall in but shape neither its slot
// nor its collider.
constexpr uint8_t kSolidAlpha = 128;
// Pixels below this alpha get no cell and vanish from the pieces; from 4 to 127 they are copied
// into a piece without counting as building.
constexpr uint8_t kFaintAlpha = 4;

// Pieces per row, top row first: a row of one piece keeps a roof or a tower top whole.
const std::vector<std::vector<int>>& Arrangements(int pieces) {
    static const std::array<std::vector<std::vector<int>>, 5> table = {{
        {{2, 2}, {1, 3}},
        {{2, 3}, {3, 2}, {1, 2, 2}},
        {{3, 3}, {2, 2, 2}, {1, 2, 3}},
        {{3, 4}, {2, 3, 2}, {1, 3, 3}},
        {{4, 4}, {2, 3, 3}, {3, 3, 2}, {2, 2, 2, 2}},
    }};
    // Needs `pieces` already clamped, as Cut does, since the index is not checked.
    return table[static_cast<size_t>(pieces - PieceCutter::kMinPieces)];
}

// The shape of one cut line: its offset from a straight cut, -1..1, along it (t 0..1).
struct Wave {
    // kKinds must stay last: it is the count Random draws from. Wavy is handled by the default
    // branch of At.
    enum Kind { Knob, Knobs, Zigzag, Step, Wavy, kKinds } kind = Knob;
    float centre = 0.5f, sign = 1, phase = 0;
    int teeth = 2;

    static Wave Random(ArtRandom& rng) {
        Wave w;
        w.kind = static_cast<Kind>(rng.Index(kKinds));
        w.centre = rng.Range(0.35f, 0.65f);
        w.sign = rng.Chance(0.5f) ? 1.0f : -1.0f;
        w.phase = rng.Range(0, 1);
        w.teeth = 2 + rng.Index(2);
        return w;
    }
    float At(float t) const {
        auto bump = [](float d, float width) { return std::exp(-(d / width) * (d / width)); };
        switch (kind) {
            case Knob:
                // The bump is full at the centre and down to about 0.37 at a distance of 0.1, so
                // the rest of the line stays nearly straight.
                return sign * bump(t - centre, 0.1f);
            case Knobs:
                return sign * (bump(t - 0.3f, 0.08f) - bump(t - 0.7f, 0.08f));
            case Zigzag: {
                const float u = t * static_cast<float>(teeth) + phase;
                // A triangle wave: a fractional part of 0 gives -0.75 and 0.5 gives 0.75.
                return 0.75f * (1 - 4 * std::abs(u - std::floor(u) - 0.5f));
            }
            case Step:
                return sign * 0.8f * std::tanh((t - centre) / 0.07f);
            default:
                return 0.8f * std::sin(2 * brindle::kPi * (t * 1.25f + phase));
        }
    }
};

// A cut across the picture: `base` plus `amplitude` times its wave, along the other axis from
// `from` to `to` (pixels).
struct CutLine {
    float base = 0, amplitude = 0, from = 0, to = 1;
    Wave wave;
    float At(float s) const {
        // Pixels beyond the ends take the end value, and the divisor of at least 1 covers a range
        // of no length.
        const float t = std::clamp((s - from) / std::max(1.0f, to - from), 0.0f, 1.0f);
        return base + amplitude * wave.At(t);
    }
};

// Where the running total of `mass` first reaches each of `parts` equal shares, between
// `lo` and `hi` (pixel indices, `hi` exclusive): the parts + 1 boundaries.
std::vector<float> Quantiles(const std::vector<int>& mass, int lo, int hi, int parts) {
    // For masses 1, 1, 1, 1 in two parts the total is 4; the run reaches half of it after the
    // second entry, so the boundaries are 0, 2 and 4.
    std::vector<float> bounds{static_cast<float>(lo)};
    long total = 0;
    for (int i = lo; i < hi; ++i) total += mass[static_cast<size_t>(i)];
    long run = 0;
    int k = 1;
    for (int i = lo; i < hi && k < parts; ++i) {
        run += mass[static_cast<size_t>(i)];
        // Multiplied out in whole numbers to avoid rounding. A single heavy entry can pass several
        // shares at once and then gives equal boundaries, which is why this is a loop.
        while (k < parts && run * parts >= total * k) {
            bounds.push_back(static_cast<float>(i + 1));
            ++k;
        }
    }
    while (static_cast<int>(bounds.size()) < parts) bounds.push_back(static_cast<float>(hi));
    bounds.push_back(static_cast<float>(hi));
    return bounds;
}

// The cut lines between neighbouring boundaries, each free to swing over `swing` of the
// narrower of the two parts it separates, so lines never cross.
std::vector<CutLine> Lines(const std::vector<float>& bounds, float from, float to, float swing,
                           ArtRandom& rng) {
    std::vector<CutLine> lines;
    for (size_t k = 1; k + 1 < bounds.size(); ++k) {
        CutLine c;
        c.base = bounds[k];
        // Boundaries 0, 100 and 160 with a swing of 0.32 let the line move 0.32 * 60 = 19.2 pixels
        // either way. The swing must stay below 0.5, because two neighbouring lines may both lean
        // into the part between them.
        c.amplitude = swing * std::min(bounds[k] - bounds[k - 1], bounds[k + 1] - bounds[k]);
        c.from = from;
        c.to = to;
        c.wave = Wave::Random(rng);
        lines.push_back(c);
    }
    return lines;
}

// A view of the sprite's rectangle inside its texture: it does not own the pixels, counts `stride`
// in pixels of four bytes, and leaves range checks to the caller.
struct Picture {
    const uint8_t* pixels = nullptr;
    int stride = 0, x0 = 0, y0 = 0, w = 0, h = 0;
    const uint8_t* At(int x, int y) const {
        return pixels +
               (static_cast<size_t>(y0 + y) * static_cast<size_t>(stride) + static_cast<size_t>(x0 + x)) * 4;
    }
    uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
};

struct Assignment {
    std::vector<int8_t> cell;  // per pixel; -1 for transparent pixels
    int cells = 0;
    std::vector<int> solid;  // solid pixels per cell
};

// Every visible pixel goes to exactly one cell: its row by the horizontal cut lines, then its
// column by the vertical lines of that row.
Assignment Assign(const Picture& pic, const std::vector<uint8_t>& solid, const std::vector<int>& rows,
                  int sx0, int sx1, int sy0, int sy1, float swing, ArtRandom rng) {
    const int r = static_cast<int>(rows.size());
    std::vector<int> rowMass(static_cast<size_t>(pic.h), 0);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            rowMass[static_cast<size_t>(y)] += solid[static_cast<size_t>(y * pic.w + x)];
    // Rows get equal shares of the solid pixels whatever their piece count. In the layout {1, 3}
    // the top piece takes about half of the building and the three below about a sixth each.
    const std::vector<float> rowBounds = Quantiles(rowMass, sy0, sy1 + 1, r);
    const std::vector<CutLine> across =
        Lines(rowBounds, static_cast<float>(sx0), static_cast<float>(sx1 + 1), swing, rng);

    Assignment a;
    a.cell.assign(static_cast<size_t>(pic.w * pic.h), -1);
    std::vector<int8_t> rowOf(a.cell.size(), -1);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            if (pic.Alpha(x, y) < kFaintAlpha) continue;
            int row = 0;
            // Counts the lines above the pixel's centre. With straight cuts at 40 and 80, y = 50
            // lies below one of them and lands in row 1.
            for (const CutLine& c : across) row += (y + 0.5f) > c.At(x + 0.5f) ? 1 : 0;
            rowOf[static_cast<size_t>(y * pic.w + x)] = static_cast<int8_t>(row);
        }

    int first = 0;
    for (int i = 0; i < r; ++i) {
        // Columns are balanced over the solid pixels of this row alone, so a narrow tower is cut
        // over its own width and not the building's.
        std::vector<int> colMass(static_cast<size_t>(pic.w), 0);
        int lo = pic.w, hi = -1;
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                const size_t k = static_cast<size_t>(y * pic.w + x);
                if (rowOf[k] != i || !solid[k]) continue;
                ++colMass[static_cast<size_t>(x)];
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        // A row without solid pixels falls back to the building's full width, so that Quantiles
        // gets a valid range.
        if (hi < lo) lo = sx0, hi = sx1;
        const std::vector<float> colBounds = Quantiles(colMass, lo, hi + 1, rows[static_cast<size_t>(i)]);
        const std::vector<CutLine> down = Lines(colBounds, rowBounds[static_cast<size_t>(i)],
                                                rowBounds[static_cast<size_t>(i) + 1], swing, rng);
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                const size_t k = static_cast<size_t>(y * pic.w + x);
                if (rowOf[k] != i) continue;
                int col = 0;
                for (const CutLine& c : down) col += (x + 0.5f) > c.At(y + 0.5f) ? 1 : 0;
                // Numbers run on from row to row: in {1, 3} the top row is cell 0 and the next
                // holds 1 to 3.
                a.cell[k] = static_cast<int8_t>(first + col);
            }
        first += rows[static_cast<size_t>(i)];
    }
    a.cells = first;
    a.solid.assign(static_cast<size_t>(a.cells), 0);
    for (size_t k = 0; k < a.cell.size(); ++k)
        if (a.cell[k] >= 0 && solid[k]) ++a.solid[static_cast<size_t>(a.cell[k])];
    return a;
}

// A fair share is `total` divided by the cells; one cell below kMinShare of that rejects the whole
// cut.
bool Balanced(const Assignment& a, int total) {
    for (int s : a.solid)
        if (static_cast<float>(s) <
            PieceCutter::kMinShare * static_cast<float>(total) / static_cast<float>(a.cells))
            return false;
    return true;
}

uint8_t Mix(uint8_t a, float b, float t) {
    return brindle::Texture::ToByte((a / 255.0f) * (1 - t) + b * t);
}

std::shared_ptr<brindle::Sprite> MakeSprite(const std::string& name, int w, int h, Vec2 pivotPx, int bx0,
                                            int by0, float ppu, const std::vector<uint8_t>& rgba) {
    auto tex = std::make_shared<brindle::Texture>(name, w, h);
    tex->MutablePixels() = rgba;
    auto sprite = std::make_shared<brindle::Sprite>();
    sprite->name = name;
    sprite->texture = tex;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Turns a pivot in picture pixels into a fraction of the crop, with y flipped. A pivot at x 30
    // in a crop that starts at 10 and is 40 wide gives 0.5.
    sprite->pivot = {(pivotPx.x - static_cast<float>(bx0)) / static_cast<float>(w),
                     1 - (pivotPx.y - static_cast<float>(by0)) / static_cast<float>(h)};
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

}  // namespace

PictureCut PieceCutter::Cut(const brindle::Sprite& sprite, int pieces, uint64_t seed) {
    PictureCut out;
    const brindle::Texture* tex = sprite.texture.get();
    // Without a texture, or further down without a solid pixel, the result has no pieces, so
    // callers must expect an empty cut.
    if (!tex) return out;
    Picture pic;
    pic.pixels = tex->pixels().data();
    pic.stride = tex->width();
    // The rectangle is rounded and clamped to the texture so that Picture::At stays inside it.
    pic.x0 = std::clamp(static_cast<int>(std::lround(sprite.rect.x)), 0, tex->width());
    pic.y0 = std::clamp(static_cast<int>(std::lround(sprite.rect.y)), 0, tex->height());
    pic.w = std::clamp(static_cast<int>(std::lround(sprite.rect.w)), 0, tex->width() - pic.x0);
    pic.h = std::clamp(static_cast<int>(std::lround(sprite.rect.h)), 0, tex->height() - pic.y0);
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;

    std::vector<uint8_t> solid(static_cast<size_t>(pic.w * pic.h), 0);
    int sx0 = pic.w, sx1 = -1, sy0 = pic.h, sy1 = -1, total = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.Alpha(x, y) >= kSolidAlpha) {
                solid[static_cast<size_t>(y * pic.w + x)] = 1;
                ++total;
                sx0 = std::min(sx0, x), sx1 = std::max(sx1, x), sy0 = std::min(sy0, y),
                sy1 = std::max(sy1, y);
            }
    if (total == 0) return out;

    pieces = std::clamp(pieces, kMinPieces, kMaxPieces);
    ArtRandom rng(seed);
    const auto& arrangements = Arrangements(pieces);
    const size_t chosen = static_cast<size_t>(rng.Index(static_cast<int>(arrangements.size())));
    // Drawn once, so each try at a layout repeats the same wave shapes and differs in swing alone.
    const uint64_t lineSeed = rng.Next();
    // Calmer lines first, then the other row layouts: the first cut whose pieces all carry a
    // fair share of the building wins; failing all, the straightest cut of the chosen layout.
    Assignment a;
    bool found = false;
    for (size_t k = 0; k < arrangements.size() && !found; ++k) {
        const auto& rows = arrangements[(chosen + k) % arrangements.size()];
        for (float swing : {0.32f, 0.16f, 0.0f}) {
            a = Assign(pic, solid, rows, sx0, sx1, sy0, sy1, swing, ArtRandom(lineSeed));
            if ((found = Balanced(a, total))) break;
        }
    }
    if (!found) {
        // Cut again because `a` holds the last try, which may be of another layout.
        a = Assign(pic, solid, arrangements[chosen], sx0, sx1, sy0, sy1, 0.0f, ArtRandom(lineSeed));
        brindle::Log::Warning(brindle::Format(
            "build puzzle: '{0}' has a piece with little of the building in it", sprite.name));
    }

    const Vec2 picturePivot{sprite.pivot.x * static_cast<float>(pic.w),
                            (1 - sprite.pivot.y) * static_cast<float>(pic.h)};
    auto toUnits = [&](Vec2 px, Vec2 origin) {
        // With 100 pixels per unit, pixel (60, 20) seen from origin (50, 50) becomes (0.1, 0.3).
        return Vec2{(px.x - origin.x) / ppu, (origin.y - px.y) / ppu};
    };
    out.solidPixels = total;
    // Pixel indices name the left or top edge, so the far sides need + 1 to include the last
    // pixel.
    out.solid.Encapsulate(toUnits({static_cast<float>(sx0), static_cast<float>(sy1 + 1)}, picturePivot));
    out.solid.Encapsulate(toUnits({static_cast<float>(sx1 + 1), static_cast<float>(sy0)}, picturePivot));

    auto cellAt = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= pic.w || y >= pic.h) return -1;
        return a.cell[static_cast<size_t>(y * pic.w + x)];
    };
    auto solidAt = [&](int x, int y) -> bool {
        return x >= 0 && y >= 0 && x < pic.w && y < pic.h && solid[static_cast<size_t>(y * pic.w + x)];
    };
    // Chebyshev distance (1..most, most + 1 for farther) from a pixel to the nearest one that
    // `other` picks.
    auto distanceTo = [&](int x, int y, int most, auto&& other) {
        // Searches square rings from the inside out, so the first hit is the nearest. The cost
        // rises quickly with `most`, and this runs for every solid pixel.
        for (int d = 1; d <= most; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx)
                    if ((std::abs(dx) == d || std::abs(dy) == d) && other(x + dx, y + dy)) return d;
        return most + 1;
    };

    for (int c = 0; c < a.cells; ++c) {
        int bx0 = pic.w, bx1 = -1, by0 = pic.h, by1 = -1;  // every pixel of the piece
        int qx0 = pic.w, qx1 = -1, qy0 = pic.h, qy1 = -1;  // its solid pixels
        // The full box sets the size of the crop, the solid one the pivot, size and hull. An
        // untouched span keeps its end before its start, which marks a row without solid pixels.
        std::vector<std::pair<int, int>> rowSpan(static_cast<size_t>(pic.h), {pic.w, -1});
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x) {
                if (cellAt(x, y) != c) continue;
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y),
                by1 = std::max(by1, y);
                if (!solidAt(x, y)) continue;
                qx0 = std::min(qx0, x), qx1 = std::max(qx1, x), qy0 = std::min(qy0, y),
                qy1 = std::max(qy1, y);
                auto& span = rowSpan[static_cast<size_t>(y)];
                span.first = std::min(span.first, x);
                span.second = std::max(span.second, x);
            }
        if (qx1 < qx0) {
            // Only the straight fallback can leave a cell without solid pixels; it still gets a
            // piece, centred on what it has, so every slot keeps its piece.
            qx0 = bx0, qx1 = bx1, qy0 = by0, qy1 = by1;
        }
        const int w = bx1 - bx0 + 1, h = by1 - by0 + 1;
        // Solid pixels 10 to 19 span the edges 10 to 20, which puts the pivot at 15.
        const Vec2 pivotPx{(static_cast<float>(qx0) + static_cast<float>(qx1 + 1)) / 2,
                           (static_cast<float>(qy0) + static_cast<float>(qy1 + 1)) / 2};
        std::vector<uint8_t> piece(static_cast<size_t>(w * h) * 4, 0), slot(piece.size(), 0);
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                if (cellAt(x, y) != c) continue;
                const uint8_t* src = pic.At(x, y);
                uint8_t* dst = &piece[(static_cast<size_t>((y - by0) * w + (x - bx0))) * 4];
                std::copy(src, src + 4, dst);
                if (!solidAt(x, y)) continue;
                // Cut edges catch the light, so a loose piece reads as a piece and placed ones
                // show their seams until the finished building covers them.
                const int cutDistance = distanceTo(
                    x, y, 2, [&](int px, int py) { return solidAt(px, py) && cellAt(px, py) != c; });
                // Measured to another piece's solid pixels only, so the building's outer edge gets
                // no highlight.
                const float light = cutDistance == 1 ? 0.55f : cutDistance == 2 ? 0.25f : 0.0f;
                for (int k = 0; k < 3; ++k) dst[k] = Mix(dst[k], 1.0f, light);
                // The slot: the building's shape in shade, ringed in light.
                uint8_t* s = &slot[(static_cast<size_t>((y - by0) * w + (x - bx0))) * 4];
                // Unlike the cut light, this also counts the outside of the building, so the ring
                // goes all round the slot.
                const int rim = distanceTo(
                    x, y, 3, [&](int px, int py) { return !solidAt(px, py) || cellAt(px, py) != c; });
                const float lum = (0.3f * src[0] + 0.59f * src[1] + 0.11f * src[2]) / 255.0f;
                if (rim <= 2) {
                    s[0] = s[1] = s[2] = 255;
                    s[3] = brindle::Texture::ToByte(rim == 1 ? 0.95f : 0.7f);
                } else {
                    const float v = 0.16f + 0.3f * lum;
                    s[0] = brindle::Texture::ToByte(v);
                    s[1] = brindle::Texture::ToByte(v + 0.02f);
                    s[2] = brindle::Texture::ToByte(v + 0.1f);
                    s[3] = brindle::Texture::ToByte(rim == 3 ? 0.6f : 0.45f);
                }
            }

        CutPiece p;
        const std::string base = brindle::Format("{0}/cut{1}/{2}", sprite.name, seed % 1000, c);
        p.picture = MakeSprite(base + "/piece", w, h, pivotPx, bx0, by0, ppu, piece);
        // Shares crop box and pivot with the piece picture, so both coincide when placed at the
        // same point.
        p.outline = MakeSprite(base + "/slot", w, h, pivotPx, bx0, by0, ppu, slot);
        // Placing a piece at this offset from the picture's pivot puts it where it was in the
        // building.
        p.offset = toUnits(pivotPx, picturePivot);
        p.size = {static_cast<float>(qx1 - qx0 + 1) / ppu, static_cast<float>(qy1 - qy0 + 1) / ppu};
        p.solidPixels = a.solid[static_cast<size_t>(c)];
        std::vector<Vec2> corners;
        for (int y = qy0; y <= qy1; ++y) {
            // The hull needs just the outermost pixels of a row: a span from 3 to 7 gives corners
            // at x 3 and 8 on the row's upper and lower edges.
            const auto [lo, hi] = rowSpan[static_cast<size_t>(y)];
            if (hi < lo) continue;
            for (int dy : {0, 1}) {
                corners.push_back(toUnits({static_cast<float>(lo), static_cast<float>(y + dy)}, pivotPx));
                corners.push_back(toUnits({static_cast<float>(hi + 1), static_cast<float>(y + dy)}, pivotPx));
            }
        }
        if (corners.empty()) {
            const Vec2 half = p.size * 0.5f;
            corners = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        }
        // Convex, so it also covers the hollows of a wavy cut and can overlap a neighbour's hull.
        p.hull = brindle::PolygonGeometry::ConvexHull(corners);
        out.pieces.push_back(std::move(p));
    }
    return out;
}
