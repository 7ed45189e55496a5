/*
 * Keeps a container's lids hidden until they are closed, gathers its grids from the node tree and
 * hands out the live ones, and colours its parts from a palette. References that yield null are
 * passed over.
 */
#include "packing/items_container.h"

#include "packing/items_grid.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

void ColorsController::ApplyPalette(const std::vector<Color>& palette) {
    // The shorter list ends the loop: with five parts and three colours, the last two parts keep
    // the colours they had.
    for (size_t i = 0; i < parts.size() && i < palette.size(); ++i)
        if (SpriteRenderer* r = parts[i].get()) r->color = palette[i];
}

std::vector<ItemsGrid*> ItemsContainer::Grids() const {
    std::vector<ItemsGrid*> out;
    for (const auto& g : _grids)
        if (ItemsGrid* grid = g.get()) out.push_back(grid);
    return out;
}

void ItemsContainer::GrabGrids() {
    _grids.clear();
    for (ItemsGrid* g : node().GetComponentsInChildren<ItemsGrid>(true)) _grids.emplace_back(g);
}

void ItemsContainer::Awake() {
    for (const auto& lid : _lids)
        if (Node* n = lid.get()) n->SetActive(false);
}

void ItemsContainer::CloseLids() {
    for (const auto& lid : _lids) {
        Node* n = lid.get();
        if (!n) continue;
        n->SetActive(true);
        n->transform().SetLocalScale(Vec3{0, 1, 1});
        Tween::Scale(n, Vec3{1, 1, 1}, _closeDuration).SetOwner(*this);
    }
}

}  // namespace Packing
