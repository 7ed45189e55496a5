/*
 * Records which item covers which cell and answers whether an item fits. Queries by world point
 * find the cell under the point, then look at the mask and the cell's item; placing and sliding
 * are built on these. A second group of queries works on cell coordinates alone. Both groups read
 * the same cell list, so an item still registered there counts as an obstacle to itself and has to
 * be removed before a new place is tested.
 */
#include "packing/items_grid.h"

#include "packing/item.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

void ItemsGrid::Awake() {
    OnValidate();
    _cells.assign(static_cast<size_t>(std::max(0, _columns * _rows)), Cell{});
}

void ItemsGrid::OnValidate() {
    const size_t n = static_cast<size_t>(std::max(0, _columns * _rows));
    // Only the length is compared, so a mask of the right length keeps its holes.
    if (_gridMask.size() != n) _gridMask.assign(n, true);
}

std::vector<Cell>& ItemsGrid::Cells() const {
    const size_t n = static_cast<size_t>(std::max(0, _columns * _rows));
    // Resizes only when the dimensions no longer match, so the items registered in the cells
    // survive ordinary calls.
    if (_cells.size() != n) _cells.resize(n);
    return _cells;
}

Vec3 ItemsGrid::CellToWorldPosition(int32_t x, int32_t y) const {
    const float a = CellSide();
    const Vec3 p = transform().position();
    // The half side moves from the cell's corner to its centre: with side 1 and the grid at (2,
    // 3), cell (1, 0) has its centre at (3.5, 3.5).
    return {p.x + a * static_cast<float>(x) + a / 2, p.y + a * static_cast<float>(y) + a / 2, p.z};
}

bool ItemsGrid::IsPointInsideCell(Vec3 point, int32_t cellX, int32_t cellY) const {
    // The square centred on the cell's centre. Its edges are computed from the grid's corner
    // rather than from the centre, so neighbouring cells share their edges exactly and a point
    // on a border never falls between two cells.
    const float a = CellSide();
    const Vec3 p = transform().position();
    const float xMin = p.x + a * static_cast<float>(cellX), xMax = p.x + a * static_cast<float>(cellX + 1);
    const float yMin = p.y + a * static_cast<float>(cellY), yMax = p.y + a * static_cast<float>(cellY + 1);
    return xMin <= point.x && point.x < xMax && yMin <= point.y && point.y < yMax;
}

bool ItemsGrid::IsInsideGrid(int32_t column, int32_t row) const {
    return column >= 0 && column < _columns && row >= 0 && row < _rows;
}

bool ItemsGrid::IsUsable(int32_t column, int32_t row) const {
    if (!IsInsideGrid(column, row)) return false;
    const size_t i = Index(column, row);
    // A cell beyond the end of the mask counts as usable, so a grid whose mask has not been filled
    // yet still works.
    return i >= _gridMask.size() || _gridMask[i];
}

std::vector<Vec3> ItemsGrid::GetAllCellsCenters() const {
    std::vector<Vec3> out;
    for (int32_t row = 0; row < _rows; ++row)
        for (int32_t column = 0; column < _columns; ++column)
            if (IsUsable(column, row)) out.push_back(CellToWorldPosition(column, row));
    return out;
}

bool ItemsGrid::TryToGetCellCenter(int32_t column, int32_t row, Vec3& center) const {
    if (!IsUsable(column, row)) {
        center = {};
        return false;
    }
    center = CellToWorldPosition(column, row);
    return true;
}

bool ItemsGrid::IsPointInsideEmptyCell(Vec3 point) const {
    const auto& cells = Cells();
    for (int32_t row = 0; row < _rows; ++row)
        for (int32_t column = 0; column < _columns; ++column) {
            if (!IsUsable(column, row) || !IsPointInsideCell(point, column, row)) continue;
            // Cells do not overlap, so the first one holding the point settles the answer and the
            // search can stop.
            return !cells[Index(column, row)].Item;
        }
    return false;
}

bool ItemsGrid::TryGetCellAtWorldPosition(Vec3 point, Vec2Int& cellPosition) const {
    for (int32_t row = 0; row < _rows; ++row)
        for (int32_t column = 0; column < _columns; ++column)
            if (IsPointInsideCell(point, column, row)) {
                cellPosition = {column, row};
                return true;
            }
    cellPosition = {0, 0};
    return false;
}

bool ItemsGrid::WillItemFitOnPosition(Vec3 itemPosition, const Item& item) const {
    // The item itself stays where it is: its cell centres are shifted by the distance to the
    // tested position and checked there.
    const Vec3 move = itemPosition - item.transform().position();
    for (const Vec3& c : item.GetCellsCenters())
        if (!IsPointInsideEmptyCell(c + move)) return false;
    return true;
}

bool ItemsGrid::WillItemFitOnCellPosition(const Item& item, int32_t cellX, int32_t cellY) const {
    // The item's whole rectangle must lie inside, holes included, which also keeps the index below
    // in range. An item 2 wide on 3 columns passes at cellX 0 or 1 but not at 2, since 2 + 2 > 3.
    if (cellX < 0 || cellY < 0 || cellX + item.Width() > _columns || cellY + item.Height() > _rows)
        return false;
    const auto& cells = Cells();
    const auto& mask = item.CellsMask();
    for (int32_t row = 0; row < item.Height(); ++row)
        for (int32_t column = 0; column < item.Width(); ++column) {
            const size_t m = static_cast<size_t>(column + row * item.Width());
            // A hole in the item's shape needs no free cell, so another item may already be there.
            if (m < mask.size() && !mask[m]) continue;
            if (cells[Index(cellX + column, cellY + row)].Item) return false;
        }
    return true;
}

bool ItemsGrid::WillItemFitOnAnyPosition(const Item& item) const {
    Vec2Int unused;
    return TryToFitItemOnAnyPosition(item, unused);
}

bool ItemsGrid::TryToFitItemOnAnyPosition(const Item& item, Vec2Int& cellPos) const {
    // Searches from the bottom row up and from left to right, so the lowest, then leftmost, place
    // wins.
    for (int32_t row = 0; row < _rows; ++row)
        for (int32_t column = 0; column < _columns; ++column)
            if (WillItemFitOnCellPosition(item, column, row)) {
                cellPos = {column, row};
                return true;
            }
    cellPos = {0, 0};
    return false;
}

Item* ItemsGrid::ItemAt(int32_t column, int32_t row) const {
    return IsInsideGrid(column, row) ? Cells()[Index(column, row)].Item.get() : nullptr;
}

bool ItemsGrid::TryToPutItemOnGrid(Item& item, std::function<void()> itemTweenCompleted, bool animate) {
    if (_gridSize != item.GridSize()) {
        Log::Error("Item grid size doesn't match grid size of this grid.");
        return false;
    }
    const std::vector<Vec3> centres = item.GetCellsCenters();
    if (centres.empty()) return false;
    // Every centre is checked before a cell is written, so a refusal leaves the grid as it was.
    for (const Vec3& c : centres)
        if (!IsPointInsideEmptyCell(c)) return false;
    Vec2Int anchor;
    if (!TryGetCellAtWorldPosition(centres.front(), anchor)) return false;
    auto& cells = Cells();
    for (const Vec3& c : centres) {
        Vec2Int cell;
        if (TryGetCellAtWorldPosition(c, cell)) cells[Index(cell.x, cell.y)].Item = &item;
    }
    // The whole item moves by the gap between its first centre and the centre of the cell under
    // it. With that centre at (1.6, 0.4) and the cell's at (1.5, 0.5), the item shifts by (-0.1,
    // 0.1).
    const Vec3 target =
        item.transform().position() + (CellToWorldPosition(anchor.x, anchor.y) - centres.front());
    // Tweens still running on the node would pull it away from the new target, so they end first.
    Tween::KillAll(item.node());
    if (animate) {
        // The cells are already taken while the item is still sliding; the callback waits for the
        // end of the slide.
        Tween move = Tween::Move(&item.node(), target, kSnapDuration);
        if (itemTweenCompleted) move.OnComplete(std::move(itemTweenCompleted));
        item.SetMoveTween(move);
    } else {
        item.transform().SetPosition(target);
        if (itemTweenCompleted) itemTweenCompleted();
    }
    return true;
}

bool ItemsGrid::RemoveItemFromGrid(const Item& item) {
    bool removed = false;
    for (Cell& c : Cells())
        if (c.Item.get() == &item) {
            // No break here, because an item covers one cell for each of its centres.
            c.Item.reset();
            removed = true;
        }
    return removed;
}

ItemMovementData ItemsGrid::CalculateItemMovementData(const Item& item) {
    const float a = CellSide();
    const Vec3 p = item.transform().position();
    // Each direction on its own axis from p, a whole cell at a time, up to the first blocked or
    // missing cell; the grid's size bounds every walk.
    auto run = [&](Vec3 step) {
        // d is the distance known to be free, and each try looks one cell further. With side 1 and
        // two free cells ahead, steps 1 and 2 pass, step 3 fails and the result is 2.
        float d = 0;
        while (WillItemFitOnPosition(p + step * (d + a), item)) d += a;
        return d;
    };
    const float r = run({1, 0, 0}), l = run({-1, 0, 0}), u = run({0, 1, 0}), dn = run({0, -1, 0});
    ItemMovementData data;
    data.Grid = this;
    data.CanMove = true;
    data.InitialItemPosition = {p.x, p.y};
    // The left and down runs are positive lengths, hence the subtraction: from x = 2.5 with l = 1
    // and r = 2, the item may slide between 1.5 and 4.5.
    data.Min = {p.x - l, p.y - dn};
    data.Max = {p.x + r, p.y + u};
    return data;
}

}  // namespace Packing
