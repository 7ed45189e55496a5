// A packing level in the scene: the component on the root of a level's object tree, holding
// its container and items. A level also carrying a TutorialController is a tutorial level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packing/level_definition.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace brindle {
class Node;
}

namespace Packing {

class Item;
class ItemsContainer;
class ItemsGrid;
class TutorialController;

class GameLevel : public brindle::Component {
public:
    // Set by the level template.
    std::string _guid;
    brindle::Ref<Packing::ItemsContainer> _itemsContainer;
    std::vector<brindle::Ref<Item>> _items;
    std::shared_ptr<const LevelDefinition> definition;  // what it was built from (dumps, messages)

    const std::string& Guid() const { return _guid; }
    std::vector<ItemsGrid*> Grids() const;
    std::vector<Item*> Items() const;
    Packing::ItemsContainer* ItemsContainer() const;
    TutorialController* Tutorial() const;

    // Authoring: collects the items and the first container among the descendants (logging
    // "container is not set" without one) and gives the level a new GUID.
    void GetAll();
    void GrabItems();
    void GrabContainer();
    void GetLevelLocationByContainer();
    // A new GUID when it has none (a level read from a file, or about to be stored).
    void EnsureGuid();
};

// The object template of one level: builds its tree, as a level prefab would be instantiated.
class LevelTemplate {
public:
    explicit LevelTemplate(std::shared_ptr<const LevelDefinition> definition)
        : definition_(std::move(definition)) {}
    const LevelDefinition& definition() const { return *definition_; }
    const std::string& Name() const { return definition_->name; }
    const std::string& Guid() const { return definition_->guid; }
    // The level's root (named "Level/<name>") under `parent`, with its GameLevel.
    GameLevel* Instantiate(brindle::Node* parent) const;

private:
    std::shared_ptr<const LevelDefinition> definition_;
};

using GameLevelRef = std::shared_ptr<const LevelTemplate>;

}  // namespace Packing
