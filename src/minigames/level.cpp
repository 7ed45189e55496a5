/*
 * Turns a MowingLayout into a tree of nodes. Template wraps the work in a prefab; when that is
 * instantiated, it makes the root, copies the goal, start and bounds into its Level, and has
 * LayCell fill in each cell. Grass cells get a trigger linked to a hidden stripe, while obstacles
 * get a solid collider on the obstacle layer.
 */
#include "minigames/level.h"

#include "minigames/grass.h"
#include "platform/engine/format.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"
#include "town/art/mowing_art.h"

using namespace brindle;

namespace {

constexpr float kCell = MowingLayout::kCell;
// Smaller than its cell, so the mower only enters a tile it drives into, never one it passes
// alongside.
constexpr float kGrassTrigger = 0.5f;

SpriteRenderer* Picture(Node* node, const std::string& picture, int order) {
    auto* s = node->AddComponent<SpriteRenderer>();
    s->sprite = ArtBook::Get(picture);
    s->sortingOrder = order;
    return s;
}

// Pictures come in a few variants; a cell always takes the same one.
int Variant(LawnPos p, int count) {
    // For the cell at column 2, row 3 and four variants: 14 + 39 = 53, and 53 % 4 = 1. The count
    // must not be zero.
    return static_cast<int>((p.col * 7 + p.row * 13) % count);
}

void LayCell(Node* root, const MowingLayout& layout, LawnPos p) {
    const LawnCell cell = layout.At(p);
    const Vec2 at = layout.CellCentre(p);
    const std::string where = Format("{0},{1}", p.col, p.row);
    if (cell == LawnCell::Grass || cell == LawnCell::Start) {
        // The short lawn: shown under the start at once, under a grass tile once it is mowed.
        Node* stripe = Node::Create("Mowed " + where, root);
        stripe->transform().SetLocalPosition({at, 0});
        // The upward direction is final for the start cell. Under grass it is a placeholder that
        // Grass::Mow replaces with the real driving direction.
        SpriteRenderer* s =
            Picture(stripe, Grass::StripePicture({0, 1, 0}, p.col, p.row), Level::kGroundOrder);
        // The start gets no tile or trigger, so there is nothing to mow on it.
        if (cell == LawnCell::Start) return;
        stripe->SetActive(false);
        Node* tile = Node::Create("Grass " + where, root);
        tile->transform().SetLocalPosition({at, 0});
        Picture(tile, Format("mowing/grass/{0}", Variant(p, town::art::MowingArt::kGrassVariants)),
                Level::kGrassOrder);
        tile->AddComponent<BoxCollider2D>(Vec2{kGrassTrigger, kGrassTrigger})->isTrigger = true;
        auto* grass = tile->AddComponent<Grass>();
        // Grass::Mow needs this link to show the stripe, and the cell numbers to shade it.
        grass->stripe = s;
        grass->col = p.col;
        grass->row = p.row;
        return;
    }
    // Obstacles stand on the lawn (fences on the meadow around it).
    if (cell != LawnCell::Fence) {
        Node* under = Node::Create("Lawn " + where, root);
        under->transform().SetLocalPosition({at, 0});
        Picture(under, "mowing/mowed/v/light", Level::kGroundOrder);
    }
    std::string name, picture;
    switch (cell) {
        case LawnCell::Fence:
            name = "Fence";
            picture = Format("mowing/fence/{0}", Level::FenceMask(layout, p));
            break;
        case LawnCell::Stone:
            name = "Stone";
            picture = Format("mowing/stone/{0}", Variant(p, town::art::MowingArt::kStoneVariants));
            break;
        case LawnCell::Flowers:
            name = "Flowers";
            picture = Format("mowing/flowers/{0}", Variant(p, town::art::MowingArt::kFlowerVariants));
            break;
        // Takes bushes and any other kind of cell without a case of its own.
        default:
            name = "Bush";
            picture = Format("mowing/bush/{0}", Variant(p, town::art::MowingArt::kBushVariants));
            break;
    }
    Node* obstacle = Node::Create(name + " " + where, root);
    obstacle->SetLayer(Level::kObstacleLayer);
    obstacle->transform().SetLocalPosition({at, 0});
    // Rows count downward, so an obstacle in row 3 gets order 13 and is drawn over its neighbour
    // in row 2 at 12.
    Picture(obstacle, picture, Level::kObstacleOrder + p.row);
    // As wide as the cell, so obstacles side by side leave no gap for the mower.
    obstacle->AddComponent<BoxCollider2D>(Vec2{kCell, kCell});
}

}  // namespace

int Level::FenceMask(const MowingLayout& layout, LawnPos p) {
    // Inside is tested before At, so a neighbour beyond the edge counts as no fence and is never
    // looked up.
    auto fence = [&](LawnPos q) { return layout.Inside(q) && layout.At(q) == LawnCell::Fence; };
    // A cell with fences to its right and below gives 2 + 4 = 6; one standing alone gives 0.
    return (fence(p + LawnPos{0, -1}) ? 1 : 0) | (fence(p + LawnPos{1, 0}) ? 2 : 0) |
           (fence(p + LawnPos{0, 1}) ? 4 : 0) | (fence(p + LawnPos{-1, 0}) ? 8 : 0);
}

PrefabRef Level::Template(const MowingLayout& layout) {
    // The layout is captured by copy, so the template can be used after the caller's layout is
    // gone.
    return MakePrefab("Level " + layout.name, [layout](Node* parent) {
        Node* root = Node::Create("Level " + layout.name, parent);
        auto* level = root->AddComponent<Level>();
        level->GrassNum = layout.grassNum;
        level->mowerStart = layout.CellCentre(layout.start);
        level->bounds = layout.WorldRect();
        for (int r = 0; r < layout.height; ++r)
            for (int c = 0; c < layout.width; ++c) LayCell(root, layout, {c, r});
        return root;
    });
}
