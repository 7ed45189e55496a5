/*
 * Takes a snapshot of the running puzzle as JSON by reading the live scene objects. Collect first
 * finds the spawned level and a camera, and gives null without either; then it writes the level,
 * the play state, the grids and the items in that order. The small helpers above it turn world and
 * interface positions into pixels counted from the top left, rounded to a tenth. Nothing is cached
 * between calls, so each snapshot shows the scene as it is at that moment.
 */
#include "packing/packing_dump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "packing/drag_system_default.h"
#include "packing/game_level.h"
#include "packing/gameplay_state.h"
#include "packing/gameplay_view_controller.h"
#include "packing/item.h"
#include "packing/items_bar.h"
#include "packing/items_bar_item.h"
#include "packing/items_grid.h"
#include "packing/level_definition.h"
#include "packing/level_spawner.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"

namespace Packing {

using namespace brindle;
using nlohmann::json;

namespace {

// The tenth is worked out in double, so 12.3 prints as 12.3; a float widened to double would print
// as 12.300000190734863.
double Round(float v) {
    return std::round(static_cast<double>(v) * 10) / 10;
}

// Engine screen points count y from the bottom, so it is flipped here: on a screen 1920 high, y =
// 1900 becomes 20.
json Point(Vec2 screen) {
    return json::array({Round(screen.x), Round(static_cast<float>(Screen::height()) - screen.y)});
}

// A world box in the driver's pixels: [x, y, w, h] with y from the top.
json WorldRect(const Camera& cam, Vec2 min, Vec2 max) {
    // Min and max are projected separately and sorted again afterwards, so width and height come
    // out positive whichever corner lands lower or further left.
    const Vec3 a = cam.WorldToScreenPoint({min.x, min.y, 0}), b = cam.WorldToScreenPoint({max.x, max.y, 0});
    const float top = static_cast<float>(Screen::height()) - std::max(a.y, b.y);
    return json::array(
        {Round(std::min(a.x, b.x)), Round(top), Round(std::fabs(b.x - a.x)), Round(std::fabs(b.y - a.y))});
}

json ScreenRect(const RectTransform& rt) {
    const auto c = rt.GetScreenCorners();
    // Starts from the first corner and widens over the rest, so the result does not depend on the
    // corners' order and a turned rectangle gets the box around it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return json::array(
        {Round(x0), Round(static_cast<float>(Screen::height()) - y1), Round(x1 - x0), Round(y1 - y0)});
}

json Shape(const Item& item) {
    json rows = json::array();
    // Row 0 of the mask is the bottom one, so rows are written from the last down to read as a
    // picture. A 2 by 2 mask of 1, 1, 1, 0 gives "#." and then "##".
    for (int32_t r = item.Height() - 1; r >= 0; --r) {
        std::string row;
        for (int32_t c = 0; c < item.Width(); ++c) {
            // The mask is stored row by row, so a cell's index is c + r * width. Cells past the
            // end of a short mask count as empty instead of being read out of bounds.
            const size_t i = static_cast<size_t>(c + r * item.Width());
            row += i < item.CellsMask().size() && item.CellsMask()[i] ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

json PackingDump::Collect() {
    LevelSpawner* spawner = FindObjectOfType<LevelSpawner>();
    GameLevel* level = spawner ? spawner->GetSpawnedLevel() : nullptr;
    if (!level) return nullptr;
    DragSystemDefault* drag = FindObjectOfType<DragSystemDefault>();
    // The drag system's camera comes first, so the pixels given out belong to the view that
    // dragging uses; the main camera only stands in when there is none.
    Camera* cam = drag && drag->_camera ? drag->_camera.get() : Camera::main();
    if (!cam) return nullptr;
    GameplayState* state = FindObjectOfType<GameplayState>();

    json out;
    json lv = {{"guid", level->Guid()}, {"tutorial", level->Tutorial() != nullptr}};
    // Without a definition the two keys are left out rather than set to null; "gameplay" and
    // "dragActive" below are left out in the same way.
    if (level->definition) {
        lv["name"] = level->definition->name;
        lv["title"] = level->definition->title;
    }
    out["level"] = lv;
    if (state)
        out["gameplay"] = {{"started", state->started()},
                           {"paused", state->paused()},
                           {"handedBack", state->handedBack()},
                           {"progress", state->progress()}};
    if (drag) out["dragActive"] = drag->IsActive();

    const std::vector<ItemsGrid*> grids = level->Grids();
    const std::vector<Item*> items = level->Items();
    auto itemName = [&](const Item* item) -> json {
        return item ? json(item->node().name()) : json(nullptr);
    };

    out["grids"] = json::array();
    for (ItemsGrid* g : grids) {
        const float a = g->CellSide();
        // The grid's position is the lower left corner of cell (0, 0), and cells run right and up
        // from it. With a cell side of 1.5, cell (2, 1) starts 3 to the right of the corner and
        // 1.5 above it.
        const Vec3 corner = g->transform().position();
        const Vec2 far{corner.x + a * static_cast<float>(g->Columns()),
                       corner.y + a * static_cast<float>(g->Rows())};
        // Made as arrays from the start, so a grid with nothing to list shows [] and not null.
        json unusable = json::array(), occupied = json::array();
        for (int32_t r = 0; r < g->Rows(); ++r)
            for (int32_t c = 0; c < g->Columns(); ++c) {
                if (!g->IsUsable(c, r)) unusable.push_back({c, r});
                if (Item* it = g->ItemAt(c, r)) {
                    const Vec2 lo{corner.x + a * static_cast<float>(c), corner.y + a * static_cast<float>(r)};
                    // One entry for each covered cell, so an item over three cells is listed three
                    // times, each with that cell's own rectangle.
                    occupied.push_back({{"cell", {c, r}},
                                        {"item", itemName(it)},
                                        {"rect", WorldRect(*cam, lo, lo + Vec2{a, a})}});
                }
            }
        // The cell size is turned from world units into pixels, so a drag of that many pixels
        // moves an item by one cell.
        out["grids"].push_back({{"name", g->node().name()},
                                {"size", GridsSizesName(g->GridSize())},
                                {"columns", g->Columns()},
                                {"rows", g->Rows()},
                                {"cellSize", Round(a * cam->pixelsPerUnit())},
                                {"origin", Point(cam->WorldToScreenPoint(corner).xy())},
                                {"rect", WorldRect(*cam, corner.xy(), far)},
                                {"unusable", unusable},
                                {"occupied", occupied}});
    }

    ItemsBar* bar = nullptr;
    if (auto* view = FindObjectOfType<GameplayViewController>()) bar = view->ItemsBar();
    out["items"] = json::array();
    for (Item* item : items) {
        json entry = {{"name", item->node().name()},
                      {"behaviour", ItemBehaviourName(item->ItemBehaviour())},
                      {"state", ItemStateName(item->State)},
                      {"size", GridsSizesName(item->GridSize())},
                      {"shape", Shape(*item)},
                      {"shown", item->node().activeInHierarchy()}};
        // Found by asking each grid for the item at each cell and comparing pointers. An item on
        // no grid keeps a null grid and an empty cell list.
        json grid = nullptr, cells = json::array();
        for (ItemsGrid* g : grids)
            for (int32_t r = 0; r < g->Rows(); ++r)
                for (int32_t c = 0; c < g->Columns(); ++c)
                    if (g->ItemAt(c, r) == item) {
                        grid = g->node().name();
                        cells.push_back({c, r});
                    }
        entry["grid"] = grid;
        entry["cells"] = cells;
        // Where the item's position is: drop the pointer there to move it by whole cells.
        entry["position"] = Point(cam->WorldToScreenPoint(item->transform().position()).xy());
        // An active item gets the box of its drawn sprite, an inactive one the box of its bar slot
        // if that slot is showing. When neither can be had, both keys are missing, so a reader
        // must not count on them.
        if (item->node().activeInHierarchy()) {
            if (brindle::SpriteRenderer* r = item->SpriteRenderer(); r && r->bounds().valid)
                entry["rect"] = WorldRect(*cam, r->bounds().min, r->bounds().max);
        } else if (ItemsBarItem* slot = bar ? bar->GetItemBarForItem(*item) : nullptr;
                   slot && slot->node().activeInHierarchy()) {
            if (auto* rt = slot->GetComponent<RectTransform>()) entry["barSlot"] = ScreenRect(*rt);
        }
        out["items"].push_back(entry);
    }
    return out;
}

}  // namespace Packing
