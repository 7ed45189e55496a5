/*
 * Turns a building picture into a playable puzzle board: outlined slots where the building stands,
 * and loose pieces scattered over a tray below. One scale, chosen so the picture's solid part fits
 * the building area, places the whole picture and its slots together; the pieces get a smaller
 * one. Slots and pieces are made in the same loop and share an index, while a shuffled list
 * decides which tray cell each piece lies in. The shuffle and the small shifts draw from one
 * generator seeded by the layout, so the order of the draws is part of the result.
 */
#include "minigames/lvl_template.h"

#include <algorithm>
#include <numeric>

#include "minigames/piece_cutter.h"
#include "minigames/placeable_piece.h"
#include "minigames/puzzle_effects.h"
#include "minigames/target_piece.h"
#include "platform/engine/format.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"
#include "town/art/art_random.h"

using brindle::Format;
using brindle::Node;
using brindle::Vec2;

// An empty cut returns before any node is created, so nothing is left under the parent and callers
// must be ready for a null root.
LvlTemplate::Instance LvlTemplate::Instantiate(Node* parent) const {
    Instance out;
    // A missing picture comes as the ArtBook's loud checker, which is cut like any other: the
    // fault shows on screen and the building can still be finished.
    brindle::SpriteRef pic = brindle::ArtBook::Get(picture);
    const PictureCut cut = PieceCutter::Cut(*pic, pieceCount, seed);
    if (cut.pieces.empty()) {
        brindle::Log::Error(Format("build puzzle: the picture '{0}' gives no pieces", picture));
        return out;
    }
    brindle::ActivationBatch batch;
    const Vec2 solid = cut.solid.size();
    // The smaller ratio wins, so the building fits both ways and keeps its proportions: a solid
    // part of 4 x 3 gives 0.85 and 1.15, so 0.85 is used and it shows 3.4 x 2.55.
    const float scale =
        std::min(PuzzleBoard::kBuildingSize.x / solid.x, PuzzleBoard::kBuildingSize.y / solid.y);
    // Puts the centre of the solid part, not the picture's own origin, on kBuildingCentre. The
    // slots start from this same point, which keeps them in line with the whole picture.
    const Vec2 origin = PuzzleBoard::kBuildingCentre - cut.solid.center() * scale;

    Node* root = Node::Create("Layout", parent);
    out.root = root;
    Node* whole = Node::Create("Building", root);
    whole->transform().SetLocalPosition({origin.x, origin.y, 0});
    whole->transform().SetLocalScale(scale);
    auto* wholeRenderer = whole->AddComponent<brindle::SpriteRenderer>();
    wholeRenderer->sprite = pic;
    wholeRenderer->sortingOrder = PuzzleBoard::kBuildingOrder;
    wholeRenderer->SetEnabled(false);
    out.building = wholeRenderer;

    // The tray: two rows of cells, the top one taking the odd piece, each piece in a cell of
    // its own at one shared size that fits the largest.
    const int n = static_cast<int>(cut.pieces.size());
    // Seven pieces give rows of 4 and 3. The cell width comes from the top row, which has at least
    // one cell, so a single piece with an empty bottom row does not divide by zero.
    const int top = (n + 1) / 2, bottom = n - top;
    const Vec2 cell{PuzzleBoard::kTraySize.x / static_cast<float>(top), PuzzleBoard::kTraySize.y / 2};
    // A share of the size in the building, lowered until each piece takes at most 86% of its cell.
    // With cells 1.325 wide, a piece 1.7 wide in the building brings it down to about 0.67.
    float fit = PuzzleBoard::kMaxTrayScale;
    for (const CutPiece& p : cut.pieces)
        fit = std::min({fit, 0.86f * cell.x / (p.size.x * scale), 0.86f * cell.y / (p.size.y * scale)});
    const float trayScale = scale * fit;
    std::vector<int> spots(static_cast<size_t>(n));
    std::iota(spots.begin(), spots.end(), 0);
    town::art::ArtRandom rng(seed ^ 0x7a11e5ull);
    // A Fisher-Yates shuffle: spots[i] becomes the tray cell of piece i, and since entries are
    // only swapped, no two pieces get the same cell.
    for (int i = n - 1; i > 0; --i)
        std::swap(spots[static_cast<size_t>(i)], spots[static_cast<size_t>(rng.Index(i + 1))]);

    Node* slots = Node::Create("Slots", root);
    Node* pieces = Node::Create("Pieces", root);
    for (int i = 0; i < n; ++i) {
        const CutPiece& p = cut.pieces[static_cast<size_t>(i)];
        Node* slot = Node::Create(Format("Slot/{0}", i), slots);
        const Vec2 at = origin + p.offset * scale;
        slot->transform().SetLocalPosition({at.x, at.y, 0});
        slot->transform().SetLocalScale(scale);
        auto* slotRenderer = slot->AddComponent<brindle::SpriteRenderer>();
        slotRenderer->sprite = p.outline;
        slotRenderer->sortingOrder = PuzzleBoard::kSlotOrder;
        auto* slotArea = slot->AddComponent<brindle::BoxCollider2D>(p.size);
        slotArea->isTrigger = true;
        auto* target = slot->AddComponent<TargetPiece>();
        // The same index goes to the piece made below, so entry i of out.targets and entry i of
        // out.pieces belong together.
        target->Index = i;
        out.targets.emplace_back(target);

        const int spot = spots[static_cast<size_t>(i)];
        const bool upper = spot < top;
        const int inRow = upper ? spot : spot - top;
        const int rowCount = upper ? top : bottom;
        // Each row is centred on the tray: four cells sit at -1.5, -0.5, 0.5 and 1.5 cell widths,
        // three at -1, 0 and 1. Dividing by 2.0f keeps the halves. The braces draw the x shift
        // before the y shift.
        const Vec2 trayAt{
            PuzzleBoard::kTrayCentre.x + (static_cast<float>(inRow) - (rowCount - 1) / 2.0f) * cell.x +
                rng.Range(-0.06f, 0.06f),
            PuzzleBoard::kTrayCentre.y + (upper ? cell.y / 2 : -cell.y / 2) + rng.Range(-0.05f, 0.05f)};
        Node* piece = Node::Create(Format("Piece/{0}", i), pieces);
        // Two drag rises above a resting piece, so the sparkle still draws over a piece lifted by
        // one.
        PuzzleEffects::Sparkle(piece, PuzzleBoard::kPieceOrder + 2 * PlaceablePiece::kDragOrderRise);
        piece->transform().SetLocalPosition({trayAt.x, trayAt.y, 0});
        piece->transform().SetLocalScale(trayScale);
        auto* pieceRenderer = piece->AddComponent<brindle::SpriteRenderer>();
        pieceRenderer->sprite = p.picture;
        pieceRenderer->sortingOrder = PuzzleBoard::kPieceOrder;
        auto* grip = piece->AddComponent<brindle::PolygonCollider2D>(p.hull);
        grip->isTrigger = true;
        auto* placeable = piece->AddComponent<PlaceablePiece>();
        placeable->Index = i;
        out.pieces.emplace_back(placeable);
    }
    return out;
}
