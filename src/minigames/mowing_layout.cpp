/*
 * Reads lawns from JSON text and converts between their cells and world positions. Loading goes
 * from file to text to one list of rows per lawn, and each step reports failure through its return
 * value and an error text that names the place. A lawn is accepted only if it is rectangular,
 * within the size limits, closed by obstacles along its edge, and has one start and some grass.
 * The grid puts row 0 at the top and its middle cell on the world origin, so cell centres are
 * whole multiples of the cell size.
 */
#include "minigames/mowing_layout.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/format.h"
#include "platform/storage/atomic_file.h"

using brindle::Format;
using brindle::Vec2;

// Cells are stored row by row. Anything outside reads as fence, so callers can look past the edge
// without a check of their own.
LawnCell MowingLayout::At(LawnPos p) const {
    if (!Inside(p)) return LawnCell::Fence;
    return cells[static_cast<size_t>(p.row * width + p.col)];
}

// The start cell is open ground like grass, so the mower can drive over it again.
bool MowingLayout::IsObstacle(LawnPos p) const {
    LawnCell c = At(p);
    return c != LawnCell::Grass && c != LawnCell::Start;
}

// The integer halves choose the cell that lies on the origin. With width 7, columns 0 to 6 run
// from -3 to 3 cells; with width 8 they run from -4 to 3, so an even lawn reaches one cell further
// left. Rows count down while world y goes up, hence the swapped subtraction.
Vec2 MowingLayout::CellCentre(LawnPos p) const {
    return {static_cast<float>(p.col - width / 2) * kCell, static_cast<float>(height / 2 - p.row) * kCell};
}

// The inverse of CellCentre, using the same halves: with width 7, an x of -2.1 cells rounds to -2
// and gives column 1. The result may lie outside the lawn, which At reads as fence.
LawnPos MowingLayout::CellAt(Vec2 world) const {
    return {static_cast<int>(std::lround(world.x / kCell)) + width / 2,
            height / 2 - static_cast<int>(std::lround(world.y / kCell))};
}

// The rectangle starts at its lower left corner. With 9 rows, the centre of row 0 is at 4 cells
// and the bottom edge at 4 - 8.5 = -4.5, half a cell below the last row's centre.
brindle::Rect MowingLayout::WorldRect() const {
    Vec2 topLeft = CellCentre({0, 0});
    return {topLeft.x - kCell / 2, topLeft.y - kCell * (static_cast<float>(height) - 0.5f),
            kCell * static_cast<float>(width), kCell * static_cast<float>(height)};
}

// The layout is reset and then filled as the rows are read, so after a failure it holds only part
// of a lawn and must not be used.
bool MowingLayouts::FromRows(const std::string& name, const std::vector<std::string>& rows, MowingLayout& out,
                             std::string& error) {
    out = MowingLayout{};
    out.name = name;
    out.height = static_cast<int>(rows.size());
    // Row 0 sets the width that the other rows must match. No rows at all count as 0 x 0 and fail
    // the size check.
    out.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    if (out.width < kMinSide || out.height < kMinSide || out.width > kMaxWidth || out.height > kMaxHeight) {
        error = Format("the lawn is {0} x {1} cells; it must be {2} to {3} wide and {2} to {4} high",
                       out.width, out.height, kMinSide, kMaxWidth, kMaxHeight);
        return false;
    }
    int starts = 0;
    for (int r = 0; r < out.height; ++r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        if (static_cast<int>(row.size()) != out.width) {
            error = Format("row {0} has {1} cells, row 0 has {2}", r, row.size(), out.width);
            return false;
        }
        for (int c = 0; c < out.width; ++c) {
            LawnCell cell;
            // Each byte is one cell, so a character outside ASCII counts as several columns and is
            // refused.
            switch (row[static_cast<size_t>(c)]) {
                case '.':
                    cell = LawnCell::Grass;
                    break;
                case 'M':
                    cell = LawnCell::Start;
                    break;
                case '#':
                    cell = LawnCell::Fence;
                    break;
                case 'o':
                    cell = LawnCell::Stone;
                    break;
                case '*':
                    cell = LawnCell::Flowers;
                    break;
                case '&':
                    cell = LawnCell::Bush;
                    break;
                default:
                    error = Format("row {0} column {1}: '{2}' is not a cell (use # o * & . M)", r, c,
                                   std::string(1, row[static_cast<size_t>(c)]));
                    return false;
            }
            // The mower drives until something stops it, so the edge must hold it in.
            const bool edge = r == 0 || c == 0 || r == out.height - 1 || c == out.width - 1;
            if (edge && (cell == LawnCell::Grass || cell == LawnCell::Start)) {
                error = Format(
                    "row {0} column {1} is on the edge and must be an obstacle, so the mower stays in", r, c);
                return false;
            }
            if (cell == LawnCell::Start) {
                // A later start overwrites an earlier one; the count checked after the loop
                // rejects such a lawn, so the position kept is the only one.
                ++starts;
                out.start = {c, r};
            }
            // The start cell is left out, so the number covers only tiles that have grass to mow.
            if (cell == LawnCell::Grass) ++out.grassNum;
            out.cells.push_back(cell);
        }
    }
    if (starts != 1) {
        error = Format("the lawn needs exactly one mower start 'M', has {0}", starts);
        return false;
    }
    // LevelControler leaves its bar at 0 for a goal of 0, so a lawn without grass could not be
    // finished by mowing.
    if (out.grassNum == 0) {
        error = "the lawn has no grass to mow";
        return false;
    }
    return true;
}

// The list is cleared first and grows lawn by lawn, so after a failure it still holds the lawns
// before the bad one; go by the return value. The file name serves only the error texts.
bool MowingLayouts::Parse(const std::string& text, const std::string& file, std::vector<MowingLayout>& out,
                          std::string& error) {
    out.clear();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check turns into an error.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    auto levels = doc.find("levels");
    if (levels == doc.end() || !levels->is_array() || levels->empty()) {
        error = file + ": levels must be a list of at least one lawn";
        return false;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& level = (*levels)[i];
        std::string where = Format("{0}: levels[{1}]", file, i);
        if (!level.is_object()) {
            error = where + " must be an object with a name and rows";
            return false;
        }
        auto name = level.find("name");
        if (name == level.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = where + ": name must be a text";
            return false;
        }
        where += " (" + name->get<std::string>() + ")";
        // Runs before the rows are looked up, so a misspelt field such as "row" is named in the
        // error instead of being reported as missing rows.
        for (auto it = level.begin(); it != level.end(); ++it)
            if (it.key() != "name" && it.key() != "rows") {
                error = where + ": unknown field " + it.key();
                return false;
            }
        auto rowsJson = level.find("rows");
        if (rowsJson == level.end() || !rowsJson->is_array()) {
            error = where + ": rows must be a list of texts";
            return false;
        }
        std::vector<std::string> rows;
        for (const auto& r : *rowsJson) {
            if (!r.is_string()) {
                error = where + ": rows must be a list of texts";
                return false;
            }
            rows.push_back(r.get<std::string>());
        }
        // Filled apart from the list, so a lawn that fails halfway does not get into it. The
        // reason is put after the place, as in "levels[2] (Pond): row 1 has 6 cells, row 0 has 7".
        MowingLayout layout;
        std::string why;
        if (!FromRows(name->get<std::string>(), rows, layout, why)) {
            error = where + ": " + why;
            return false;
        }
        out.push_back(std::move(layout));
    }
    return true;
}

// When the file cannot be read, the list keeps what it held before, because only Parse clears it.
bool MowingLayouts::Load(const std::string& file, std::vector<MowingLayout>& out, std::string& error) {
    auto text = brindle::AtomicFile::ReadText(file);
    if (!text) {
        error = file + ": cannot be read";
        return false;
    }
    return Parse(*text, file, out, error);
}
