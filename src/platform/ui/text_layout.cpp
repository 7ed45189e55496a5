/*
 * Turns styled runs into positioned lines and then into RGBA pixels. LayoutText picks a font for
 * each run, splits the text into words, measures them, fills lines up to the width limit and joins
 * the pieces of a line into segments placed on a common baseline. RasterizeText draws those
 * segments later from the same runs, finding each font again through the keys in runFonts.
 * Positions and sizes are in pixels, with y growing downwards from the top of the block.
 */
#include "platform/ui/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/utf8.h"

namespace brindle {

namespace {

// A stretch of one run's text, or a single sprite when spriteIndex is 0 or more. The width stays 0
// until measured.
struct Piece {
    int run = 0;
    std::string text;
    int spriteIndex = -1;
    bool space = false;
    int width = 0;
};

// White space after a word is kept apart from its content, so it does not count when deciding
// whether the word fits. A word with newline set ends its line.
struct Word {
    std::vector<Piece> content, trailing;
    int width = 0, trailingWidth = 0;
    bool newline = false;
};

void AppendCodePoint(std::vector<Piece>& pieces, int run, char32_t cp, bool space) {
    // The space flag is set only when a piece is created, so callers must not mix white space and
    // visible characters in one vector.
    if (pieces.empty() || pieces.back().run != run || pieces.back().spriteIndex >= 0)
        pieces.push_back(Piece{run, {}, -1, space, 0});
    utf8::Append(pieces.back().text, cp);
}

// Words are the units lines break between: a word ends at white space, and every CJK
// character or inline sprite is a word of its own (closing punctuation stays attached).
std::vector<Word> SplitWords(const std::vector<RichTextRun>& runs) {
    std::vector<Word> words;
    Word cur;
    // True after a CJK character or a sprite: the next character starts a new word even without
    // white space between them, unless it may not begin a line.
    bool breakAfter = false;
    auto finish = [&] {
        // A word holding nothing but a newline is kept; it becomes a blank line.
        if (!cur.content.empty() || !cur.trailing.empty() || cur.newline) words.push_back(std::move(cur));
        cur = Word{};
        breakAfter = false;
    };
    // The current word carries over from run to run, so a style change inside a word gives it
    // several pieces but no place to break.
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const RichTextRun& run = runs[static_cast<size_t>(r)];
        if (run.sprite >= 0) {
            if (!cur.content.empty() || !cur.trailing.empty()) finish();
            cur.content.push_back(Piece{r, {}, run.sprite, false, 0});
            breakAfter = true;
            continue;
        }
        size_t i = 0;
        while (i < run.text.size()) {
            char32_t cp = utf8::Next(run.text, i);
            // Dropping the carriage return makes a CR LF pair break the line once.
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                cur.newline = true;
                finish();
                continue;
            }
            if (utf8::IsSpace(cp)) {
                AppendCodePoint(cur.trailing, r, cp, true);
                continue;
            }
            bool cjk = utf8::IsCjk(cp);
            // White space before the character always permits a break, even ahead of closing
            // punctuation.
            if (!cur.trailing.empty()) finish();
            else if ((breakAfter || (cjk && !cur.content.empty())) && !utf8::IsNoBreakBefore(cp)) finish();
            AppendCodePoint(cur.content, r, cp, false);
            breakAfter = cjk;
        }
    }
    finish();
    return words;
}

int MeasureUtf8(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // Text that cannot be measured counts as zero wide.
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A font warning for one name is worth reading once, not once a frame.
void WarnUnknownFamily(const std::string& name) {
    if (FontLibrary::Instance().FirstReportOfUnknown(name))
        Log::Warning(Format("Text asks for font '{0}', which is not a known family; its glyphs choose the font", name));
}

std::string ResolveFamily(const RichTextRun& run, const std::string& labelFont) {
    // The run's own font tag wins, then the label's font, then a family chosen from the run's
    // characters. An unknown name is reported and the next choice is tried.
    FontLibrary& lib = FontLibrary::Instance();
    if (!run.font.empty()) {
        if (lib.HasFamily(run.font)) return run.font;
        WarnUnknownFamily(run.font);
    }
    if (!labelFont.empty()) {
        if (lib.HasFamily(labelFont)) return ToLower(labelFont);
        WarnUnknownFamily(labelFont);
    }
    return FontLibrary::FamilyFor(run.text);
}

struct RunFont {
    TTF_Font* font = nullptr;
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<RichTextRun>& runs, const TextLayoutSettings& s) {
    TextLayoutResult out;
    FontLibrary& lib = FontLibrary::Instance();
    // Trimming comes before the first fetch, because the font pointers collected below are used
    // until the layout is finished.
    lib.Trim();

    // One font per run; the label's own style stands in for empty text so blank lines have a height.
    std::vector<RichTextRun> styled = runs;
    if (styled.empty()) styled.push_back(RichTextRun{});
    std::vector<RunFont> fonts;
    for (const auto& run : styled) {
        // Tagged sizes shrink along with a best-fit label: <size=40> at a sizeTagScale of 0.5
        // becomes 20 canvas units, which at a pixelScale of 1.5 is 30 pixels.
        float canvasSize = run.size > 0 ? run.size * s.sizeTagScale : s.fontSize;
        TextFontKey key{ResolveFamily(run, s.font), std::max(1, static_cast<int>(std::lround(canvasSize * s.pixelScale))),
                        s.bold || run.bold};
        key.pixelSize = std::min(key.pixelSize, FontLibrary::kMaxPixelSize);
        RunFont rf;
        rf.font = lib.Get(key.family, key.pixelSize, key.bold);
        if (!rf.font) return out;  // ok stays false: the label is skipped
        rf.ascent = TTF_FontAscent(rf.font);
        // SDL_ttf gives the descent as a negative number; it is kept here as a positive distance
        // below the baseline.
        rf.descent = -TTF_FontDescent(rf.font);
        rf.height = TTF_FontHeight(rf.font);
        rf.lineSkip = TTF_FontLineSkip(rf.font);
        fonts.push_back(rf);
        // Stays parallel to the runs: RasterizeText indexes it with a segment's run.
        out.runFonts.push_back(std::move(key));
    }
    if (runs.empty()) {
        out.ok = true;
        return out;
    }

    // A sprite is as tall as its run's font, so an aspect of 1.5 at a height of 20 is 30 pixels
    // wide. An index without a usable aspect gets width 0 and is listed as missing.
    auto spriteWidth = [&](const Piece& p) {
        int idx = p.spriteIndex;
        float aspect = idx < static_cast<int>(s.spriteAspects.size()) ? s.spriteAspects[static_cast<size_t>(idx)] : 0;
        if (aspect <= 0) return 0;
        return static_cast<int>(std::lround(static_cast<float>(fonts[static_cast<size_t>(p.run)].height) * aspect));
    };
    std::set<int> missing;
    auto measure = [&](Piece& p) {
        if (p.spriteIndex >= 0) {
            p.width = spriteWidth(p);
            if (p.width == 0) missing.insert(p.spriteIndex);
        } else {
            p.width = MeasureUtf8(fonts[static_cast<size_t>(p.run)].font, p.text);
        }
        return p.width;
    };

    std::vector<Word> words = SplitWords(runs);
    for (auto& w : words) {
        for (auto& p : w.content) w.width += measure(p);
        for (auto& p : w.trailing) w.trailingWidth += measure(p);
    }

    // A width limit of zero turns wrapping off instead of putting each character on its own line.
    const bool wrapping = s.wrap && s.maxWidth > 0;
    const int maxW = static_cast<int>(std::floor(s.maxWidth + 0.5f));
    struct RawLine {
        std::vector<Piece> pieces;
        int metricsRun = 0;
    };
    std::vector<RawLine> lines;
    RawLine cur;
    int advance = 0;
    int lastRun = 0;
    auto pushLine = [&] {
        while (!cur.pieces.empty() && cur.pieces.back().space) cur.pieces.pop_back();
        // A line left empty, or holding only white space, takes its height from the run added
        // last.
        cur.metricsRun = cur.pieces.empty() ? lastRun : cur.pieces.back().run;
        lines.push_back(std::move(cur));
        cur = RawLine{};
        advance = 0;
    };
    auto add = [&](const Piece& p) {
        lastRun = p.run;
        auto& v = cur.pieces;
        // White space stays in pieces of its own even within one run, so that pushLine can strip
        // it from the end of a line; otherwise it would push centred and right-aligned text off
        // its place.
        if (!v.empty() && v.back().run == p.run && v.back().space == p.space && v.back().spriteIndex < 0 &&
            p.spriteIndex < 0) {
            v.back().text += p.text;
            v.back().width += p.width;
        } else {
            v.push_back(p);
        }
        advance += p.width;
    };

    for (auto& w : words) {
        // With a limit of 100, an advance of 60 and a word 45 wide, 105 is too much and the word
        // starts a new line. An empty line is never pushed here, so an overlong word leaves no
        // blank line above it.
        if (wrapping && !cur.pieces.empty() && advance + w.width > maxW) pushLine();
        // With breakLongWords off the word runs past the limit, and the resulting width lets the
        // best-fit search in Text reject that size.
        if (wrapping && w.width > maxW && s.breakLongWords) {
            // A word wider than the whole line breaks between its characters rather than overflowing.
            for (const auto& p : w.content) {
                if (p.spriteIndex >= 0) {
                    if (!cur.pieces.empty() && advance + p.width > maxW) pushLine();
                    add(p);
                    continue;
                }
                size_t i = 0;
                while (i < p.text.size()) {
                    Piece ch{p.run, {}, -1, false, 0};
                    utf8::Append(ch.text, utf8::Next(p.text, i));
                    measure(ch);
                    // A line takes at least one character even if that alone exceeds the limit, so
                    // the loop always advances.
                    if (!cur.pieces.empty() && advance + ch.width > maxW) pushLine();
                    add(ch);
                }
            }
        } else {
            for (const auto& p : w.content) add(p);
        }
        for (const auto& p : w.trailing) add(p);
        if (w.newline) pushLine();
    }
    // Text ending in a newline has already pushed its last line, so no extra blank line follows.
    if (!cur.pieces.empty()) pushLine();

    // Segments: neighbouring pieces of one run drawn as one string, measured as drawn.
    int top = 0;
    for (auto& raw : lines) {
        TextLine line;
        line.top = top;
        int ascent = 0, descent = 0, skip = 0;
        // The largest ascent and descent are gathered separately, as runs of different sizes share
        // one baseline.
        auto takeMetrics = [&](int run) {
            const RunFont& f = fonts[static_cast<size_t>(run)];
            ascent = std::max(ascent, f.ascent);
            descent = std::max(descent, f.descent);
            skip = std::max(skip, f.lineSkip);
        };
        if (raw.pieces.empty()) takeMetrics(raw.metricsRun);
        int x = 0;
        for (size_t i = 0; i < raw.pieces.size();) {
            const Piece& p = raw.pieces[i];
            takeMetrics(p.run);
            TextSegment seg;
            seg.run = p.run;
            seg.spriteIndex = p.spriteIndex;
            if (p.spriteIndex >= 0) {
                seg.width = p.width;
                ++i;
            } else {
                // Pieces of one run are joined again across spaces and measured as a whole, since
                // kerning can make the drawn string differ from the sum of its parts.
                while (i < raw.pieces.size() && raw.pieces[i].run == p.run && raw.pieces[i].spriteIndex < 0)
                    seg.text += raw.pieces[i++].text;
                seg.width = MeasureUtf8(fonts[static_cast<size_t>(p.run)].font, seg.text);
            }
            seg.x = x;
            seg.height = fonts[static_cast<size_t>(p.run)].height;
            x += seg.width;
            line.segments.push_back(std::move(seg));
        }
        line.width = x;
        // Ascents of 20 and 30, descents of 5 and 8 and a line skip of 36 give a height of max(36,
        // 38) = 38; the smaller run is then lowered by 10 to meet the baseline.
        line.height = std::max(skip, ascent + descent);
        for (auto& seg : line.segments) seg.yOffset = ascent - fonts[static_cast<size_t>(seg.run)].ascent;
        top += line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
    }
    out.height = top;
    // Alignment has to wait until the widest line is known. In a block 200 wide, a line of 120
    // with hAlign 0.5 moves right by 40.
    for (auto& line : out.lines) {
        int shift = static_cast<int>(std::lround(static_cast<float>(out.width - line.width) * mathf::Clamp01(s.hAlign)));
        for (auto& seg : line.segments) seg.x += shift;
    }
    out.missingSprites.assign(missing.begin(), missing.end());
    out.ok = true;
    return out;
}

bool RasterizeText(const TextLayoutResult& layout, const std::vector<RichTextRun>& runs, Color baseColor, int width,
                   int height, std::vector<uint8_t>& rgba) {
    // The buffer is cleared to transparent before anything can fail, so it has the requested size
    // on every return.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!layout.ok) return false;
    FontLibrary& lib = FontLibrary::Instance();
    lib.Trim();
    // Glyphs are rendered white because only their alpha is used; the colour is applied while
    // blending.
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& line : layout.lines) {
        for (const auto& seg : line.segments) {
            if (seg.spriteIndex >= 0 || seg.text.empty()) continue;
            const TextFontKey& key = layout.runFonts[static_cast<size_t>(seg.run)];
            TTF_Font* font = lib.Get(key.family, key.pixelSize, key.bold);
            if (!font) return false;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.text.c_str(), white);
            if (!glyphs) continue;  // nothing visible (white space only)
            // Exactly one surface is owned from here on: after a conversion the original is freed
            // at once, and argb is freed when the segment is done.
            SDL_Surface* argb = glyphs;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
                argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(glyphs);
                if (!argb) continue;
            }
            const RichTextRun* run = seg.run < static_cast<int>(runs.size()) ? &runs[static_cast<size_t>(seg.run)] : nullptr;
            // A run's colour replaces the label's completely, alpha included.
            Color c = run && run->hasColor ? run->color : baseColor;
            float cr = mathf::Clamp01(c.r), cg = mathf::Clamp01(c.g), cb = mathf::Clamp01(c.b), ca = mathf::Clamp01(c.a);
            int ox = seg.x, oy = line.top + seg.yOffset;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int dy = oy + y;
                // Pixels outside the buffer are skipped, which is how a label larger than the
                // given size gets cropped.
                if (dy < 0 || dy >= height) continue;
                // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond
                // the visible width.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                    static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
                for (int x = 0; x < argb->w; ++x) {
                    int dx = ox + x;
                    if (dx < 0 || dx >= width) continue;
                    // ARGB8888 keeps alpha in the top byte of the 32-bit value.
                    float sa = static_cast<float>(row[x] >> 24) / 255.0f * ca;
                    if (sa <= 0) continue;
                    uint8_t* d = &rgba[(static_cast<size_t>(dy) * static_cast<size_t>(width) + static_cast<size_t>(dx)) * 4];
                    float da = static_cast<float>(d[3]) / 255.0f;
                    // Source-over blending with colours not multiplied by alpha, needed where
                    // neighbouring glyph boxes overlap. Half-opaque over half-opaque gives 0.5 +
                    // 0.5 * 0.5 = 0.75, with the new colour weighing 0.5 / 0.75, two thirds. The
                    // division is sound because sa is above zero here.
                    float oa = sa + da * (1 - sa);
                    auto blend = [&](float src, uint8_t dst) {
                        float v = (src * sa + static_cast<float>(dst) / 255.0f * da * (1 - sa)) / oa;
                        return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f));
                    };
                    d[0] = blend(cr, d[0]);
                    d[1] = blend(cg, d[1]);
                    d[2] = blend(cb, d[2]);
                    d[3] = static_cast<uint8_t>(std::lround(mathf::Clamp01(oa) * 255.0f));
                }
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
    }
    return true;
}

}  // namespace brindle
