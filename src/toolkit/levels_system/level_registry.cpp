/*
 * Stores level resources in a map from normalized path to either an asset factory or a prefab.
 * Registration, removal and lookup pass their path through NormalizePath, so differently slashed
 * spellings meet at one key. ResourcesUnder then picks out a folder's entries by prefix.
 */
#include "toolkit/levels_system/level_registry.h"

#include "platform/engine/log.h"

namespace VAdiva::Modules::LevelsSystem {

LevelRegistry& LevelRegistry::Packaged() {
    // Built on the first call and shared by the whole process, so its entries outlast any single
    // engine run.
    static LevelRegistry registry;
    return registry;
}

std::string LevelRegistry::NormalizePath(std::string_view path) {
    // Only the ends are trimmed: "/Levels/A/" becomes "Levels/A" and "//" becomes empty, while
    // doubled separators inside the path stay.
    size_t b = 0, e = path.size();
    while (b < e && path[b] == '/') ++b;
    while (e > b && path[e - 1] == '/') --e;
    return std::string(path.substr(b, e - b));
}

bool LevelRegistry::RegisterAsset(std::string_view path, AssetFactory factory) {
    std::string key = NormalizePath(path);
    if (key.empty() || !factory) {
        brindle::Log::Error("Level resource not registered: " +
                            std::string(key.empty() ? "the path is empty" : "the factory is empty") + " ('" +
                            std::string(path) + "')");
        return false;
    }
    // The whole entry is overwritten, so a prefab registered earlier at this path goes and just
    // one of the two kinds is set.
    resources_[key] = Resource{key, std::move(factory), nullptr};
    return true;
}

bool LevelRegistry::RegisterTemplate(std::string_view path, brindle::PrefabRef prefab) {
    std::string key = NormalizePath(path);
    if (key.empty() || !prefab) {
        brindle::Log::Error("Level resource not registered: " +
                            std::string(key.empty() ? "the path is empty" : "the template is empty") + " ('" +
                            std::string(path) + "')");
        return false;
    }
    resources_[key] = Resource{key, nullptr, std::move(prefab)};
    return true;
}

bool LevelRegistry::Unregister(std::string_view path) {
    auto it = resources_.find(NormalizePath(path));
    if (it == resources_.end()) return false;
    resources_.erase(it);
    return true;
}

void LevelRegistry::Clear() {
    resources_.clear();
}

bool LevelRegistry::Contains(std::string_view path) const {
    return resources_.find(NormalizePath(path)) != resources_.end();
}

// The pointers lead into the map's own entries: they hold until that entry is unregistered or the
// registry cleared, and registering the path again changes what they show.
std::vector<const LevelRegistry::Resource*> LevelRegistry::ResourcesUnder(std::string_view folder) const {
    std::string root = NormalizePath(folder);
    std::vector<const Resource*> out;
    // The map sorts paths as text, so "Level10" comes before "Level2".
    for (const auto& [path, resource] : resources_) {
        // The size test guards the index of the character after the prefix, which must be a
        // separator. For root "Levels", index 6 is '/' in "Levels/A" but 'E' in "LevelsExtra/A".
        bool inside = root.empty() || path == root ||
                      (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                       path[root.size()] == '/');
        if (inside) out.push_back(&resource);
    }
    return out;
}

}  // namespace VAdiva::Modules::LevelsSystem
