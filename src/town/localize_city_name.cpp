/*
 * Turns a player-typed city name into text the renderer can draw in the face of a language. The
 * two-argument LocalizeCityName cleans the name, asks CityNameFont for the face and wraps the name
 * in a font tag unless that face is empty. The tag carries only a family name, so
 * RegisterCityNameFonts has to tie those names to font files for the tags to find them.
 */
#include "town/localize_city_name.h"

#include "platform/engine/format.h"
#include "platform/text/localization.h"
#include "platform/ui/font_library.h"

namespace {
constexpr const char* kRussian = "CHEVIN-CYRILLIC-BOLD";
constexpr const char* kChinese = "ZCOOLKuaiLe-Regular SDF-chinese";
constexpr const char* kKorean = "GamjaFlower-Regular SDF-Korean";
constexpr const char* kJapanese = "MINI-WAKUWAKU-MARU SDF-Japanese";
constexpr const char* kOther = "BALOO BHAIJAAN REGULAR 401";

// A name is typed by the player: angle brackets become their look-alike quotation marks, so
// "</font>" or "<sprite=3>" in a name shows as written instead of changing the text around it.
std::string Neutralise(const std::string& name) {
    return brindle::ReplaceAll(brindle::ReplaceAll(name, "<", "\u2039"), ">", "\u203a");
}
}  // namespace

const char* CityNameFont(const std::string& language) {
    if (language == brindle::Localization::kEnglish) return "";
    if (language == "Russian") return kRussian;
    if (language == "Chinese") return kChinese;
    if (language == "Korean") return kKorean;
    if (language == "Japanese") return kJapanese;
    return kOther;
}

std::string LocalizeCityName(const std::string& cityName, const std::string& language) {
    // Cleaned before the wrap; done afterwards, it would also replace the brackets of the font tag
    // itself.
    const std::string name = Neutralise(cityName);
    const std::string font = CityNameFont(language);
    if (font.empty()) return name;
    return "<font=\"" + font + "\">" + name + "</font>";
}

std::string LocalizeCityName(const std::string& cityName) {
    return LocalizeCityName(cityName, brindle::Localization::Instance().currentLanguage());
}

void RegisterCityNameFonts() {
    auto& fonts = brindle::FontLibrary::Instance();
    const std::string bold = fonts.PathOf(brindle::FontLibrary::kLatinBold);
    const std::string cjk = fonts.PathOf(brindle::FontLibrary::kCjk);
    // Russian and the catch-all share the bold Latin file, the three East Asian names the CJK one;
    // a font without a path is skipped.
    for (const char* latin : {kRussian, kOther})
        if (!fonts.HasFamily(latin) && !bold.empty()) fonts.RegisterFamily(latin, bold);
    for (const char* east : {kChinese, kKorean, kJapanese})
        if (!fonts.HasFamily(east) && !cjk.empty()) fonts.RegisterFamily(east, cjk);
}
