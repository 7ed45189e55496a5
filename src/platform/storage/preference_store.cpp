/*
 * Keeps typed preferences in a map that is filled from a JSON file on first use and written back
 * whole by Save(). Every getter, setter and delete goes through EnsureLoaded(), so a change is
 * made on top of what the file held. Changes only set dirty_, and Save() turns the map into three
 * sections, one per type, which Load() reads back. A damaged file is put aside under another name,
 * either moved as a whole or copied when some entries could still be used.
 */
#include "platform/storage/preference_store.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"

namespace brindle {

using nlohmann::json;

namespace {
// Gives the engine a distinct type to own the default store by. The path is worked out when the
// engine first builds this, so changing the data folder later does not move an existing store.
struct DefaultStore {
    PreferenceStore store{PersistentData::Combine(PreferenceStore::kFileName)};
};
}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {}
PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::Default() {
    return Engine::Current().Owned<DefaultStore>().store;
}

PreferenceStore* PreferenceStore::DefaultIfCreated() {
    Engine* engine = Engine::TryCurrent();
    DefaultStore* made = engine ? engine->FindOwned<DefaultStore>() : nullptr;
    return made ? &made->store : nullptr;
}

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading, so a missing or corrupt file is tried once and the store then carries on
    // with whatever was loaded.
    loaded_ = true;
    Load();
}

void PreferenceStore::Load() {
    AtomicFile::RemoveStaleTemporaries(path_);
    auto text = AtomicFile::ReadText(path_);
    if (!text) return;  // first start (or unreadable, which Read has logged)
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        // Not only syntax: a number beyond a double ("1e400") is refused as out of range.
        SetAside(e.what(), false);
        return;
    }
    if (!doc.is_object()) {
        SetAside("its top level is not an object", false);
        return;
    }
    // Entries of the wrong type are skipped; the rest are kept so one bad value costs one key.
    std::string badEntries;
    // `accept` both checks a value and stores it, returning false when it refuses. A key already
    // taken by an earlier section is refused before `accept` runs: with "volume" under both "ints"
    // and "floats", the int stays and the float is reported. A section that is absent is no error.
    auto section = [&](const char* name, auto accept) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (!it->is_object()) {
            badEntries += std::string(badEntries.empty() ? "" : ", ") + "section '" + name + "'";
            return;
        }
        for (auto& [key, v] : it->items()) {
            if (values_.count(key) || !accept(key, v))
                badEntries += std::string(badEntries.empty() ? "" : ", ") + "'" + key + "'";
        }
    };
    section("ints", [&](const std::string& key, const json& v) {
        if (!v.is_number_integer()) return false;
        auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        values_[key] = static_cast<int>(n);
        return true;
    });
    section("floats", [&](const std::string& key, const json& v) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // Tested after narrowing, because 1e300 is finite as a double but infinite as a float.
        // Whole numbers are accepted too, so a hand-written 1 loads as 1.0f.
        if (!std::isfinite(static_cast<float>(d))) return false;
        values_[key] = static_cast<float>(d);
        return true;
    });
    section("strings", [&](const std::string& key, const json& v) {
        if (!v.is_string()) return false;
        values_[key] = v.get<std::string>();
        return true;
    });
    if (!badEntries.empty()) {
        // Copied rather than moved, so the original stays in place until the next Save() replaces
        // it.
        SetAside("these entries are malformed: " + badEntries, true);
        dirty_ = true;  // the next save rewrites the file without them
    }
}

void PreferenceStore::SetAside(const std::string& why, bool keepOriginal) {
    // Never deleted: a later version or a person may still recover what it held.
    std::string aside = path_ + ".corrupt";
    // The first copy is "preferences.json.corrupt", the next "preferences.json.2.corrupt", then
    // ".3.corrupt", so earlier copies are passed over.
    for (int n = 2; AtomicFile::Exists(aside) && n < 1000; ++n) aside = path_ + "." + std::to_string(n) + ".corrupt";
    bool kept;
    if (keepOriginal) {
        auto bytes = AtomicFile::Read(path_);
        auto result = bytes ? AtomicFile::Write(aside, *bytes) : WriteResult{false, "it could not be read again"};
        if (!result) Log::Error("Could not copy the preferences file aside: " + result.error);
        kept = result.ok;
    } else {
        kept = AtomicFile::Move(path_, aside);
    }
    if (keepOriginal)
        Log::Error("Preferences file '" + path_ + "' is partly corrupt (" + why + "); the readable values are kept" +
                   (kept ? " and a copy is at '" + aside + "'" : std::string()));
    else
        Log::Error("Preferences file '" + path_ + "' is corrupt (" + why + "); starting with empty preferences" +
                   (kept ? "; the old file is at '" + aside + "'" : std::string()));
}

// Storing an equal value of the same type leaves dirty_ alone and so costs no file write. The type
// counts as well: setting float 1.0 over int 1 replaces the entry and marks the store changed.
template <class T>
void PreferenceStore::Set(const std::string& key, T value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<T>(it->second) && std::get<T>(it->second) == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

// No conversion between types takes place: a key stored as int 3 gives GetFloat() its default, not
// 3.0f.
template <class T>
T PreferenceStore::Get(const std::string& key, T defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set<int>(key, value); }
int PreferenceStore::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Preference '" + key + "' not stored: the value is not a finite number");
        return;
    }
    Set<float>(key, value);
}
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set<std::string>(key, value); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // erase() returns how many entries went, so deleting an absent key does not cause a save.
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    // Has to be tested before clear(), after which the map is empty in either case.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool PreferenceStore::Save() {
    // A store that was never used is not dirty, so saving it neither reads nor writes the file.
    if (!dirty_) return true;
    // Made as objects explicitly because a default json value is null, and Load() would report a
    // null section as malformed when no key of that type exists.
    json ints = json::object(), floats = json::object(), strings = json::object();
    // The section records the type, so a float 2.0 comes back as a float and not an int. Floats
    // widen to double exactly, and narrowing them on load gives the same float again.
    for (auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&v)) floats[key] = *f;
        else strings[key] = std::get<std::string>(v);
    }
    json doc = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Replacing invalid UTF-8 keeps a bad string from making the whole save throw.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    auto result = AtomicFile::Write(path_, text);
    if (!result) {
        Log::Error("Preferences not saved: " + result.error);
        return false;
    }
    // Reached only after the write succeeded; until then the changes stay pending.
    dirty_ = false;
    return true;
}

}  // namespace brindle
