/*
 * Holds the two server addresses and the privacy page address for the whole process, and builds
 * URL templates from them. Load, OverrideServer and SetAddresses replace stored values, and the
 * template functions read them at each call, so a template built earlier keeps the old address.
 * IsSafeRelativePath stands apart and checks the text of a path without touching the stored
 * addresses.
 */
#include "plover/plover_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/format.h"
#include "platform/sdk/link_opener.h"
#include "platform/storage/atomic_file.h"

namespace plover {

namespace {
struct Addresses {
    std::string production, test, privacy;
};
Addresses& Current() {
    static Addresses a;
    return a;
}
std::string WithoutTrailingSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

bool PloverSettings::Load(const std::string& path, std::string& error) {
    auto text = brindle::AtomicFile::ReadText(path);
    // Getting no text counts as having no settings: earlier addresses are cleared and the load
    // succeeds.
    if (!text) {
        Current() = {};
        return true;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so ends in the same error.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    // Filled aside and stored at the end, so a bad member leaves the previous addresses in force.
    Addresses a;
    for (auto [key, field] : {std::pair{"productionServer", &a.production}, std::pair{"testServer", &a.test},
                              std::pair{"privacyPolicyUrl", &a.privacy}}) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) {
            error = path + ": '" + key + "' must be text";
            return false;
        }
        std::string value = WithoutTrailingSlash(it->get<std::string>());
        // Text that is empty or only slashes passes as an unset address.
        if (!value.empty() && !brindle::LinkOpener::IsWebAddress(value)) {
            error = path + ": '" + key + "' is not an http or https address: " + value;
            return false;
        }
        *field = value;
    }
    Current() = a;
    return true;
}

std::string PloverSettings::DefaultPath() {
    return std::string(BRINDLE_ASSETS_DIR) + "/plover/settings.json";
}

bool PloverSettings::OverrideServer(const std::string& base) {
    std::string b = WithoutTrailingSlash(base);
    // Checked before either server is written; the privacy address is left alone.
    if (!brindle::LinkOpener::IsWebAddress(b)) return false;
    Current().production = b;
    Current().test = b;
    return true;
}

void PloverSettings::SetAddresses(const std::string& production, const std::string& test,
                                  const std::string& privacy) {
    Current() = {WithoutTrailingSlash(production), WithoutTrailingSlash(test), privacy};
}

const std::string& PloverSettings::ProductionServer() {
    return Current().production;
}
const std::string& PloverSettings::TestServer() {
    return Current().test;
}
const std::string& PloverSettings::PrivacyPolicyURL() {
    return Current().privacy;
}

// An unset server gives an empty template: the request then fails at once and says why.
std::string PloverSettings::ConfigUrlTemplate() {
    return Current().production.empty() ? "" : Current().production + "/{0}/config.json";
}
std::string PloverSettings::ProductionServerPathTemplate() {
    return Current().production.empty() ? "" : Current().production + "/{0}";
}
std::string PloverSettings::TestServerPathTemplate() {
    return Current().test.empty() ? "" : Current().test + "/{0}";
}

bool PloverSettings::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 512) return false;
    size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: for "a/" the second round
    // starts at 2, the length, finds an empty segment and returns false.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            // Characters such as '%', ':' and the backslash fall outside this set, so percent
            // escapes and addresses with a scheme are refused.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace plover
