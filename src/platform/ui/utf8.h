// UTF-8 decoding and encoding for text layout: labels are stored as UTF-8, while line
// breaking and font choice work on code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindle::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at `pos` and advances `pos` past it. Malformed or truncated
// sequences yield U+FFFD and advance by one byte, so broken input never stalls a loop.
inline char32_t Next(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return kReplacement;
    }
    char32_t cp = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not valid UTF-8.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(len);
    return cp;
}

inline void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Han, Kana, Hangul and the CJK punctuation and full-width forms: scripts that the Latin
// font lacks and whose lines may break between any two characters.
inline bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||    // Hangul Jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||    // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||    // CJK symbols and punctuation, Hiragana, Katakana
           (c >= 0x3100 && c <= 0x31FF) ||    // Bopomofo, Hangul compatibility Jamo, Katakana ext.
           (c >= 0x3200 && c <= 0x4DBF) ||    // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||    // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||    // Hangul syllables and Jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||    // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3134F);    // supplementary ideographs
}

// Closing punctuation that must not start a line (it stays with the character before it).
inline bool IsNoBreakBefore(char32_t c) {
    switch (c) {
        case U'。': case U'、': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
        case U'」': case U'』': case U'）': case U'】': case U'〉': case U'》': case U'〕': case U'ー':
        case U'・': case U'…': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ':
        case U'ゃ': case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ':
        case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'!': case U'?': case U',': case U'.':
        case U')': case U':': case U';':
            return true;
        default:
            return false;
    }
}

inline bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace brindle::utf8
