// The ordered list of levels packaged under one resource folder, looked up by index.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "toolkit/levels_system/i_level.h"
#include "toolkit/levels_system/level_registry.h"

namespace brindle {
class Component;
class Node;
}  // namespace brindle

namespace VAdiva::Modules::LevelsSystem {

class LevelsManager {
public:
    // Loads every level registered at `resourcesPath` or below it. Asset levels are made by
    // their factories and owned by this manager. Template levels are built once, under a
    // hidden inactive root kept across scene changes, so their components never wake and
    // live exactly as long as this manager; the level is the root's ILevel component.
    explicit LevelsManager(std::string resourcesPath,
                           const LevelRegistry& registry = LevelRegistry::Packaged());
    ~LevelsManager();
    LevelsManager(const LevelsManager&) = delete;
    LevelsManager& operator=(const LevelsManager&) = delete;

    const std::string& resourcesPath() const { return resourcesPath_; }

    // Sorted by Index ascending; levels with the same index keep their path order.
    std::vector<ILevel*> Levels() const;

    // The first level with that index, or null.
    ILevel* GetLevelByIndex(int index) const;
    // As above, and null too when that level is not a T.
    template <class T>
    T* GetLevelByIndex(int index) const {
        return dynamic_cast<T*>(GetLevelByIndex(index));
    }
    // The level whose index follows `level`'s, or null (also for a null `level`).
    ILevel* GetNextLevel(const ILevel* level) const;

private:
    struct Entry {
        std::shared_ptr<ILevel> asset;
        brindle::Ref<brindle::Component> component;  // for template levels
        ILevel* level = nullptr;
        ILevel* Live() const;
    };
    std::string resourcesPath_;
    std::vector<Entry> _levels;
    brindle::Ref<brindle::Node> templatesRoot_;
};

}  // namespace VAdiva::Modules::LevelsSystem
