// The kinds drawn cell by cell, so any shape suits them: each covered cell its own piece,
// joined to its neighbours.
#include "packing/art/item_painters.h"

namespace Packing::art::items {

using brindle::Palette;

namespace {

void BlockPiece(const PackBrush& b, const ItemCanvas& c, Color col, bool studs) {
    const float pad = b.line * 0.5f;
    // All the ink goes down before any colour; done cell by cell, a later cell's ink would run
    // over its neighbour's colour. With a line of 4 the ink starts 2 outside the cell and the
    // colour 2 inside, a border 4 wide.
    for (const Rect& cell : c.cells) b.p.FillRect(Inset(cell, -pad), Ink(col));
    for (const Rect& cell : c.cells) b.p.FillRect(Inset(cell, b.line - pad), col);
    for (const Rect& cell : c.cells) {
        b.p.FillRect({cell.x + b.line, cell.y + b.line, cell.w - 2 * b.line, cell.h * 0.12f}, Lit(col, 0.3f));
        b.p.StrokeRect(Inset(cell, cell.w * 0.16f), b.line * 0.7f, Dim(col, 0.15f));
        if (studs) b.Ball({cell.x + cell.w / 2, cell.y + cell.h / 2}, cell.w * 0.16f, Lit(col, 0.08f));
    }
}

}  // namespace

void Blocks(const PackBrush& b, const ItemCanvas& c) {
    const Color colours[] = {kRedFabric, kBlueFabric, kYellow, kGreenFabric, kPurple};
    // The colour depends on the shape's size and cell count alone, so equal pieces match: 2 by 2
    // with 3 cells gives 6 + 2 + 3 = 11, and 11 % 5 = 1 is blue.
    BlockPiece(b, c, colours[(c.width * 3 + c.height + static_cast<int>(c.cells.size())) % 5], true);
}

void Sofa(const PackBrush& b, const ItemCanvas& c) {
    const Color col = Color::Rgb(0x5aa0c8);
    BlockPiece(b, c, col, false);
    for (const Rect& cell : c.cells) {
        const Rect cushion = Inset(cell, cell.w * 0.12f);
        // At 0.12 the cushion lies over most of the square BlockPiece stroked at 0.16, so it has
        // to come after it.
        b.p.FillRoundedRect(cushion, cell.w * 0.18f, Lit(col, 0.18f));
        b.p.FillCircle({cushion.x + cushion.w / 2, cushion.y + cushion.h / 2}, cell.w * 0.04f,
                       Dim(col, 0.3f));
    }
}

void Shelf(const PackBrush& b, const ItemCanvas& c) {
    BlockPiece(b, c, Palette::WoodLight, false);
    const Color tints[] = {kRedFabric, kBlueFabric, kYellow, kGreenFabric};
    int k = 0;
    for (const Rect& cell : c.cells) {
        b.p.FillRect({cell.x + b.line, cell.y + cell.h * 0.78f, cell.w - 2 * b.line, b.line * 1.4f},
                     Palette::WoodDark);
        // Books of both heights stand on the board at 0.78: 0.3 + 0.48 and 0.36 + 0.42. As k grows
        // by one a cell, the first cell starts with red and the next with blue.
        for (int i = 0; i < 3; ++i)
            b.Box({cell.x + cell.w * (0.2f + 0.2f * static_cast<float>(i)),
                   cell.y + cell.h * (0.3f + 0.06f * static_cast<float>(i % 2)), cell.w * 0.16f,
                   cell.h * (0.48f - 0.06f * static_cast<float>(i % 2))},
                  tints[(k + i) % 4], 4);
        ++k;
    }
}

}  // namespace Packing::art::items
