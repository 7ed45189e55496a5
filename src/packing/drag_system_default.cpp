/*
 * Turns mouse input into item moves. On each active frame Update may pick the item under the
 * cursor, move the held one and drop it on release; SetItem enters the same path for an item that
 * comes from the bar. PickItem takes the item off its grid and decides how MoveItem will treat it:
 * loose items follow the pointer, while OnGrid items slide within the run their grid worked out.
 * DropItem offers the item to the grids in list order, and ReportDropped tells listeners the
 * outcome. SetGrids has to come before the first pick.
 */
#include "packing/drag_system_default.h"

#include <span>

#include "packing/item.h"
#include "packing/packing_hooks.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

std::array<Collider2D*, 32> DragSystemDefault::RaycastHits2DBuffer{};

// Falls back to the main camera when none was set, and to the world origin when there is no camera
// at all.
Vec3 DragSystemDefault::GetCursorWorldPosition() const {
    const Camera* cam = _camera.get();
    if (!cam) cam = Camera::main();
    if (!cam) return {};
    const Vec2 mouse = Input::mousePosition();
    // The depth is the distance from the camera to the z = 0 plane the items lie on: a camera at z
    // = -10 gives 10.
    const Vec3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, -cam->transform().position().z});
    return {w.x, w.y, 0};
}

// The first hit that belongs to an Item decides the answer. If that item is moving, the search
// ends with null instead of trying the items beneath it.
Item* DragSystemDefault::GetItemUnderCursor() const {
    const Vec3 p = GetCursorWorldPosition();
    const int hits = Physics2D::OverlapPointNonAlloc(p.xy(), std::span<Collider2D*>(RaycastHits2DBuffer));
    for (int i = 0; i < hits; ++i) {
        Collider2D* c = RaycastHits2DBuffer[static_cast<size_t>(i)];
        Item* item = c ? c->node().GetComponentInParent<Item>() : nullptr;
        if (!item) continue;
        // An item on its way to its cells, or back to the bar, is handed over when its move
        // ends; taking it now would leave it with two owners.
        return item->IsMoving() ? nullptr : item;
    }
    return nullptr;
}

void DragSystemDefault::SetItem(Item& item) {
    item.node().SetActive(true);
    item.transform().SetPosition(GetCursorWorldPosition());
    // The offset of an earlier drag must not carry over: the item was just placed on the pointer
    // and should stay there.
    _offset = {};
    PickItem(item);
}

void DragSystemDefault::Update() {
    if (!_isActive) return;
    if (!_currentItem && Input::GetMouseButtonDown(0)) {
        if (Item* item = GetItemUnderCursor()) {
            const Vec3 p = GetCursorWorldPosition();
            const Vec3 ip = item->transform().position();
            // Keeps the grabbed point under the pointer. An item at (3, 2) pressed at (2.5, 2.25)
            // gets the offset (0.5, -0.25), which MoveItem adds back.
            _offset = {ip.x - p.x, ip.y - p.y, 0};
            PackingHooks::PlaySound(PackingSound::ItemMove);
            PickItem(*item);
        }
    }
    if (Item* item = _currentItem.get()) {
        if (Input::GetMouseButton(0)) MoveItem(*item);
        if (Input::GetMouseButtonUp(0)) DropItem();
    }
}

void DragSystemDefault::PickItem(Item& item) {
    // An unset list means SetGrids has not been called, and nothing is picked. An empty list
    // passes this test.
    if (!_grids) {
        Log::Error("Grids is null");
        return;
    }
    // Returns before the grids are searched, so a static item is neither lifted off its grid nor
    // held.
    if (item.ItemBehaviour() == Item::ItemBehaviours::Static) return;
    ItemsGrid* from = nullptr;
    for (const auto& g : *_grids)
        if (ItemsGrid* grid = g.get(); grid && grid->RemoveItemFromGrid(item)) {
            from = grid;
            break;
        }
    _itemDragAxis = DragAxis::Unknown;
    _initialCursorWorldPosition = GetCursorWorldPosition();
    _currentItem = &item;
    if (item.ItemBehaviour() == Item::ItemBehaviours::OnGrid) {
        if (!from) {
            Log::Error("Item wasn't on any grid");
            // No free run is known: the item stays where it is until it is let go.
            const Vec3 p = item.transform().position();
            _itemMovementData = ItemMovementData{{}, false, p.xy(), p.xy(), p.xy()};
            return;
        }
        // Asked only after the item has been removed from the grid. This path returns without
        // raising OnItemPickedUp, so a sliding item keeps its State during the drag.
        _itemMovementData = from->CalculateItemMovementData(item);
        return;
    }
    _onItemPickedUp.Emit(item);
}

void DragSystemDefault::MoveItem(Item& item) {
    const Vec3 p = GetCursorWorldPosition();
    Transform& t = item.transform();
    if (item.ItemBehaviour() != Item::ItemBehaviours::OnGrid) {
        t.SetPosition(p + _offset);
        return;
    }
    const ItemMovementData& m = _itemMovementData;
    if (!m.CanMove) return;
    switch (_itemDragAxis) {
        case DragAxis::Unknown: {
            // Until the axis is fixed the item is held at its start, so small pointer jitter does
            // not shift it.
            t.SetPosition({m.InitialItemPosition.x, m.InitialItemPosition.y, 0});
            const Vec3 d = p - _initialCursorWorldPosition;
            // The limit is 0.15 units squared. A travel of (0.12, 0.1) gives 0.0244, which passes
            // it, and the larger x picks Horizontal; equal travel picks Vertical. The slide itself
            // starts with the next call.
            if (d.x * d.x + d.y * d.y > kAxisLockDistanceSquared)
                _itemDragAxis = std::fabs(d.x) > std::fabs(d.y) ? DragAxis::Horizontal : DragAxis::Vertical;
            break;
        }
        case DragAxis::Horizontal:
            // Only x follows the pointer. With a run from 1 to 3, a wanted x of 3.4 stops at 3.
            t.SetPosition(
                {mathf::Clamp(p.x + _offset.x, m.Min.x, m.Max.x), m.InitialItemPosition.y, p.z + _offset.z});
            break;
        case DragAxis::Vertical:
            t.SetPosition(
                {m.InitialItemPosition.x, mathf::Clamp(p.y + _offset.y, m.Min.y, m.Max.y), p.z + _offset.z});
            break;
    }
}

void DragSystemDefault::ReportDropped(const Ref<Item>& item, bool success) {
    if (!item) return;
    _onItemDropped.Emit(ItemDroppedEventData{success, item});
}

void DragSystemDefault::DropItem() {
    Ref<Item> ref = _currentItem;
    // Let go before any grid or listener runs, so the system no longer holds the item when they
    // are called; the local ref carries it through the rest.
    _currentItem.reset();
    Item* item = ref.get();
    if (!item) return;
    Ref<DragSystemDefault> self(this);
    // Holds refs rather than raw pointers, so a late call reports nothing if the system or the
    // item is gone by then.
    auto reportSuccess = [self, ref] {
        if (DragSystemDefault* s = self.get()) s->ReportDropped(ref, true);
    };
    if (_grids)
        for (const auto& g : *_grids)
            if (ItemsGrid* grid = g.get(); grid && grid->TryToPutItemOnGrid(*item, reportSuccess, true))
                return;

    if (item->ItemBehaviour() == Item::ItemBehaviours::OnGrid) {
        // Back to where it was picked, then onto its own grid again.
        const ItemMovementData data = _itemMovementData;
        Tween back = Tween::Move(&item->node(), {data.InitialItemPosition.x, data.InitialItemPosition.y, 0},
                                 kReturnDuration)
                         .SetOwner(*this)
                         .OnComplete([ref, data, reportSuccess] {
                             Item* it = ref.get();
                             ItemsGrid* grid = data.Grid.get();
                             if (!it || !grid || !grid->TryToPutItemOnGrid(*it, reportSuccess, true))
                                 Log::Error("DragSystemDefault critical error, this shouldn't happen");
                         });
        item->SetMoveTween(back);
        return;
    }
    ReportDropped(ref, false);
}

}  // namespace Packing
