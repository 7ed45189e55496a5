// The bar of furniture still to be packed: one entry a piece, laid out in a row that is
// centred while it is narrower than the bar and scrolls sideways once it is wider.
#pragma once

#include <functional>
#include <vector>

#include "packing/drag_service.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {
class Node;
class ScrollView;
}  // namespace brindle

namespace Packing {

class ItemsBarItem;

class ItemsBar : public brindle::Component {
public:
    // Builds one entry under `parent` (the bar's scroll content).
    using EntryTemplate = std::function<ItemsBarItem*(brindle::Node* parent)>;

    static constexpr float kMoveDuration = 0.3f;
    static constexpr float kScrollDuration = 0.15f;

    // Set by the scene.
    brindle::Ref<brindle::ScrollView> _scrollRect;
    EntryTemplate _itemsBarItemTemplate;
    float _spacing = 72;
    OnItemSelectedEvent OnItemSelected;

    // One entry for every item of the level, sized against its tallest piece of furniture.
    void SetItems(const std::vector<Item*>& items);
    // Shows the entries whose item is not in the scene, then lays the row out on the next frame.
    void UpdateItems(bool animate);
    ItemsBarItem* GetItemBarForItem(const Item& item) const;

    const std::vector<brindle::Ref<ItemsBarItem>>& entries() const { return _itemsBarItems; }

private:
    brindle::Routine UpdateContent(bool animate);
    std::vector<brindle::Ref<ItemsBarItem>> _itemsBarItems;
    brindle::RoutineHandle layout_;
};

}  // namespace Packing
