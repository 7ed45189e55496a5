#include "minigames/piece_pointer.h"

#include <cmath>

#include "minigames/placeable_piece.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"

namespace {

// Whether the sprite has a visible pixel under the world point.
bool OpaqueAt(const brindle::SpriteRenderer& sr, brindle::Vec2 world) {
    const brindle::Sprite* sprite = sr.sprite.get();
    if (!sprite || !sprite->texture) return false;
    const brindle::Vec2 local = sr.transform().InverseTransformPoint(world);
    const float px = sprite->rect.x + sprite->pivot.x * sprite->rect.w + local.x * sprite->pixelsPerUnit;
    const float py =
        sprite->rect.y + (1 - sprite->pivot.y) * sprite->rect.h - local.y * sprite->pixelsPerUnit;
    if (px < sprite->rect.x || py < sprite->rect.y || px >= sprite->rect.xMax() || py >= sprite->rect.yMax())
        return false;
    return sprite->texture->GetPixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))).a >
           0.1f;
}

}  // namespace

PlaceablePiece* PiecePointer::PieceAt(brindle::Vec2 world) {
    PlaceablePiece* best = nullptr;
    int bestRank = 0;
    for (brindle::Collider2D* c : brindle::Physics2D::OverlapPointAll(world)) {
        auto* piece = c->GetComponent<PlaceablePiece>();
        if (!piece || !piece->isActiveAndEnabled()) continue;
        auto* sr = c->GetComponent<brindle::SpriteRenderer>();
        // Opaque pixels outrank the hull's margins; then higher draw order wins; the hits come
        // most recent first, which is how equal orders draw too.
        const int rank = (sr && OpaqueAt(*sr, world) ? 1 << 20 : 0) + (sr ? sr->sortingOrder : 0);
        if (!best || rank > bestRank) best = piece, bestRank = rank;
    }
    return best;
}

void PiecePointer::Update() {
    auto* input = brindle::Input::system();
    if (!input) return;
    if (input->pointerDown && !pressed_.get()) {
        if (!brindle::EventSystem::IsPointerOverUI())
            if (PlaceablePiece* p = PieceAt(PlaceablePiece::GetMouseWorldPos().xy())) {
                pressed_ = p;
                p->OnMouseDown();
            }
    }
    PlaceablePiece* p = pressed_.get();
    if (!p) return;
    if (input->pointerHeld && !input->pointerUp) {
        p->OnMouseDrag();
        return;
    }
    // Lifted, or the press was dropped (input switched off, the window lost the pointer):
    // either way the piece is let go, so it never stays stuck to a finger that has gone.
    if (input->pointerUp) p->OnMouseDrag();
    Release();
}

void PiecePointer::OnDisable() {
    // The scene is going: the piece is dropped without a drop, so nothing is placed mid-teardown.
    pressed_ = nullptr;
}

void PiecePointer::Release() {
    PlaceablePiece* p = pressed_.get();
    pressed_ = nullptr;
    if (p) p->OnMouseUp();
}
