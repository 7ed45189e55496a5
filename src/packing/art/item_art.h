// The furniture and household things of the packing levels, one painter a kind, each drawn to
// fill the box of the cells it covers (and only its covered cells, for the kinds that take
// shapes other than rectangles).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "packing/art/pack_brush.h"

namespace Packing::art {

struct ItemCanvas {
    Rect box;                 // the whole item, in pixels
    std::vector<Rect> cells;  // the covered cells, in pixels
    std::vector<bool> mask;   // column + row * width, row 0 at the bottom
    int width = 1, height = 1;
    bool rectangular = true;
};

using ItemPainter = std::function<void(const PackBrush&, const ItemCanvas&)>;

struct ItemKind {
    std::string name;
    ItemPainter paint;
    bool takesShapes = false;  // drawn cell by cell, so any mask suits it
};

const std::vector<ItemKind>& ItemKinds();
const ItemKind* FindItemKind(const std::string& name);

}  // namespace Packing::art
