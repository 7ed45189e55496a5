// Translated texts by their English key, for the current language. Each language is one JSON
// file in the localisation folder ("Russian.json": {"Play": "Играть", ...}); English needs no
// file, since the keys are the English texts.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/signal.h"

namespace brindle {

class Localization {
public:
    static constexpr const char* kEnglish = "English";
    static std::string DefaultFolder();

    // English only, no tables; call LoadFolder to add the languages.
    Localization();

    // The current engine's instance, loaded from DefaultFolder() on first use (so each new
    // engine starts in English with the shipped tables).
    static Localization& Instance();

    // Replaces the tables with the *.json files of `dir`. A malformed file is logged, naming the
    // file and the error, and its language is left out. The current language stays if it is
    // still there, else English. False when the folder cannot be read.
    bool LoadFolder(const std::string& dir);

    // Unknown names are logged and change nothing (false).
    bool SetLanguage(const std::string& name);
    const std::string& currentLanguage() const { return current_; }
    // Every loaded language and English, sorted by name.
    std::vector<std::string> languages() const;
    bool HasLanguage(const std::string& name) const;

    // The text for `key` in the current language, or the key itself (the English text) when
    // that language has none; each missing key is logged once per language.
    std::string Get(std::string_view key);
    bool HasTranslation(std::string_view key) const;

    // Raised with the new language's name after it changed.
    Signal<const std::string&> languageChanged;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, Table> tables_;
    std::string current_ = kEnglish;
    std::set<std::pair<std::string, std::string>> reportedMissing_;
};

}  // namespace brindle
