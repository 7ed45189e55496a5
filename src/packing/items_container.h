// The container of a packing level (a fridge, a wardrobe...): the parent of its grids, the
// lids that close over it when it is full, and the component that recolours its parts.
#pragma once

#include <vector>

#include "packing/level_location.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {
class Node;
class SpriteRenderer;
}  // namespace brindle

namespace Packing {

class ItemsGrid;

// Recolours the parts of a container with a palette (one colour a part, in order).
class ColorsController : public brindle::Component {
public:
    std::vector<brindle::Ref<brindle::SpriteRenderer>> parts;
    void ApplyPalette(const std::vector<brindle::Color>& palette);
};

class ItemsContainer : public brindle::Component {
public:
    // Set by the level.
    std::vector<brindle::Ref<ItemsGrid>> _grids;
    brindle::Ref<Packing::ColorsController> _colorsController;
    LevelLocationRef _levelLocation;
    std::vector<brindle::Ref<brindle::Node>> _lids;
    float _closeDuration = 0.3f;

    std::vector<ItemsGrid*> Grids() const;
    Packing::ColorsController* ColorsController() const { return _colorsController.get(); }
    const LevelLocationRef& LevelLocation() const { return _levelLocation; }

    // Collects every grid among the descendants, in hierarchy order.
    void GrabGrids();
    // Every lid shows and swings shut: its x scale from 0 to 1 over the close duration.
    void CloseLids();

    void Awake() override;
};

}  // namespace Packing
