// The lawn mazes of the mowing game as the designers draw them: rows of characters, one per
// cell of 0.78 world units, read once at start from assets/minigames/mowing.json and checked so
// a maze the mower could leave, or one without grass, stops start-up with a message.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

enum class LawnCell : uint8_t { Grass, Start, Fence, Stone, Flowers, Bush };

struct LawnPos {
    int col = 0, row = 0;  // row 0 is the top row as drawn
    auto operator<=>(const LawnPos&) const = default;
    LawnPos operator+(const LawnPos& o) const { return {col + o.col, row + o.row}; }
};

struct MowingLayout {
    // Cell centres lie on multiples of this in world space, the grid the mower snaps to.
    static constexpr float kCell = 0.78f;

    std::string name;
    int width = 0, height = 0;
    std::vector<LawnCell> cells;  // row by row from the top
    LawnPos start;
    int grassNum = 0;  // grass cells: the tiles to mow

    LawnCell At(LawnPos p) const;
    // Outside the grid counts as an obstacle.
    bool IsObstacle(LawnPos p) const;
    bool Inside(LawnPos p) const { return p.col >= 0 && p.row >= 0 && p.col < width && p.row < height; }
    // World position of a cell's centre. The grid's middle cell sits at the origin, so every
    // centre is a whole multiple of kCell.
    brindle::Vec2 CellCentre(LawnPos p) const;
    // The cell whose centre is nearest to a world point.
    LawnPos CellAt(brindle::Vec2 world) const;
    // The world rectangle the grid covers.
    brindle::Rect WorldRect() const;
};

class MowingLayouts {
public:
    // The characters of a row: '#' fence, 'o' stone, '*' flower bed, '&' bush, '.' grass and
    // 'M' the mower's start (a mowed cell).
    static constexpr int kMinSide = 4, kMaxWidth = 11, kMaxHeight = 15;

    // Reads {"levels": [{"name": ..., "rows": [...]}, ...]}. On the first problem returns false
    // with `error` naming `file` and the level ("...mowing.json: levels[2] (Stepping stones): row
    // 4 has 8 cells, row 0 has 9").
    static bool Parse(const std::string& text, const std::string& file, std::vector<MowingLayout>& out,
                      std::string& error);
    static bool Load(const std::string& file, std::vector<MowingLayout>& out, std::string& error);
    // One layout from its rows; false with the reason.
    static bool FromRows(const std::string& name, const std::vector<std::string>& rows, MowingLayout& out,
                         std::string& error);
};
