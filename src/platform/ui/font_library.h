// Fonts for UI text: families mapped to font files, and the SDL_ttf fonts opened from them,
// cached per (file, pixel size, emboldening). DejaVu Sans covers Latin and Cyrillic; WenQuanYi
// Micro Hei covers Chinese, Japanese and Korean.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

struct _TTF_Font;  // SDL_ttf's font type, kept out of this header

namespace brindle {

class FontLibrary {
public:
    // The current engine's library (made on first use, its fonts closed with the engine).
    static FontLibrary& Instance();
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static constexpr const char* kLatin = "dejavu";
    static constexpr const char* kLatinBold = "dejavu-bold";
    static constexpr const char* kCjk = "wqy";

    // Maps a family name (compared case-insensitively) to a font file. `boldFamily` names the
    // family holding its bold face; without one, bold text is emboldened by SDL_ttf.
    void RegisterFamily(std::string_view name, std::string path, std::string_view boldFamily = {});
    bool HasFamily(std::string_view name) const;
    std::string PathOf(std::string_view family) const;

    // The family for text with these code points when none is asked for: any Han, Kana or
    // Hangul picks the CJK font (which also has Latin glyphs), anything else the Latin one.
    static const char* FamilyFor(std::string_view utf8);

    // The font of `family` at `pixelSize`, opened on first use. Null when the family is
    // unknown or its file cannot be opened; each such file is reported once, as an error.
    _TTF_Font* Get(std::string_view family, int pixelSize, bool bold);

    // True the first time a family name is reported unknown, so a warning is logged once.
    bool FirstReportOfUnknown(std::string_view family);

    // Closes the least recently used fonts beyond `maxOpenFonts`. Callers run it before a
    // piece of work, never during one, so fonts fetched for that work stay open.
    void Trim();
    // Closes every font and forgets which files failed and which names were reported.
    void CloseAll();
    size_t openCount() const { return fonts_.size(); }
    int maxOpenFonts = 48;
    static constexpr int kMaxPixelSize = 512;

private:
    struct Family {
        std::string path;
        std::string boldFamily;
    };
    struct Open {
        _TTF_Font* font;
        uint64_t lastUse;
    };
    using Key = std::tuple<std::string, int, bool>;  // path, pixel size, emboldened
    bool EnsureInit();

    std::map<std::string, Family, std::less<>> families_;
    std::map<Key, Open> fonts_;
    std::set<std::string, std::less<>> failedPaths_;
    std::set<std::string, std::less<>> reportedUnknown_;
    uint64_t useClock_ = 0;
    bool initTried_ = false, initOk_ = false;
};

}  // namespace brindle
