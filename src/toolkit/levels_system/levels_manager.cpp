/*
 * Builds one index-sorted list at construction from two kinds of level: asset objects and
 * components found on instantiated templates. Lookups then walk that list and ask Entry::Live for
 * each level, so a template level whose component has gone is skipped although its entry stays.
 * Sorting happens only here, so an index changed later is still matched by GetLevelByIndex but
 * does not move the level in Levels().
 */
#include "toolkit/levels_system/levels_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace VAdiva::Modules::LevelsSystem {

ILevel* LevelsManager::Entry::Live() const {
    // The shared_ptr keeps an asset level alive, but a template level's raw pointer is good only
    // while its component reference still holds.
    if (asset) return level;
    return component ? level : nullptr;
}

LevelsManager::LevelsManager(std::string resourcesPath, const LevelRegistry& registry)
    : resourcesPath_(std::move(resourcesPath)) {
    for (const LevelRegistry::Resource* resource : registry.ResourcesUnder(resourcesPath_)) {
        if (resource->asset) {
            std::shared_ptr<ILevel> level = resource->asset();
            if (!level) continue;  // a resource that is not a level
            ILevel* raw = level.get();
            _levels.push_back(Entry{std::move(level), nullptr, raw});
            continue;
        }
        if (!resource->prefab) continue;
        // Created with the first prefab, so a manager holding asset levels alone adds no node.
        if (!templatesRoot_) {
            brindle::Node* root = brindle::Node::Create("Level templates of " + resourcesPath_);
            root->SetActive(false);
            root->DontDestroyOnLoad();
            templatesRoot_ = root;
        }
        // Held in a batch so that a builder which ignores its parent still never wakes its
        // components before the tree is moved under the inactive root.
        brindle::ActivationBatch batch;
        brindle::Node* instance = resource->prefab->Instantiate(templatesRoot_.get());
        if (!instance) continue;
        if (instance->parent() != templatesRoot_.get()) instance->SetParent(templatesRoot_.get(), false);
        auto* level = instance->GetComponent<ILevel>();
        // Cross-casts from the interface to the component the entry will track; a null level gives
        // null here too.
        auto* component = dynamic_cast<brindle::Component*>(level);
        if (!level || !component) {
            brindle::Node::Destroy(instance);  // a template that is not a level
            continue;
        }
        _levels.push_back(Entry{nullptr, component, level});
    }
    std::stable_sort(_levels.begin(), _levels.end(),
                     [](const Entry& a, const Entry& b) { return a.level->Index() < b.level->Index(); });
}

LevelsManager::~LevelsManager() {
    if (templatesRoot_ && brindle::Engine::TryCurrent()) brindle::Node::Destroy(templatesRoot_.get());
}

std::vector<ILevel*> LevelsManager::Levels() const {
    std::vector<ILevel*> out;
    out.reserve(_levels.size());
    for (const Entry& e : _levels)
        if (ILevel* level = e.Live()) out.push_back(level);
    return out;
}

ILevel* LevelsManager::GetLevelByIndex(int index) const {
    for (const Entry& e : _levels)
        if (ILevel* level = e.Live(); level && level->Index() == index) return level;
    return nullptr;
}

ILevel* LevelsManager::GetNextLevel(const ILevel* level) const {
    if (!level) return nullptr;
    // Looks for exactly index + 1, so a gap ends the sequence: with levels 0, 1 and 3, the one
    // after 1 is null.
    return GetLevelByIndex(level->Index() + 1);
}

}  // namespace VAdiva::Modules::LevelsSystem
