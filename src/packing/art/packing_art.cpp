/*
 * Turns kinds and level definitions into the names of pictures. A picture function writes what
 * sets its picture apart into the name, returns at once if ArtBook has that name, and otherwise
 * registers a callback that sizes and paints it. The callbacks hold copies, so they don't need the
 * caller's definition to live on. Items are painted by their kind through an ItemCanvas and a
 * PackBrush, while containers, grids and lids go to painters of their own.
 */
#include "packing/art/packing_art.h"

#include <algorithm>

#include "packing/art/container_art.h"
#include "packing/art/item_art.h"
#include "packing/level_definition.h"
#include "platform/render/art_book.h"

namespace Packing {

using namespace brindle;

// Declared by hand: the definition in ui_art.cpp has to keep this signature and namespace.
void RegisterUiArt();

namespace {

std::string MaskCode(const std::vector<bool>& mask) {
    std::string out;
    for (bool b : mask) out += b ? '1' : '0';
    return out;
}

int Pixels(float worldUnits) {
    // At least 1, so that a tiny size still gives a picture: 1.234 units make 123 pixels, 0.004
    // units make 1.
    return std::max(1, static_cast<int>(std::lround(worldUnits * PackingArt::kPixelsPerUnit)));
}

}  // namespace

const std::vector<std::string>& PackingArt::ItemKinds() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& k : art::ItemKinds()) out.push_back(k.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& PackingArt::ContainerKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& s : art::ContainerStyles()) out.push_back(s.kind);
        return out;
    }();
    return names;
}

bool PackingArt::IsItemKind(const std::string& kind) {
    return art::FindItemKind(kind) != nullptr;
}

bool PackingArt::IsContainerKind(const std::string& kind) {
    return art::FindContainerStyle(kind) != nullptr;
}

bool PackingArt::TakesShapes(const std::string& kind) {
    const art::ItemKind* k = art::FindItemKind(kind);
    return k && k->takesShapes;
}

std::string PackingArt::ItemPicture(const ItemDefinition& item) {
    // Size, mask and offset are in the name because they change the pixels or the pivot. A further
    // field used in painting has to be added here, or items that differ in it would share one
    // picture.
    const std::string name = "packing/item/" + item.kind + "/" + GridsSizesName(item.size) + "/" +
                             std::to_string(item.width) + "x" + std::to_string(item.height) + "/" +
                             MaskCode(item.mask) + "/" + std::to_string(item.offset.x) + "," +
                             std::to_string(item.offset.y);
    if (ArtBook::Has(name)) return name;
    const ItemDefinition def = item;
    ArtBook::Register(name, [name, def] {
        const float a = CellSizes::GetSize(def.size) * kPixelsPerUnit;
        const int w = std::max(1, static_cast<int>(std::lround(a * static_cast<float>(def.width))));
        const int h = std::max(1, static_cast<int>(std::lround(a * static_cast<float>(def.height))));
        // The pivot is a fraction of the picture: the centre of the first cell, less the offset. A
        // 2x1 item with offset 0,0 gets (0.25, 0.5); with offset -1,0 it gets (0.75, 0.5).
        const Vec2 pivot{(0.5f - def.offset.x) / static_cast<float>(def.width),
                         (0.5f - def.offset.y) / static_cast<float>(def.height)};
        return ArtBook::Paint(
            name, w, h,
            [=](Painter& p) {
                const art::ItemKind* kind = art::FindItemKind(def.kind);
                // An unknown kind leaves the picture blank.
                if (!kind) return;
                art::ItemCanvas c;
                const float margin = a * 0.06f;
                c.box = {margin, margin, static_cast<float>(w) - 2 * margin,
                         static_cast<float>(h) - 2 * margin};
                c.width = def.width;
                c.height = def.height;
                c.mask = def.mask;
                c.rectangular = std::all_of(def.mask.begin(), def.mask.end(), [](bool b) { return b; });
                // Row 0 is the item's lowest row but y goes down on the canvas, so the rows are
                // flipped: of 2 rows, row 0 starts at y = a. The mask must hold width times height
                // entries, row after row.
                for (int32_t row = 0; row < def.height; ++row)
                    for (int32_t col = 0; col < def.width; ++col)
                        if (def.mask[static_cast<size_t>(col + row * def.width)])
                            c.cells.push_back(art::Inset({a * static_cast<float>(col),
                                                          a * static_cast<float>(def.height - 1 - row), a, a},
                                                         margin));
                // The line stays at 4 px until a cell passes about 142 px; a cell of 200 px gets
                // 5.6.
                art::PackBrush b(p, std::max(4.0f, a * 0.028f));
                kind->paint(b, c);
            },
            kPixelsPerUnit, pivot);
    });
    return name;
}

std::string PackingArt::ContainerPicture(const std::string& levelName, const ContainerDefinition& container) {
    // Named by its layout too: a level read again with other grids gets a picture of its own.
    std::string name = "packing/container/" + levelName + "/" + container.kind;
    for (const GridDefinition& g : container.grids)
        name += "/" + std::to_string(g.position.x) + "," + std::to_string(g.position.y) + "," +
                GridsSizesName(g.size) + "," + std::to_string(g.columns) + "x" + std::to_string(g.rows);
    if (ArtBook::Has(name)) return name;
    const ContainerDefinition def = container;
    ArtBook::Register(name, [name, def] {
        return ArtBook::Paint(name, Pixels(def.body.w), Pixels(def.body.h),
                              [=](Painter& p) { art::PaintContainer(p, def, kPixelsPerUnit); });
    });
    return name;
}

std::string PackingArt::GridPicture(const std::string& containerKind, const GridDefinition& grid) {
    // The position is left out, so grids alike in the rest share one picture, across levels too.
    const std::string name = "packing/grid/" + containerKind + "/" + GridsSizesName(grid.size) + "/" +
                             std::to_string(grid.columns) + "x" + std::to_string(grid.rows) + "/" +
                             MaskCode(grid.mask);
    if (ArtBook::Has(name)) return name;
    const GridDefinition def = grid;
    const std::string kind = containerKind;
    ArtBook::Register(name, [name, def, kind] {
        const art::ContainerStyle* style = art::FindContainerStyle(kind);
        const Rect area = def.Area();
        return ArtBook::Paint(name, Pixels(area.w), Pixels(area.h),
                              [=](Painter& p) {
                                  if (style) art::PaintGrid(p, def, *style, kPixelsPerUnit);
                              },
                              kPixelsPerUnit, {0, 0});
    });
    return name;
}

std::string PackingArt::LidPicture(const std::string& containerKind, const GridDefinition& grid, bool right) {
    const Rect area = grid.Area();
    // Each door covers half the width. The name holds rounded pixels, so an area of 3 by 2 units
    // gives 150x200, shared by grids of that size in the same container kind.
    const int w = Pixels(area.w / 2), h = Pixels(area.h);
    const std::string name = "packing/lid/" + containerKind + "/" + std::to_string(w) + "x" +
                             std::to_string(h) + (right ? "/right" : "/left");
    if (ArtBook::Has(name)) return name;
    const std::string kind = containerKind;
    // The pivot lies halfway up the hinge edge, at x 0 for the left door and 1 for the right, so
    // scaling a door about it keeps that edge in place.
    ArtBook::Register(name, [name, kind, w, h, right] {
        const art::ContainerStyle* style = art::FindContainerStyle(kind);
        return ArtBook::Paint(name, w, h,
                              [=](Painter& p) {
                                  if (style) art::PaintLid(p, *style, w, h, right);
                              },
                              kPixelsPerUnit, {right ? 1.0f : 0.0f, 0.5f});
    });
    return name;
}

void PackingArt::RegisterAll() {
    // The finger stands for the whole set: RegisterUiArt registers it last, so once it is there a
    // further call does nothing.
    if (!ArtBook::Has(kFinger)) RegisterUiArt();
}

}  // namespace Packing
