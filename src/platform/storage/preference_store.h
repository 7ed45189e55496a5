// The key-value preference store (int, float and string values by key), kept in memory and
// written atomically as one JSON file in the data folder on Save() and when the app pauses or quits.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace brindle {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // A store backed by the file at `filePath`. Nothing is read until the first use.
    explicit PreferenceStore(std::string filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The current engine's store: "preferences.json" in PersistentData::Path() as it is at the
    // first call (so choose the data folder before); a new engine reads the file afresh. Like
    // the rest of the store, main thread only.
    static PreferenceStore& Default();
    // The default store if this engine made it (the auto-save uses this so it creates nothing);
    // null with no engine.
    static PreferenceStore* DefaultIfCreated();

    // A getter returns `defaultValue` when the key is missing or holds another type.
    void SetInt(const std::string& key, int value);
    int GetInt(const std::string& key, int defaultValue = 0);
    // Non-finite values are refused (logged): JSON cannot hold them, and writing one would
    // make the whole file unreadable at the next start.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    void SetString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");

    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file if anything changed since the last successful save. A failure is logged,
    // returns false and keeps the changes pending, so the next Save tries again.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void EnsureLoaded();
    void Load();
    void SetAside(const std::string& why, bool keepOriginal);
    template <class T>
    void Set(const std::string& key, T value);
    template <class T>
    T Get(const std::string& key, T defaultValue);

    std::string path_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace brindle
