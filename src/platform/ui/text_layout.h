// Lays out rich-text runs into lines of pixel-measured segments (word wrap, CJK breaks, inline
// sprites, per-line alignment) with SDL_ttf fonts from the FontLibrary, and rasterises the
// result into RGBA pixels. Used by Text; everything here is in window pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rich_text.h"

namespace brindle {

struct TextLayoutSettings {
    float fontSize = 36;        // canvas units of runs without <size>
    float sizeTagScale = 1;     // multiplies <size=N> (best fit shrinks them with the label)
    float pixelScale = 1;       // pixels per canvas unit
    float maxWidth = 0;         // pixels; lines wrap beyond it when wrap is on
    bool wrap = false;
    // A word wider than a whole line is broken between its characters; off, it stays whole
    // and makes the block wider than maxWidth.
    bool breakLongWords = true;
    bool bold = false;
    std::string font;           // the label's family; empty chooses by content
    float hAlign = 0.5f;        // 0 left, 0.5 centre, 1 right: where each line sits in the block
    // Width over height of each inline sprite by index; 0 or less where there is none.
    std::vector<float> spriteAspects;
};

struct TextFontKey {
    std::string family;
    int pixelSize = 0;
    bool bold = false;
};

struct TextSegment {
    int run = 0;
    std::string text;      // empty for a sprite
    int spriteIndex = -1;  // >= 0 for an inline sprite
    int x = 0;             // from the block's left edge, line alignment included
    int width = 0;
    int yOffset = 0;       // from the line's top to the top of this segment's font box
    int height = 0;        // the font box: ascent to descent
};

struct TextLine {
    std::vector<TextSegment> segments;
    int top = 0;
    int height = 0;
    int width = 0;
};

struct TextLayoutResult {
    bool ok = false;                   // false when a font could not be opened
    std::vector<TextLine> lines;
    std::vector<TextFontKey> runFonts;  // the font of each run
    int width = 0, height = 0;         // the block, in pixels
    std::vector<int> missingSprites;   // <sprite=N> indices with no sprite
};

TextLayoutResult LayoutText(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings);

// Draws the laid-out text into `rgba` (width * height * 4 bytes, row by row from the top,
// straight alpha), each run in its own colour or `baseColor`. Sprites are left for the caller.
// Returns false when a font is missing.
bool RasterizeText(const TextLayoutResult& layout, const std::vector<RichTextRun>& runs, Color baseColor,
                   int width, int height, std::vector<uint8_t>& rgba);

}  // namespace brindle
