/*
 * Loads one table of texts per language from a folder of JSON files and looks up keys in the
 * current one. LoadFolder() builds a complete new set before swapping it in, then checks that the
 * current language still exists. Get() falls back to the key itself, and remembers which language
 * and key pairs it has already warned about. English is treated as present whether or not it has a
 * table, which gives every fallback somewhere to land.
 */
#include "platform/text/localization.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"

namespace brindle {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Loading in the constructor ties the file reads to the engine's first Instance() call.
struct EngineLocalization {
    Localization tables;
    EngineLocalization() { tables.LoadFolder(Localization::DefaultFolder()); }
};
}  // namespace

std::string Localization::DefaultFolder() { return std::string(BRINDLE_ASSETS_DIR) + "/localisation"; }

Localization::Localization() = default;

Localization& Localization::Instance() {
    return Engine::Current().Owned<EngineLocalization>().tables;
}

bool Localization::LoadFolder(const std::string& dir) {
    // Filled apart from tables_, so a folder that cannot be listed leaves the current texts
    // untouched.
    std::map<std::string, Table> tables;
    std::vector<fs::path> files;
    std::error_code ec;
    // An error while stepping also ends the loop with `ec` set, so a partial listing is rejected
    // below and not used.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        Log::Error("Localisation folder '" + dir + "' cannot be read: " + ec.message());
        return false;
    }
    // Directory order is unspecified; sorting makes the load and its log messages follow the same
    // order each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string path = file.string();
        auto text = AtomicFile::ReadText(path);
        if (!text) {
            Log::Error("Localisation file '" + path + "' cannot be read; that language is skipped");
            continue;
        }
        json doc;
        try {
            doc = json::parse(*text);
        } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
            Log::Error("Localisation file '" + path + "' is malformed: " + e.what() + "; that language is skipped");
            continue;
        }
        if (!doc.is_object()) {
            Log::Error("Localisation file '" + path + "' is malformed: expected an object of texts by key, found " +
                       doc.type_name() + "; that language is skipped");
            continue;
        }
        Table table;
        for (auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                Log::Error("Localisation file '" + path + "': the text for '" + key + "' is " + value.type_name() +
                           ", not a string; that entry is skipped");
                continue;
            }
            table.emplace(key, value.get<std::string>());
        }
        // The file name without its extension is the language name: "Russian.json" becomes
        // "Russian".
        tables.emplace(file.stem().string(), std::move(table));
    }
    tables_ = std::move(tables);
    // The new tables may lack other keys, so each gap may be reported afresh.
    reportedMissing_.clear();
    // Must follow the swap, since HasLanguage() looks in tables_. If "Russian" was current and its
    // file is gone, current_ becomes English before listeners are told.
    if (!HasLanguage(current_)) {
        Log::Warning("Language '" + current_ + "' is no longer available; using English");
        current_ = kEnglish;
        languageChanged.Emit(current_);
    }
    return true;
}

bool Localization::HasLanguage(const std::string& name) const { return name == kEnglish || tables_.count(name) > 0; }

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> out;
    for (auto& [name, table] : tables_) out.push_back(name);
    // The map already yields sorted names, so inserting at the lower bound keeps the order:
    // Arabic, French becomes Arabic, English, French.
    if (!tables_.count(kEnglish)) out.insert(std::lower_bound(out.begin(), out.end(), kEnglish), kEnglish);
    return out;
}

bool Localization::SetLanguage(const std::string& name) {
    if (!HasLanguage(name)) {
        Log::Warning("Unknown language '" + name + "'; keeping " + current_);
        return false;
    }
    // Choosing the language already in use succeeds without raising languageChanged.
    if (name == current_) return true;
    current_ = name;
    languageChanged.Emit(current_);
    return true;
}

// False for English when it has no table, even though Get() still returns a usable text. The
// lookup takes a string_view directly because Table uses the transparent std::less<>.
bool Localization::HasTranslation(std::string_view key) const {
    auto t = tables_.find(current_);
    return t != tables_.end() && t->second.find(key) != t->second.end();
}

std::string Localization::Get(std::string_view key) {
    if (auto t = tables_.find(current_); t != tables_.end())
        if (auto it = t->second.find(key); it != t->second.end()) return it->second;
    // The key is the English text, so English never lacks one.
    if (current_ != kEnglish && reportedMissing_.emplace(current_, std::string(key)).second)
        Log::Warning("Missing translation for \"" + std::string(key) + "\" in " + current_);
    return std::string(key);
}

}  // namespace brindle
