#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace brindle {

namespace {

// Larger textures than this are refused by common GPU back ends; longer labels are cut.
constexpr int kMaxTextureSide = 4096;

float HorizontalFraction(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return 0;
        case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return 1;
        default: return 0.5f;
    }
}

// 1 puts the block at the top of the rectangle, 0 at the bottom.
float VerticalFraction(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: return 1;
        case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return 0;
        default: return 0.5f;
    }
}

float MatrixScale(const Mat3& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Pixels per canvas unit to rasterise at. The canvas part is exact; the node's own scale is
// rounded up to eighths, so a label inside a popup growing from nothing is rendered a handful
// of times rather than every frame, and never drawn enlarged. A label scaled to nothing (a
// closed popup) draws nothing, so it is measured as it will show once grown.
float RasterScaleFor(float drawnScale, float baseScale) {
    if (baseScale <= 0) baseScale = 1;
    float nodeScale = drawnScale / baseScale;
    if (nodeScale < 1e-4f) return baseScale;
    float q = std::max(0.125f, std::ceil(nodeScale * 8.0f - 1e-3f) / 8.0f);
    return baseScale * q;
}

// A world-space canvas's pixels per canvas unit change with every step of a camera zoom. Rounding
// them up to eighths of an octave re-renders a label a few times per doubling of the zoom
// rather than every frame, never draws it enlarged, and at most shrinks it by a twelfth.
float WorldRasterBase(float exact) {
    if (!(exact > 0)) return 1.0f;
    return std::exp2(std::ceil(std::log2(exact) * 8.0f - 1e-3f) / 8.0f);
}

}  // namespace

struct Text::Cache {
    // What the layout was made from.
    bool valid = false;
    std::string text;
    bool richText = true, bestFit = false, wrap = true, bold = false;
    float fontSize = 0, minFontSize = 0;
    std::string font;
    TextAlign alignment = TextAlign::Center;
    float rectW = 0, rectH = 0, pixelScale = 0;
    std::vector<float> aspects;

    std::vector<RichTextRun> runs;
    TextLayoutResult layout;
    float appliedSize = 0;

    bool rasterValid = false;
    Color rasterColor{};
    TextureRef texture;

    std::set<int> reportedSprites;
    bool reportedCrop = false;
};

Text::Text() : cache_(std::make_unique<Cache>()) { raycastTarget = false; }
Text::~Text() = default;

std::string Text::plainText() const { return richText ? StripRichText(text) : text; }

Text::Cache& Text::RefreshOnScreen(bool raster) {
    UiFrame frame = RectTransform::FrameOf(node());
    Canvas* c = node().GetComponentInParent<Canvas>();
    if (c && c->isWorldSpace()) {
        const float exact = c->scaleFactor(), drawn = MatrixScale(frame.toScreen);
        // No camera shows the canvas: lay out at one pixel a canvas unit.
        if (!(exact > 0) || !(drawn > 0)) return Refresh(frame.local, 1.0f, raster);
        return Refresh(frame.local, RasterScaleFor(drawn, WorldRasterBase(exact)), raster);
    }
    float base = c ? c->scaleFactor() : 1.0f;
    return Refresh(frame.local, RasterScaleFor(MatrixScale(frame.toScreen), base), raster);
}

Text::Cache& Text::Refresh(const Rect& rect, float pixelScale, bool raster) {
    Cache& c = *cache_;
    std::vector<float> aspects;
    aspects.reserve(inlineSprites.size());
    for (const auto& s : inlineSprites)
        aspects.push_back(s && s->rect.h > 0 ? s->rect.w / s->rect.h : 0.0f);

    bool same = c.valid && c.text == text && c.richText == richText && c.bestFit == bestFit && c.wrap == wrap &&
                c.bold == bold && c.fontSize == fontSize && c.minFontSize == minFontSize && c.font == font &&
                c.alignment == alignment && c.rectW == rect.w && c.rectH == rect.h && c.pixelScale == pixelScale &&
                c.aspects == aspects;
    if (!same) {
        c.valid = true;
        c.text = text;
        c.richText = richText;
        c.bestFit = bestFit;
        c.wrap = wrap;
        c.bold = bold;
        c.fontSize = fontSize;
        c.minFontSize = minFontSize;
        c.font = font;
        c.alignment = alignment;
        c.rectW = rect.w;
        c.rectH = rect.h;
        c.pixelScale = pixelScale;
        c.aspects = aspects;
        c.rasterValid = false;
        c.runs = ParseRichText(text, richText);

        TextLayoutSettings s;
        s.pixelScale = pixelScale;
        s.maxWidth = std::max(0.0f, rect.w) * pixelScale;
        s.wrap = wrap;
        s.bold = bold;
        s.font = font;
        s.hAlign = HorizontalFraction(alignment);
        s.spriteAspects = aspects;
        auto layoutAt = [&](float size, bool wrapLines) {
            s.fontSize = size;
            s.sizeTagScale = fontSize > 0 ? size / fontSize : 1.0f;
            s.wrap = wrapLines;
            return LayoutText(c.runs, s);
        };
        auto fits = [&](const TextLayoutResult& r) {
            return static_cast<float>(r.height) <= rect.h * pixelScale + 0.5f &&
                   static_cast<float>(r.width) <= rect.w * pixelScale + 0.5f;
        };
        // The largest whole size in [lo, hi] whose layout fits, or 0: sizes fit less as they grow.
        auto largestFitting = [&](float lo, float hi, bool wrapLines) {
            int a = static_cast<int>(std::ceil(lo)), b = static_cast<int>(std::floor(hi));
            float best = 0;
            while (a <= b) {
                int mid = (a + b) / 2;
                if (fits(layoutAt(static_cast<float>(mid), wrapLines))) {
                    best = static_cast<float>(mid);
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
            return best;
        };
        if (fontSize <= 0) {
            c.layout = TextLayoutResult{};
            c.layout.ok = true;
            c.appliedSize = 0;
        } else {
            c.appliedSize = fontSize;
            // A label that fits itself keeps its words whole: it shrinks rather than break one.
            s.breakLongWords = !bestFit;
            c.layout = layoutAt(fontSize, wrap);
            if (bestFit && c.layout.ok && !fits(c.layout)) {
                // Smaller on the lines it has, down to the minimum size; then, for a one-line
                // label, over more lines at word breaks; then smaller than the minimum, since a
                // small text is better than one that runs out of its box.
                const float minSize = std::clamp(minFontSize, 1.0f, fontSize);
                float size = largestFitting(minSize, fontSize - 1, wrap);
                bool wrapLines = wrap;
                if (size <= 0 && !wrap) {
                    wrapLines = true;
                    size = largestFitting(minSize, fontSize, true);
                }
                if (size <= 0) {
                    wrapLines = true;
                    size = largestFitting(1, minSize - 1, true);
                }
                if (size <= 0) {
                    // Nothing fits at all (a box too small for any glyph): the minimum size,
                    // broken wherever it must be.
                    size = minSize;
                    s.breakLongWords = true;
                }
                c.appliedSize = size;
                c.layout = layoutAt(size, wrapLines);
            }
        }
        for (int idx : c.layout.missingSprites)
            if (c.reportedSprites.insert(idx).second)
                Log::Warning(Format("Text '{0}' shows <sprite={1}>, but it has {2} inline sprites; the icon is left out",
                                    node().path(), idx, inlineSprites.size()));
    }

    if (raster && (!c.rasterValid || !(c.rasterColor == color))) {
        c.rasterValid = true;
        c.rasterColor = color;
        int w = std::min(c.layout.width, kMaxTextureSide), h = std::min(c.layout.height, kMaxTextureSide);
        if ((w < c.layout.width || h < c.layout.height) && !c.reportedCrop) {
            c.reportedCrop = true;
            Log::Warning(Format("Text '{0}' is {1}x{2} pixels on screen; only {3}x{3} are drawn", node().path(),
                                c.layout.width, c.layout.height, kMaxTextureSide));
        }
        if (!c.layout.ok || w <= 0 || h <= 0) {
            c.texture.reset();
        } else {
            if (!c.texture || c.texture->width() != w || c.texture->height() != h)
                c.texture = std::make_shared<Texture>("text", w, h);
            if (!RasterizeText(c.layout, c.runs, color, w, h, c.texture->MutablePixels())) c.texture.reset();
        }
    }
    return c;
}

int Text::lineCount() {
    const Cache& c = RefreshOnScreen(false);
    return c.layout.ok ? static_cast<int>(c.layout.lines.size()) : 0;
}

float Text::appliedFontSize() { return RefreshOnScreen(false).appliedSize; }

Vec2 Text::preferredSize() {
    const Cache& c = RefreshOnScreen(false);
    return {static_cast<float>(c.layout.width) / c.pixelScale, static_cast<float>(c.layout.height) / c.pixelScale};
}

TextureRef Text::texture() { return RefreshOnScreen(true).texture; }

void Text::Draw(Renderer& renderer, const UiDrawContext& ctx) {
    Color vc = tint;
    vc.a *= ctx.groupAlpha;
    if (vc.a <= 0 || color.a <= 0 || text.empty()) return;
    float drawn = MatrixScale(ctx.localToWindow);
    if (drawn < 1e-4f) return;
    Canvas* canvas = node().GetComponentInParent<Canvas>();
    float windowPerScreen = static_cast<float>(renderer.width()) / static_cast<float>(Screen::width());
    float base =
        ctx.canvasScale > 0 ? ctx.canvasScale : (canvas ? canvas->scaleFactor() : 1.0f) * windowPerScreen;
    // On a world canvas the pixel size follows the camera that draws it.
    if (canvas && canvas->isWorldSpace()) base = WorldRasterBase(base);
    float scale = RasterScaleFor(drawn, base);
    Cache& c = Refresh(ctx.local, scale, true);
    if (!c.texture) return;

    const Rect& rect = ctx.local;
    float bw = static_cast<float>(c.texture->width()) / scale, bh = static_cast<float>(c.texture->height()) / scale;
    float bx = rect.x + (rect.w - bw) * HorizontalFraction(alignment);
    float by = rect.y + (rect.h - bh) * VerticalFraction(alignment);
    // Unrotated labels land on whole pixels so the glyphs stay sharp.
    Vec2 snap{};
    const Mat3& m = ctx.localToWindow;
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        Vec2 tl = UiToWindow(ctx, {bx, by + bh});
        snap = Vec2{std::round(tl.x), std::round(tl.y)} - tl;
    }
    auto quad = [&](const Texture* tex, Rect local, Vec2 uv0, Vec2 uv1, Color col) {
        std::vector<Vertex> v{
            {UiToWindow(ctx, {local.x, local.yMax()}) + snap, col, {uv0.x, uv0.y}},
            {UiToWindow(ctx, {local.xMax(), local.yMax()}) + snap, col, {uv1.x, uv0.y}},
            {UiToWindow(ctx, {local.xMax(), local.y}) + snap, col, {uv1.x, uv1.y}},
            {UiToWindow(ctx, {local.x, local.y}) + snap, col, {uv0.x, uv1.y}},
        };
        renderer.DrawTriangles(tex, v, {0, 1, 2, 0, 2, 3});
    };
    quad(c.texture.get(), {bx, by, bw, bh}, {0, 0}, {1, 1}, vc);

    Color spriteColor = vc;
    spriteColor.a *= color.a;
    for (const auto& line : c.layout.lines) {
        for (const auto& seg : line.segments) {
            if (seg.spriteIndex < 0 || seg.width <= 0) continue;
            const Sprite* sp = seg.spriteIndex < static_cast<int>(inlineSprites.size())
                                   ? inlineSprites[static_cast<size_t>(seg.spriteIndex)].get()
                                   : nullptr;
            if (!sp || !sp->texture || sp->texture->width() <= 0 || sp->texture->height() <= 0) continue;
            float top = static_cast<float>(line.top + seg.yOffset) / scale;
            Rect local{bx + static_cast<float>(seg.x) / scale, by + bh - top - static_cast<float>(seg.height) / scale,
                       static_cast<float>(seg.width) / scale, static_cast<float>(seg.height) / scale};
            float tw = static_cast<float>(sp->texture->width()), th = static_cast<float>(sp->texture->height());
            quad(sp->texture.get(), local, {sp->rect.x / tw, sp->rect.y / th}, {sp->rect.xMax() / tw, sp->rect.yMax() / th},
                 spriteColor);
        }
    }
}

}  // namespace brindle
