/*
 * Settles on one data folder for the whole process and builds file names inside it. The choice
 * sits in a single optional, empty until the first Path() or a successful SetPath() fills it, so a
 * SetPath() made early enough means SDL is not asked at all. Combine() goes through Path() and can
 * therefore trigger that first choice itself.
 */
#include "platform/storage/persistent_data.h"

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/engine/log.h"

namespace brindle {

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& Chosen() {
    static std::optional<std::string> path;
    return path;
}

// "/data//" becomes "/data", but a lone "/" stays, since the last character is never removed.
std::string WithoutTrailingSeparator(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

// Creates `dir` and its parents; returns an empty string or the reason it failed.
std::string EnsureFolder(const std::string& dir) {
    if (dir.empty()) return "the folder name is empty";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return ec ? ec.message() : "a file of that name is in the way";
    return {};
}

std::string DefaultFolder() {
    if (char* pref = SDL_GetPrefPath("Brindle", "Brindle")) {
        // The string is copied first because SDL allocated the buffer and it must go back through
        // SDL_free.
        std::string p = WithoutTrailingSeparator(pref);
        SDL_free(pref);
        return p;
    }
    std::string reason = SDL_GetError();
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    std::string fallback = ((ec ? fs::path("/tmp") : tmp) / "BrindleData").string();
    Log::Error("Per-user data folder unavailable (" + reason + "); using " + fallback);
    if (std::string err = EnsureFolder(fallback); !err.empty())
        Log::Error("Data folder '" + fallback + "' cannot be created: " + err);
    return fallback;
}

}  // namespace

const std::string& PersistentData::Path() {
    auto& chosen = Chosen();
    // The reference returned below is to the stored string itself, so a later SetPath() changes
    // what its holder sees.
    if (!chosen) chosen = DefaultFolder();
    return *chosen;
}

bool PersistentData::SetPath(const std::string& dir) {
    if (std::string err = EnsureFolder(dir); !err.empty()) {
        Log::Error("Data folder '" + dir + "' cannot be created: " + err);
        return false;
    }
    // Absolute, so that a later change of working folder cannot move the player's data.
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    // With "/work" as working folder, "a/../b/" normalises to "/work/b/" and is stored as
    // "/work/b".
    Chosen() = WithoutTrailingSeparator(ec ? dir : absolute.lexically_normal().string());
    return true;
}

std::string PersistentData::Combine(std::string_view name) { return (fs::path(Path()) / name).string(); }

void PersistentData::ResetForTesting() { Chosen().reset(); }

}  // namespace brindle
