// The size classes of packing grids and items, and the side of one square cell of each class
// in world units. An item goes only on a grid of its own class.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Packing {

enum class GridsSizes : int32_t { Small = 0, Medium = 1, Big = 2, Fridge1 = 3, Fridge2 = 4, Fridge3 = 5 };

class CellSizes {
public:
    static constexpr float SmallGridSize = 1.69f;
    static constexpr float MediumGridSize = 2.08f;
    static constexpr float BigGridSize = 2.77f;
    static constexpr float FridgeGrid1 = 3.1f;
    static constexpr float FridgeGrid2 = 2.35f;
    static constexpr float FridgeGrid3 = 1.9f;

    // The cell side of the class. A value outside the enumeration throws std::out_of_range
    // naming the argument "gridSizes": such a value can only come from a programming error, as
    // level files are checked by name when they are read.
    static float GetSize(GridsSizes gridSizes);
};

// "Small", "Medium", ... as level files spell them.
const char* GridsSizesName(GridsSizes size);
std::optional<GridsSizes> ParseGridsSizes(std::string_view name);

}  // namespace Packing
