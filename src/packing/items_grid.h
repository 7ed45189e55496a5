// A rectangular grid of square cells inside a container: which cells are usable, which item
// covers each, and the placement rules (where a world point falls, whether an item fits, how
// it snaps to the cells, how far an item on the grid may slide). The node's world position is
// the lower-left corner of cell (0, 0); columns count to the right and rows upward.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "packing/grids_sizes.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace Packing {

class Item;
class ItemsGrid;

struct Cell {
    brindle::Ref<Packing::Item> Item;  // the item covering the cell, or none
};

// The free run of an item taken off a grid, which bounds its slide.
struct ItemMovementData {
    brindle::Ref<ItemsGrid> Grid;
    bool CanMove = false;
    brindle::Vec2 InitialItemPosition{};
    brindle::Vec2 Min{};
    brindle::Vec2 Max{};
};

class ItemsGrid : public brindle::Component {
public:
    // Set by the level.
    int32_t _columns = 3;
    int32_t _rows = 2;
    GridsSizes _gridSize = GridsSizes::Small;
    brindle::Color _gizmosColor{1, 0, 0, 1};
    float _borderWidth = 0.05f;
    std::vector<bool> _gridMask;  // column + row * _columns; true marks a usable cell

    GridsSizes GridSize() const { return _gridSize; }
    int32_t Columns() const { return _columns; }
    int32_t Rows() const { return _rows; }
    float CellSide() const { return CellSizes::GetSize(_gridSize); }

    // Geometry.
    brindle::Vec3 CellToWorldPosition(int32_t x, int32_t y) const;
    // Left and bottom edges belong to the cell, right and top ones to the next.
    bool IsPointInsideCell(brindle::Vec3 point, int32_t cellX, int32_t cellY) const;

    // Queries.
    bool IsInsideGrid(int32_t column, int32_t row) const;
    bool IsUsable(int32_t column, int32_t row) const;
    std::vector<brindle::Vec3> GetAllCellsCenters() const;
    bool TryToGetCellCenter(int32_t column, int32_t row, brindle::Vec3& center) const;
    bool IsPointInsideEmptyCell(brindle::Vec3 point) const;
    bool TryGetCellAtWorldPosition(brindle::Vec3 point, brindle::Vec2Int& cellPosition) const;
    bool WillItemFitOnPosition(brindle::Vec3 itemPosition, const Item& item) const;
    // Bounds and occupancy only: the mask of usable cells and the item's offset play no part.
    bool WillItemFitOnCellPosition(const Item& item, int32_t cellX, int32_t cellY) const;
    bool WillItemFitOnAnyPosition(const Item& item) const;
    bool TryToFitItemOnAnyPosition(const Item& item, brindle::Vec2Int& cellPos) const;
    // The item covering the cell (none outside the grid).
    Item* ItemAt(int32_t column, int32_t row) const;

    // Changes.
    // Registers the item on the cells under its centres and snaps it onto them (over 0.3 s with
    // `animate`, else at once); `itemTweenCompleted` runs when it is there. False, with nothing
    // changed, when the size classes differ or any centre misses an empty usable cell.
    bool TryToPutItemOnGrid(Item& item, std::function<void()> itemTweenCompleted, bool animate);
    bool RemoveItemFromGrid(const Item& item);
    // The item must be off the grid already, or its own cells would block it.
    ItemMovementData CalculateItemMovementData(const Item& item);

    // Replaces a mask whose length does not match the grid by an all-true one.
    void OnValidate();
    void Awake() override;

    const std::vector<Cell>& cells() const { return Cells(); }

    static constexpr float kSnapDuration = 0.3f;

private:
    size_t Index(int32_t column, int32_t row) const { return static_cast<size_t>(column + row * _columns); }
    // The cells are made when the grid wakes; a grid asked before (a level being set up inside
    // a scene builder) makes them then.
    std::vector<Cell>& Cells() const;
    mutable std::vector<Cell> _cells;
};

}  // namespace Packing
