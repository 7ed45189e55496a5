// The drag service as both game shells see it: two events and the switch, the grids drops go
// to, and the hand-over of an item pulled out of the items bar. A plain interface, so the
// packing puzzle needs no service frame; the shell registers an adapter of it as its service.
#pragma once

#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/signal.h"

namespace Packing {

class Item;
class ItemsGrid;

struct ItemDroppedEventData {
    bool Success = false;
    brindle::Ref<Packing::Item> Item;
};

using OnItemSelectedEvent = brindle::Signal<Item&>;
using OnItemDroppedEvent = brindle::Signal<const ItemDroppedEventData&>;

class IDragService {
public:
    virtual ~IDragService() = default;
    virtual OnItemSelectedEvent& OnItemPickedUp() = 0;
    virtual OnItemDroppedEvent& OnItemDropped() = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    virtual void SetGrids(std::vector<brindle::Ref<ItemsGrid>> grids) = 0;
    virtual void SetItem(Item& item) = 0;
};

}  // namespace Packing
