/*
 * Turns the text of a level file into a checked LevelDefinition. ParseLevelDefinition parses the
 * JSON and hands it to Read, which goes through the room, the container with its grids, the items
 * and the tutorial in that order, since later parts refer to earlier ones by index. Reader does
 * the type and range checks and throws at the first problem, with the path of the field in the
 * message; the exception ends in ParseLevelDefinition as an error text. Once all is read, Centre
 * moves the grids to their final place, which StartPosition then builds on.
 */
#include "packing/level_definition.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "packing/art/packing_art.h"

namespace Packing {

using brindle::Rect;
using brindle::Vec2;
using nlohmann::json;

namespace {

// Thrown inside this file only: the first problem ends reading.
struct LevelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed access to JSON values. Each method takes the path of the value (`what` or `where`) only to
// name it in the error, and either returns a valid value or throws.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void Fail(const std::string& what) const { throw LevelError(file_ + ": " + what); }

    // Run on an object before its fields are read: it proves that the value is an object and
    // refuses misspelt names, which would otherwise pass unnoticed when the field is optional.
    void Known(const json& object, const std::set<std::string>& known, const std::string& where) const {
        if (!object.is_object())
            Fail(where.empty() ? "the file must hold one JSON object" : where + " must be an object");
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.count(it.key())) Fail("unknown field " + Join(where, it.key()));
    }
    const json& Field(const json& object, const std::string& name, const std::string& where) const {
        auto it = object.find(name);
        if (it == object.end()) Fail("missing field " + Join(where, name));
        return *it;
    }
    // An explicit null counts as a missing field. The pointer leads into the parsed document and
    // is valid only as long as that lives.
    const json* Optional(const json& object, const std::string& name) const {
        auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    std::string String(const json& j, const std::string& what) const {
        if (!j.is_string()) Fail(what + " must be a text");
        return j.get<std::string>();
    }
    bool Bool(const json& j, const std::string& what) const {
        if (!j.is_boolean()) Fail(what + " must be true or false");
        return j.get<bool>();
    }
    int32_t Int(const json& j, const std::string& what, int32_t lo, int32_t hi) const {
        if (!j.is_number_integer()) Fail(what + " must be an integer");
        // The parser keeps non-negative integers as unsigned 64-bit values, and a huge one could
        // turn negative in the cast. Capping at 2147483648, one more than the largest int32_t,
        // keeps it above every possible `hi`, so 5000000000 still fails the range check.
        const int64_t v = j.is_number_unsigned()
                              ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), 1u << 31))
                              : j.get<int64_t>();
        if (v < lo || v > hi)
            Fail(what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", is " +
                 std::to_string(v));
        return static_cast<int32_t>(v);
    }
    float Float(const json& j, const std::string& what) const {
        if (!j.is_number()) Fail(what + " must be a number");
        const double v = j.get<double>();
        // The limit is tested on the double, before the narrowing to float.
        if (!std::isfinite(v) || std::fabs(v) > 1000) Fail(what + " must be a number from -1000 to 1000");
        return static_cast<float>(v);
    }
    const json& List(const json& j, const std::string& what, size_t minCount) const {
        if (!j.is_array()) Fail(what + " must be a list");
        if (j.size() < minCount) Fail(what + " must have at least " + std::to_string(minCount) + " entries");
        return j;
    }
    Vec2 Vector(const json& j, const std::string& what) const {
        if (!j.is_array() || j.size() != 2) Fail(what + " must be a list of two numbers");
        return {Float(j[0], what + "[0]"), Float(j[1], what + "[1]")};
    }
    // Rows of '#' (a cell) and '.' (none), the top row first, as the picture reads.
    std::vector<bool> Pattern(const json& j, const std::string& what, int32_t& width, int32_t& height) const {
        const json& rows = List(j, what, 1);
        if (rows.size() > 12) Fail(what + " must have at most 12 rows");
        height = static_cast<int32_t>(rows.size());
        // -1 means that no row has been read; the first row sets the width and the later ones must
        // match it.
        width = -1;
        std::vector<std::string> lines;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string row = String(rows[i], Index(what, i));
            if (row.empty() || row.size() > 12) Fail(Index(what, i) + " must have 1 to 12 cells");
            if (width >= 0 && static_cast<int32_t>(row.size()) != width)
                Fail(Index(what, i) + " must be as long as the first row (" + std::to_string(width) +
                     " cells)");
            width = static_cast<int32_t>(row.size());
            for (char c : row)
                if (c != '#' && c != '.') Fail(Index(what, i) + " may hold only '#' (a cell) and '.' (none)");
            lines.push_back(row);
        }
        std::vector<bool> mask(static_cast<size_t>(width * height));
        // Turns the picture upside down, because grid rows count upward. For the rows "#." and
        // "##", r = 0 reads the last line and sets cells 0 and 1, then r = 1 reads the first line
        // and sets cell 2 but not cell 3.
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < width; ++c)
                mask[static_cast<size_t>(c + r * width)] =
                    lines[static_cast<size_t>(height - 1 - r)][static_cast<size_t>(c)] == '#';
        return mask;
    }
    GridsSizes Size(const json& j, const std::string& what) const {
        auto s = ParseGridsSizes(String(j, what));
        if (!s) Fail(what + " must be one of Small, Medium, Big, Fridge1, Fridge2, Fridge3");
        return *s;
    }

    static std::string Index(const std::string& what, size_t i) {
        return what + "[" + std::to_string(i) + "]";
    }
    // At the top level `where` is empty and the name stands alone, without a leading dot: "title",
    // but "container.grids".
    static std::string Join(const std::string& where, const std::string& name) {
        return where.empty() ? name : where + "." + name;
    }

private:
    std::string file_;
};

// The frame around the grids, and the band over them where the face sits, in world units.
constexpr float kFrame = 0.35f;
constexpr float kHeader = 1.7f;

// Extra height of the body below its frame, in world units, by kind of container. A kind not
// listed here gets the smallest base, so a new kind works without an entry.
float BaseOf(const std::string& kind) {
    if (kind == "wardrobe" || kind == "cupboard" || kind == "dresser") return 0.55f;
    if (kind == "bookcase" || kind == "toybox") return 0.3f;
    if (kind == "fridge") return 0.25f;
    return 0.15f;
}

GridDefinition ReadGrid(const Reader& r, const json& j, const std::string& where) {
    r.Known(j, {"size", "columns", "rows", "position", "mask"}, where);
    GridDefinition g;
    g.size = r.Size(r.Field(j, "size", where), where + ".size");
    // Columns and rows stop at 12, the same limit Pattern sets, so a mask can be written for every
    // grid size allowed here.
    g.columns = r.Int(r.Field(j, "columns", where), where + ".columns", 1, 12);
    g.rows = r.Int(r.Field(j, "rows", where), where + ".rows", 1, 12);
    g.position = r.Vector(r.Field(j, "position", where), where + ".position");
    if (const json* m = r.Optional(j, "mask")) {
        // Pattern reports the size it found, which must equal the declared columns and rows:
        // consumers index the mask as column + row * columns.
        int32_t w = 0, h = 0;
        g.mask = r.Pattern(*m, where + ".mask", w, h);
        if (w != g.columns || h != g.rows)
            r.Fail(where + ".mask must be " + std::to_string(g.columns) + " cells wide and " +
                   std::to_string(g.rows) + " rows high");
    } else {
        // Without a mask every cell is usable.
        g.mask.assign(static_cast<size_t>(g.columns * g.rows), true);
    }
    return g;
}

// Checks what can be judged from the item alone, plus the grid index. Read compares the item with
// its grid afterwards, as only the number of grids is known here.
ItemDefinition ReadItem(const Reader& r, const json& j, const std::string& where, size_t gridCount) {
    r.Known(j, {"kind", "size", "shape", "offset", "behaviour", "grid", "cell"}, where);
    ItemDefinition it;
    it.kind = r.String(r.Field(j, "kind", where), where + ".kind");
    if (!PackingArt::IsItemKind(it.kind)) r.Fail(where + ".kind '" + it.kind + "' has no picture");
    it.size = r.Size(r.Field(j, "size", where), where + ".size");
    // Pattern also sets the item's width and height, which the default offset below depends on.
    it.mask = r.Pattern(r.Field(j, "shape", where), where + ".shape", it.width, it.height);
    if (std::none_of(it.mask.begin(), it.mask.end(), [](bool b) { return b; }))
        r.Fail(where + ".shape must cover at least one cell");
    if (std::find(it.mask.begin(), it.mask.end(), false) != it.mask.end() &&
        !PackingArt::TakesShapes(it.kind))
        r.Fail(where + ".shape: pictures of '" + it.kind +
               "' are rectangles; only blocks, sofa and shelf take other shapes");
    // The picture is centred on the item by default.
    it.offset = {-(static_cast<float>(it.width) - 1) / 2, -(static_cast<float>(it.height) - 1) / 2};
    // The offset is measured in cells. A shape 3 wide and 2 high gets (-1, -0.5) by default; an
    // offset in the file replaces both numbers.
    if (const json* o = r.Optional(j, "offset")) it.offset = r.Vector(*o, where + ".offset");
    if (const json* b = r.Optional(j, "behaviour")) {
        const std::string name = r.String(*b, where + ".behaviour");
        if (name == "Default")
            it.behaviour = Item::ItemBehaviours::Default;
        else if (name == "OnGrid")
            it.behaviour = Item::ItemBehaviours::OnGrid;
        else if (name == "Static")
            it.behaviour = Item::ItemBehaviours::Static;
        else
            r.Fail(where + ".behaviour must be Default, OnGrid or Static");
    }
    // Default pieces wait in the items bar; the other behaviours begin on a grid. The check below
    // wants grid and cell both present in the second case and both absent in the first, so one
    // without the other fails.
    const bool starts = it.behaviour != Item::ItemBehaviours::Default;
    const json* grid = r.Optional(j, "grid");
    const json* cell = r.Optional(j, "cell");
    if (starts != (grid != nullptr) || starts != (cell != nullptr))
        r.Fail(where + (starts ? " starts on a grid: it needs grid and cell"
                               : " starts in the items bar: it takes no grid or cell"));
    if (starts) {
        // The container has at least one grid by now, so the upper limit is never below 0.
        it.grid = r.Int(*grid, where + ".grid", 0, static_cast<int32_t>(gridCount) - 1);
        if (!cell->is_array() || cell->size() != 2) r.Fail(where + ".cell must be a list of two integers");
        // 0 to 11 covers the largest grid allowed; whether the item fits on its own grid is
        // checked in Read.
        it.cell = {r.Int((*cell)[0], where + ".cell[0]", 0, 11),
                   r.Int((*cell)[1], where + ".cell[1]", 0, 11)};
    }
    return it;
}

// Works out the container's body around all its grids, then shifts body and grids together so that
// the body is centred on x = 0 and on kContainerCentreY. The distances between the grids stay the
// same.
void Centre(LevelDefinition& level) {
    ContainerDefinition& c = level.container;
    // Starts from a real grid, not an empty rectangle at the origin, which would stretch the box
    // towards (0, 0). This needs at least one grid, which Read ensures.
    Rect box = c.grids.front().Area();
    for (const GridDefinition& g : c.grids) {
        const Rect a = g.Area();
        const float x0 = std::min(box.x, a.x), y0 = std::min(box.y, a.y);
        const float x1 = std::max(box.xMax(), a.xMax()), y1 = std::max(box.yMax(), a.yMax());
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    const float base = BaseOf(c.kind);
    // The frame goes on all sides, the header on top and the base below. For a fridge (base 0.25)
    // whose box is 3 by 2 at the origin, the body starts at (-0.35, -0.6), is 3.7 wide and 4.65
    // high, and its top is at 4.05.
    Rect body{box.x - kFrame, box.y - kFrame - base, box.w + 2 * kFrame, box.h + 2 * kFrame + kHeader + base};
    // The shift takes the body's centre to its target: in the example above the centre's x is 1.5,
    // so everything moves by -1.5 along x.
    const Vec2 shift{-(body.x + body.w / 2), kContainerCentreY - (body.y + body.h / 2)};
    for (GridDefinition& g : c.grids) g.position += shift;
    body.x += shift.x;
    body.y += shift.y;
    c.body = body;
    // Halfway between the top of the grids' box and the top of the body. There are 1.7 + 0.35 =
    // 2.05 units between them, so the face sits 1.025 below the top.
    c.face = {body.x + body.w / 2, body.yMax() - kHeader / 2 - kFrame / 2};
}

LevelDefinition Read(const Reader& r, const json& root, const std::string& file,
                     const LevelLocations& locations) {
    r.Known(root, {"guid", "title", "location", "container", "items", "tutorial"}, "");
    LevelDefinition level;
    level.file = file;
    // The level's name is its file name without folder and extension, not a field of the file.
    level.name = std::filesystem::path(file).stem().string();
    if (const json* g = r.Optional(root, "guid")) {
        level.guid = r.String(*g, "guid");
        if (!level.guid.empty() && !IsGuid(level.guid))
            r.Fail("guid must be a GUID (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx)");
    }
    // A guid that is missing, null or empty is replaced by a fresh one, so such a level gets a
    // different guid each time it is read.
    if (level.guid.empty()) level.guid = NewGuid();
    level.title = r.String(r.Field(root, "title", ""), "title");
    const std::string location = r.String(r.Field(root, "location", ""), "location");
    auto loc = locations.find(location);
    if (loc == locations.end()) r.Fail("location '" + location + "' is not a known room");
    // The location is shared with the table of rooms, not copied.
    level.location = loc->second;

    const json& cj = r.Field(root, "container", "");
    r.Known(cj, {"kind", "lids", "grids"}, "container");
    level.container.kind = r.String(r.Field(cj, "kind", "container"), "container.kind");
    if (!PackingArt::IsContainerKind(level.container.kind))
        r.Fail("container.kind '" + level.container.kind + "' has no picture");
    if (const json* l = r.Optional(cj, "lids")) level.container.lids = r.Bool(*l, "container.lids");
    const json& grids = r.List(r.Field(cj, "grids", "container"), "container.grids", 1);
    for (size_t i = 0; i < grids.size(); ++i)
        level.container.grids.push_back(ReadGrid(r, grids[i], Reader::Index("container.grids", i)));
    // Looks at each pair of grids once, the later against the earlier.
    for (size_t i = 0; i < level.container.grids.size(); ++i)
        for (size_t k = 0; k < i; ++k) {
            // Grids may touch, and the tolerance of 0.001 absorbs rounding. If one ends at x = 3,
            // a neighbour starting at 2.9995 passes, while one starting at 2.9 overlaps as soon as
            // their heights cross too.
            const Rect a = level.container.grids[i].Area(), b = level.container.grids[k].Area();
            if (a.x < b.xMax() - 1e-3f && b.x < a.xMax() - 1e-3f && a.y < b.yMax() - 1e-3f &&
                b.y < a.yMax() - 1e-3f)
                r.Fail(Reader::Index("container.grids", i) + " overlaps container.grids[" +
                       std::to_string(k) + "]");
        }

    const json& items = r.List(r.Field(root, "items", ""), "items", 1);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string where = Reader::Index("items", i);
        ItemDefinition it = ReadItem(r, items[i], where, level.container.grids.size());
        if (it.grid >= 0) {
            const GridDefinition& g = level.container.grids[static_cast<size_t>(it.grid)];
            // ItemsGrid::TryToPutItemOnGrid refuses an item whose size differs from the grid's, so
            // a mismatch is reported here, while the file is read.
            if (g.size != it.size)
                r.Fail(where + ".size must be the size of its grid (" + GridsSizesName(g.size) + ")");
            // On 4 columns an item 2 wide may start in column 2 at most: from column 3 it would
            // need 5. The sum covers the full width, holes in the shape included.
            if (it.cell.x + it.width > g.columns || it.cell.y + it.height > g.rows)
                r.Fail(where + ".cell puts the item past the edge of its grid");
        }
        level.items.push_back(std::move(it));
    }
    if (std::none_of(level.items.begin(), level.items.end(),
                     [](const ItemDefinition& it) { return it.behaviour == Item::ItemBehaviours::Default; }))
        r.Fail("items must hold at least one piece of furniture for the bar (behaviour Default)");

    if (const json* t = r.Optional(root, "tutorial")) {
        r.Known(*t,
                {"itemToShift", "itemToPut", "grid", "shiftDirection", "showPutItemsTutorialMessage",
                 "showDragItemsTutorialMessage"},
                "tutorial");
        TutorialDefinition tut;
        // Items has at least one entry, so the last index is valid. Tutorial fields name items by
        // their place in the list, so reordering the items changes what they point to.
        const auto last = static_cast<int32_t>(level.items.size()) - 1;
        tut.itemToPut = r.Int(r.Field(*t, "itemToPut", "tutorial"), "tutorial.itemToPut", 0, last);
        if (level.items[static_cast<size_t>(tut.itemToPut)].behaviour != Item::ItemBehaviours::Default)
            r.Fail("tutorial.itemToPut must be a piece of furniture for the bar (behaviour Default)");
        // The item to shift is optional, but if given it has to be one that can slide, hence
        // OnGrid and not Static.
        if (const json* s = r.Optional(*t, "itemToShift")) {
            tut.itemToShift = r.Int(*s, "tutorial.itemToShift", 0, last);
            if (level.items[static_cast<size_t>(tut.itemToShift)].behaviour != Item::ItemBehaviours::OnGrid)
                r.Fail("tutorial.itemToShift must be an item that slides on its grid (behaviour OnGrid)");
        }
        tut.grid = r.Int(r.Field(*t, "grid", "tutorial"), "tutorial.grid", 0,
                         static_cast<int32_t>(level.container.grids.size()) - 1);
        if (const json* d = r.Optional(*t, "shiftDirection")) {
            const Vec2 v = r.Vector(*d, "tutorial.shiftDirection");
            tut.shiftDirection = {v.x, v.y, 0};
        }
        if (const json* b = r.Optional(*t, "showPutItemsTutorialMessage"))
            tut.showPutItemsTutorialMessage = r.Bool(*b, "tutorial.showPutItemsTutorialMessage");
        if (const json* b = r.Optional(*t, "showDragItemsTutorialMessage"))
            tut.showDragItemsTutorialMessage = r.Bool(*b, "tutorial.showDragItemsTutorialMessage");
        level.tutorial = tut;
    }
    // Has to come after all grids are read, since the body spans them all. Items need no change,
    // because their cells are relative to their grid.
    Centre(level);
    return level;
}

}  // namespace

// Gives the world position at which the item covers its starting cell, or (0, 0) if its grid index
// is out of range.
Vec2 LevelDefinition::StartPosition(const ItemDefinition& item) const {
    if (item.grid < 0 || static_cast<size_t>(item.grid) >= container.grids.size()) return {};
    const GridDefinition& g = container.grids[static_cast<size_t>(item.grid)];
    const float a = g.CellSide();
    // The centre of the starting cell minus the offset, both scaled by the cell side. With side 1,
    // a grid at the origin, cell (1, 0) and a 3 by 1 shape with the default offset (-1, 0), this
    // gives (2.5, 0.5), the middle of columns 1 to 3.
    return {g.position.x + a * (static_cast<float>(item.cell.x) + 0.5f - item.offset.x),
            g.position.y + a * (static_cast<float>(item.cell.y) + 0.5f - item.offset.y)};
}

std::optional<LevelDefinition> ParseLevelDefinition(const std::string& text, const std::string& file,
                                                    const LevelLocations& locations, std::string& error) {
    Reader r(file);
    try {
        json root;
        try {
            root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
        } catch (const json::exception& e) {
            // Fail throws a LevelError from inside this handler; the outer catch picks it up, so
            // syntax errors reach the caller in the same way as field errors.
            r.Fail(std::string("not valid JSON (") + e.what() + ")");
        }
        return Read(r, root, file, locations);
    } catch (const LevelError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string NewGuid() {
    // Not the game's random generator: making a GUID must not change what a seeded run draws.
    static std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<int> hex(0, 15);
    static const char* digits = "0123456789abcdef";
    std::string out;
    // 36 characters: 32 hex digits in groups of 8, 4, 4, 4 and 12, with dashes at places 8, 13, 18
    // and 23.
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            out += '-';
        } else if (i == 14) {
            out += '4';  // version 4: random
        } else if (i == 19) {
            // The remainder is 0 to 3, so the digit is 8, 9, a or b: a draw of 6 gives 8 + 2 = 10,
            // which is 'a'.
            out += digits[8 + hex(engine) % 4];  // the variant bits 10xx
        } else {
            out += digits[hex(engine)];
        }
    }
    return out;
}

// Checks the form only: length, dashes and hex digits of either case. The version and variant
// digits may be anything, so guids made by other means pass. The cast to unsigned char matters
// because isxdigit is undefined for negative values.
bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace Packing
