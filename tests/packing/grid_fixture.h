// Grids and items made by hand for the placement tests: a grid at a chosen corner, items of a
// chosen shape at a chosen place, each on its own node.
#pragma once

#include <string>
#include <vector>

#include "packing/item.h"
#include "packing/items_grid.h"
#include "packing_fixture.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace packing_test {

// Rows of '#' and '.', the top row first, as a mask indexed column + row * width from the bottom.
inline std::vector<bool> Mask(const std::vector<std::string>& rows) {
    const size_t h = rows.size(), w = rows.empty() ? 0 : rows[0].size();
    std::vector<bool> m(w * h);
    for (size_t r = 0; r < h; ++r)
        for (size_t c = 0; c < w; ++c) m[c + r * w] = rows[h - 1 - r][c] == '#';
    return m;
}

class GridTest : public PackingTest {
protected:
    Packing::ItemsGrid* MakeGrid(int cols, int rows, brindle::Vec2 corner = {0, 0},
                                 Packing::GridsSizes size = Packing::GridsSizes::Big,
                                 const std::vector<std::string>& mask = {}) {
        brindle::ActivationBatch batch;
        brindle::Node* n = brindle::Node::Create("Grid");
        n->transform().SetPosition({corner.x, corner.y, 0});
        auto* g = n->AddComponent<Packing::ItemsGrid>();
        g->_columns = cols;
        g->_rows = rows;
        g->_gridSize = size;
        if (!mask.empty()) g->_gridMask = Mask(mask);
        return g;
    }
    // An item whose picture is centred on its node (the offset a level gives by default).
    Packing::Item* MakeItem(
        const std::vector<std::string>& shape, brindle::Vec2 at = {0, 0},
        Packing::GridsSizes size = Packing::GridsSizes::Big,
        Packing::Item::ItemBehaviours behaviour = Packing::Item::ItemBehaviours::Default) {
        brindle::ActivationBatch batch;
        brindle::Node* n = brindle::Node::Create("Item");
        n->transform().SetPosition({at.x, at.y, 0});
        auto* item = n->AddComponent<Packing::Item>();
        item->_width = static_cast<int32_t>(shape[0].size());
        item->_height = static_cast<int32_t>(shape.size());
        item->_itemOnGrid = Mask(shape);
        item->_gridSize = size;
        item->_itemBehaviour = behaviour;
        item->_offset = {-(static_cast<float>(item->_width) - 1) / 2,
                         -(static_cast<float>(item->_height) - 1) / 2};
        item->_spriteRenderer = n->AddComponent<brindle::SpriteRenderer>();
        const float a = Packing::CellSizes::GetSize(size);
        for (int32_t r = 0; r < item->_height; ++r)
            for (int32_t c = 0; c < item->_width; ++c)
                if (item->_itemOnGrid[static_cast<size_t>(c + r * item->_width)]) {
                    auto* box = n->AddComponent<brindle::BoxCollider2D>(brindle::Vec2{a, a});
                    box->offset = {a * (static_cast<float>(c) + item->_offset.x),
                                   a * (static_cast<float>(r) + item->_offset.y)};
                }
        return item;
    }
    // Where an item's node stands when its cell (0, 0) lies on the grid's cell (x, y).
    static brindle::Vec2 On(const Packing::ItemsGrid& g, const Packing::Item& item, int x, int y) {
        const float a = g.CellSide();
        const brindle::Vec3 c = g.CellToWorldPosition(x, y);
        return {c.x - a * item.GridOffset().x, c.y - a * item.GridOffset().y};
    }
    static std::vector<std::vector<int>> Occupancy(const Packing::ItemsGrid& g,
                                                   const std::vector<Packing::Item*>& items) {
        std::vector<std::vector<int>> rows;
        for (int r = g.Rows() - 1; r >= 0; --r) {
            std::vector<int> row;
            for (int c = 0; c < g.Columns(); ++c) {
                int who = 0;
                for (size_t i = 0; i < items.size(); ++i)
                    if (g.ItemAt(c, r) == items[i]) who = static_cast<int>(i) + 1;
                row.push_back(who);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace packing_test
