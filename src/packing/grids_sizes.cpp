/*
 * Maps each grid class to its cell side and to its name, and names back to classes. The name
 * functions use the enumerator's number as an index, so they rely on the values running from 0 to
 * 5.
 */
#include "packing/grids_sizes.h"

#include <stdexcept>
#include <string>

namespace Packing {

float CellSizes::GetSize(GridsSizes gridSizes) {
    switch (gridSizes) {
        case GridsSizes::Small:
            return SmallGridSize;
        case GridsSizes::Medium:
            return MediumGridSize;
        case GridsSizes::Big:
            return BigGridSize;
        case GridsSizes::Fridge1:
            return FridgeGrid1;
        case GridsSizes::Fridge2:
            return FridgeGrid2;
        case GridsSizes::Fridge3:
            return FridgeGrid3;
    }
    // Reached only by a number cast to the enumeration without a matching case.
    throw std::out_of_range("gridSizes: " + std::to_string(static_cast<int32_t>(gridSizes)) +
                            " is not a grid size");
}

namespace {
// Must stay in enumerator order; a new class also needs both limits of 6 raised.
constexpr const char* kNames[] = {"Small", "Medium", "Big", "Fridge1", "Fridge2", "Fridge3"};
}

const char* GridsSizesName(GridsSizes size) {
    const auto i = static_cast<int32_t>(size);
    return i >= 0 && i < 6 ? kNames[i] : "?";
}

// The match is exact, including case: "big" gives nullopt.
std::optional<GridsSizes> ParseGridsSizes(std::string_view name) {
    for (int32_t i = 0; i < 6; ++i)
        if (name == kNames[i]) return static_cast<GridsSizes>(i);
    return std::nullopt;
}

}  // namespace Packing
