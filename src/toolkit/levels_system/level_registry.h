// The application's packaged level resources. Game set-up code registers each level under a
// resource path ("Levels/Forest/Level01"), either as a factory of an asset level or as a
// template whose root carries a level component; a LevelsManager loads every level under a
// folder of these paths. Registration happens at start-up, on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/prefab.h"
#include "toolkit/levels_system/i_level.h"

namespace VAdiva::Modules::LevelsSystem {

class LevelRegistry {
public:
    // Returns the asset when loaded; a null result means the resource is not a level.
    using AssetFactory = std::function<std::shared_ptr<ILevel>()>;

    struct Resource {
        std::string path;
        AssetFactory asset;         // set for asset levels
        brindle::PrefabRef prefab;  // set for template levels
    };

    // The registry that LevelsManager reads by default.
    static LevelRegistry& Packaged();

    // Both replace whatever was registered at that path. Paths are "/"-separated; leading and
    // trailing separators are ignored. False (and an error log) for an empty path or a null
    // factory or template.
    bool RegisterAsset(std::string_view path, AssetFactory factory);
    bool RegisterTemplate(std::string_view path, brindle::PrefabRef prefab);
    bool Unregister(std::string_view path);
    void Clear();
    bool Contains(std::string_view path) const;
    size_t size() const { return resources_.size(); }

    // Every resource at `folder` or below it, in path order; "" gives them all.
    // "Levels" takes in "Levels/A" and "Levels/B/C", not "LevelsExtra/A".
    std::vector<const Resource*> ResourcesUnder(std::string_view folder) const;

    static std::string NormalizePath(std::string_view path);

private:
    std::map<std::string, Resource, std::less<>> resources_;
};

}  // namespace VAdiva::Modules::LevelsSystem
