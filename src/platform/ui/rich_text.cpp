/*
 * Splits label text into runs that each carry a single style. ParseRichText scans for '<' and asks
 * ReadTag whether a known tag starts there; a known tag changes the style stacks and vanishes from
 * the text, while anything else stays as ordinary characters. Opening tags push and closing tags
 * pop, so nested tags fall back to the enclosing style. StripRichText runs the same parser, so it
 * removes exactly the tags that ParseRichText obeys.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/engine/format.h"

namespace brindle {

namespace {

struct NamedColor {
    // Kept in lower case, because the lookup lower-cases the value before comparing.
    const char* name;
    uint32_t rgb;
};

// The names label writers know from the engines of this field, with their usual values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},     {"blue", 0x0000ff},  {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},    {"navy", 0x000080},  {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},    {"red", 0xff0000},   {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00},
};

// Returns -1 for a character that is not a hex digit, which the colour parser tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes one pair of matching quotes. A quote on one side only, or two different ones, is left in
// place and makes the value fail later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseNumber(std::string_view v) {
    v = Unquote(v);
    float out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value has to be a number: "24" passes, while "24px", "50%" or a trailing space is
    // refused.
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}

std::optional<int> ParseIndex(std::string_view v) {
    v = Unquote(v);
    int out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Negative numbers are refused because a sprite below zero marks a run of text.
    if (ec != std::errc() || ptr != v.data() + v.size() || out < 0) return std::nullopt;
    return out;
}

// What one tag does to the style.
struct Tag {
    enum Kind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose, FontOpen, FontClose, Sprite };
    Kind kind = None;
    Color color{};
    float size = 0;
    std::string font;
    int sprite = -1;
};

// Reads the tag starting at text[pos] == '<'; on success sets `end` past its '>'.
Tag ReadTag(std::string_view text, size_t pos, size_t& end) {
    constexpr size_t kMaxTag = 64;
    size_t close = text.find('>', pos + 1);
    // Limits a tag to 63 characters between the brackets, so a lone '<' with a '>' far behind it
    // remains text.
    if (close == std::string_view::npos || close - pos > kMaxTag) return {};
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    // In "a < b <b>" the first '<' finds the '>' of the real tag. Refusing a body with another '<'
    // inside lets the caller emit the first one as text and still reach the tag.
    if (body.find('<') != std::string_view::npos) return {};
    // Set before the tag is recognised, so `end` means something only when the returned kind is
    // not None.
    end = close + 1;
    Tag t;
    // Lower case serves for matching names; values are cut from the original body at the same
    // offsets.
    std::string lower = ToLower(body);
    if (lower == "b") t.kind = Tag::BoldOpen;
    else if (lower == "/b") t.kind = Tag::BoldClose;
    else if (lower == "/color") t.kind = Tag::ColorClose;
    else if (lower == "/size") t.kind = Tag::SizeClose;
    else if (lower == "/font") t.kind = Tag::FontClose;
    else if (StartsWith(lower, "color=")) {
        // A value that cannot be read leaves the kind None, so the mistyped tag shows up in the
        // label as it was written. The size, font and sprite tags below behave alike.
        if (ParseRichTextColor(Unquote(body.substr(6)), t.color)) t.kind = Tag::ColorOpen;
    } else if (StartsWith(lower, "size=")) {
        if (auto n = ParseNumber(body.substr(5)); n && *n > 0) {
            t.kind = Tag::SizeOpen;
            // Sizes of zero or less were refused above; the rest are held to a range, so 0.5
            // becomes 1 and 5000 becomes 1000.
            t.size = mathf::Clamp(*n, 1.0f, 1000.0f);
        }
    } else if (StartsWith(lower, "font=")) {
        std::string_view name = Unquote(body.substr(5));
        if (!name.empty()) {
            t.kind = Tag::FontOpen;
            t.font = ToLower(name);
        }
    } else if (StartsWith(lower, "sprite=") || StartsWith(lower, "sprite index=")) {
        // Cutting at the first '=' serves both spellings of the sprite tag.
        size_t eq = body.find('=');
        if (auto i = ParseIndex(body.substr(eq + 1))) {
            t.kind = Tag::Sprite;
            t.sprite = *i;
        }
    }
    return t;
}

}  // namespace

// Accepts '#' with hex digits or a colour name in any letter case. `out` is written only on
// success.
bool ParseRichTextColor(std::string_view value, Color& out) {
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        int n = static_cast<int>(hex.size());
        // Three or four digits are the short form, six or eight the full one; the fourth channel
        // is alpha.
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int digits[8];
        for (int i = 0; i < n; ++i)
            if ((digits[i] = HexDigit(hex[static_cast<size_t>(i)])) < 0) return false;
        auto channel = [&](int i) {
            // Multiplying by 17 doubles the digit, as f to ff: "#f80" gives 255, 136 and 0, each
            // then divided by 255.
            if (n <= 4) return static_cast<float>(digits[i] * 17) / 255.0f;
            return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        };
        // Without alpha digits the colour is opaque.
        out = Color(channel(0), channel(1), channel(2), (n == 4 || n == 8) ? channel(3) : 1.0f);
        return true;
    }
    std::string lower = ToLower(value);
    for (const auto& c : kNamedColors)
        if (lower == c.name) {
            out = Color::Rgb(c.rgb);
            return true;
        }
    return false;
}

std::vector<RichTextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<RichTextRun> runs;
    // Plain text comes back as one run with its brackets untouched, and empty text as no run at
    // all.
    if (!rich) {
        RichTextRun all;
        all.text = std::string(text);
        if (!all.text.empty()) runs.push_back(std::move(all));
        return runs;
    }
    // Stacks let a closing tag restore the enclosing value: in
    // "<color=red>a<color=blue>b</color>c</color>" the c is red again. Each kind has its own
    // stack, so tags of different kinds may close in any order.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<std::string> fonts;
    // Bold has no value to restore, so a depth count is enough.
    int bold = 0;
    RichTextRun cur;
    auto style = [&] {
        RichTextRun r;
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        r.bold = bold > 0;
        // A size of 0 means that no size tag is open.
        r.size = sizes.empty() ? 0 : sizes.back();
        if (!fonts.empty()) r.font = fonts.back();
        return r;
    };
    auto flush = [&] {
        // Runs without text are dropped here, so adjacent tags leave no empty runs behind.
        if (!cur.text.empty()) runs.push_back(std::move(cur));
        cur = style();
    };
    cur = style();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t end = i;
            Tag t = ReadTag(text, i, end);
            if (t.kind != Tag::None) {
                // Must come before the stacks change, so that the text gathered so far keeps the
                // style it was read under.
                flush();
                switch (t.kind) {
                    case Tag::ColorOpen: colors.push_back(t.color); break;
                    // A closing tag with nothing open changes no style, yet it is still removed
                    // from the text.
                    case Tag::ColorClose: if (!colors.empty()) colors.pop_back(); break;
                    case Tag::BoldOpen: ++bold; break;
                    case Tag::BoldClose: if (bold > 0) --bold; break;
                    case Tag::SizeOpen: sizes.push_back(t.size); break;
                    case Tag::SizeClose: if (!sizes.empty()) sizes.pop_back(); break;
                    case Tag::FontOpen: fonts.push_back(t.font); break;
                    case Tag::FontClose: if (!fonts.empty()) fonts.pop_back(); break;
                    case Tag::Sprite: {
                        // A sprite becomes a run of its own with empty text and the surrounding
                        // style. It goes straight into the list because flush would drop it.
                        RichTextRun s = style();
                        s.sprite = t.sprite;
                        runs.push_back(std::move(s));
                        break;
                    }
                    case Tag::None: break;
                }
                // flush restarted cur with the style from before the tag, so it is made again now
                // that the stacks have changed.
                cur = style();
                i = end;
                continue;
            }
        }
        // Copying single bytes does not harm UTF-8, since the byte of '<' does not occur inside a
        // longer character.
        cur.text += text[i];
        ++i;
    }
    flush();
    // Neighbouring runs of one style (split by tags that changed nothing) become one.
    std::vector<RichTextRun> merged;
    for (auto& r : runs) {
        // "a<b></b>b" yields two runs of equal style, joined here into "ab". Sprite runs stay
        // apart, so each sprite keeps its place between the texts.
        if (!merged.empty() && r.sprite < 0 && merged.back().sprite < 0 && merged.back().SameStyle(r))
            merged.back().text += r.text;
        else
            merged.push_back(std::move(r));
    }
    return merged;
}

// Sprite runs hold no text and so add nothing. "<b>Hi</b> <x>" becomes "Hi <x>", as the unknown
// tag counts as text.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& r : ParseRichText(text, true)) out += r.text;
    return out;
}

}  // namespace brindle
