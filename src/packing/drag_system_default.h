// Turns the pointer into packing moves: picks the item under it, takes it off its grid, moves
// it (freely for loose furniture, along one axis within its free run for items that live on
// the grid) and on release puts it on the first grid that takes it, or reports the failure.
// It knows nothing of levels or progress; it reports through its two events.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "packing/drag_service.h"
#include "packing/items_grid.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {
class Camera;
class Collider2D;
}  // namespace brindle

namespace Packing {

class DragSystemDefault : public brindle::Component, public IDragService {
public:
    enum class DragAxis : int32_t { Unknown = 0, Horizontal = 1, Vertical = 2 };

    // Pointer travel (squared, world units) that fixes the axis of an item sliding on its grid.
    static constexpr float kAxisLockDistanceSquared = 0.0225f;
    static constexpr float kReturnDuration = 0.2f;

    // Set by the scene.
    brindle::Ref<brindle::Camera> _camera;

    // IDragService.
    OnItemSelectedEvent& OnItemPickedUp() override { return _onItemPickedUp; }
    OnItemDroppedEvent& OnItemDropped() override { return _onItemDropped; }
    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool active) override { _isActive = active; }
    void SetGrids(std::vector<brindle::Ref<ItemsGrid>> grids) override { _grids = std::move(grids); }
    // An item pulled out of the items bar: shown at the pointer and picked.
    void SetItem(Item& item) override;

    void Update() override;

    // What the system holds now (tests and the driver's dump).
    Item* currentItem() const { return _currentItem.get(); }
    DragAxis itemDragAxis() const { return _itemDragAxis; }
    const ItemMovementData& itemMovementData() const { return _itemMovementData; }

    // Shared by every instance; used only inside one pointer query.
    static std::array<brindle::Collider2D*, 32> RaycastHits2DBuffer;

private:
    brindle::Vec3 GetCursorWorldPosition() const;
    Item* GetItemUnderCursor() const;
    void PickItem(Item& item);
    void MoveItem(Item& item);
    void DropItem();
    // Raises OnItemDropped with success for the item, if it is still there.
    void ReportDropped(const brindle::Ref<Item>& item, bool success);

    std::optional<std::vector<brindle::Ref<ItemsGrid>>> _grids;
    brindle::Ref<Item> _currentItem;
    ItemMovementData _itemMovementData;
    brindle::Vec3 _offset{};
    brindle::Vec3 _initialCursorWorldPosition{};
    DragAxis _itemDragAxis = DragAxis::Unknown;
    OnItemSelectedEvent _onItemPickedUp;
    OnItemDroppedEvent _onItemDropped;
    bool _isActive = false;
};

}  // namespace Packing
