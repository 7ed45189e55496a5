/*
 * Opens SDL_ttf fonts on demand and keeps them for reuse. Get starts SDL_ttf if needed, resolves
 * the family and its bold face to a file, then looks in fonts_ before opening anything. Each fetch
 * stamps the font from useClock_, and Trim closes those with the oldest stamps. The library owns
 * the fonts: a pointer from Get is dead once Trim or CloseAll has closed it.
 */
#include "platform/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/ui/utf8.h"

namespace brindle {

FontLibrary& FontLibrary::Instance() {
    return Engine::Current().Owned<FontLibrary>();
}

FontLibrary::FontLibrary() {
    RegisterFamily(kLatin, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kLatinBold);
    RegisterFamily(kLatinBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    RegisterFamily(kCjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (initOk_) TTF_Quit();
}

bool FontLibrary::EnsureInit() {
    // One attempt only: after a failure Get returns null for good, and CloseAll does not reset
    // this.
    if (!initTried_) {
        initTried_ = true;
        // SDL_ttf needs no video subsystem, so labels render headless too.
        // SDL_ttf counts its starts, so each library's own start and quit pair up, even with
        // another engine's library open at the same time.
        initOk_ = TTF_Init() == 0;
        if (!initOk_) Log::Error(Format("Text cannot be drawn: SDL_ttf failed to start ({0})", TTF_GetError()));
    }
    return initOk_;
}

void FontLibrary::RegisterFamily(std::string_view name, std::string path, std::string_view boldFamily) {
    // Registering a name again replaces its file; fonts already open from the old file stay cached
    // under that path.
    families_[ToLower(name)] = Family{std::move(path), ToLower(boldFamily)};
}

bool FontLibrary::HasFamily(std::string_view name) const { return families_.count(ToLower(name)) > 0; }

std::string FontLibrary::PathOf(std::string_view family) const {
    auto it = families_.find(ToLower(family));
    return it == families_.end() ? std::string() : it->second.path;
}

const char* FontLibrary::FamilyFor(std::string_view text) {
    size_t i = 0;
    while (i < text.size())
        if (utf8::IsCjk(utf8::Next(text, i))) return kCjk;
    return kLatin;
}

_TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize, bool bold) {
    if (!EnsureInit()) return nullptr;
    auto it = families_.find(ToLower(family));
    if (it == families_.end()) return nullptr;
    const Family* fam = &it->second;
    bool embolden = false;
    if (bold) {
        auto b = fam->boldFamily.empty() ? families_.end() : families_.find(fam->boldFamily);
        if (b != families_.end()) fam = &b->second;
        else embolden = true;
    }
    int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Keyed by path, so families sharing a file share fonts. The style is set on the font itself,
    // so emboldened ones need their own entry.
    Key key{fam->path, size, embolden};
    if (auto f = fonts_.find(key); f != fonts_.end()) {
        f->second.lastUse = ++useClock_;
        return f->second.font;
    }
    // One failure rules out the file at every size not already cached, until CloseAll.
    if (failedPaths_.count(fam->path)) return nullptr;
    TTF_Font* font = TTF_OpenFont(fam->path.c_str(), size);
    if (!font) {
        failedPaths_.insert(fam->path);
        Log::Error(Format("Font file '{0}' cannot be opened ({1}); text set in it is not drawn", fam->path,
                          TTF_GetError()));
        return nullptr;
    }
    if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = Open{font, ++useClock_};
    return font;
}

void FontLibrary::Trim() {
    // A limit below 1 turns trimming off, which also keeps a negative value out of the unsigned
    // arithmetic below.
    if (maxOpenFonts < 1 || fonts_.size() <= static_cast<size_t>(maxOpenFonts)) return;
    std::vector<std::pair<uint64_t, Key>> byAge;
    for (auto& [k, v] : fonts_) byAge.emplace_back(v.lastUse, k);
    std::sort(byAge.begin(), byAge.end());
    // With 50 fonts open and a limit of 48, the two with the lowest stamps are closed.
    size_t excess = fonts_.size() - static_cast<size_t>(maxOpenFonts);
    for (size_t i = 0; i < excess; ++i) {
        auto f = fonts_.find(byAge[i].second);
        TTF_CloseFont(f->second.font);
        fonts_.erase(f);
    }
}

bool FontLibrary::FirstReportOfUnknown(std::string_view family) {
    return reportedUnknown_.insert(ToLower(family)).second;
}

void FontLibrary::CloseAll() {
    for (auto& [k, v] : fonts_) TTF_CloseFont(v.font);
    fonts_.clear();
    // A file may appear later (fonts installed while running); let it be tried again.
    failedPaths_.clear();
    reportedUnknown_.clear();
}

}  // namespace brindle
