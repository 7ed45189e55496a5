/*
 * Builds one entry for each item and keeps the row in step with which items are active in the
 * scene. SetItems creates the entries and UpdateItems shows or hides them, then schedules
 * UpdateContent, which positions them a frame later. A pick travels from the entry through the
 * bar's own signal, and the row then closes up.
 */
#include "packing/items_bar.h"

#include <algorithm>

#include "packing/item.h"
#include "packing/items_bar_item.h"
#include "platform/engine/node.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace Packing {

using namespace brindle;

void ItemsBar::SetItems(const std::vector<Item*>& items) {
    for (const auto& e : _itemsBarItems)
        if (ItemsBarItem* entry = e.get()) Node::Destroy(&entry->node());
    _itemsBarItems.clear();
    // Starts at 2, so a level with only one-cell-high furniture shows it at half height instead of
    // full. Items that are not loose furniture do not raise it.
    int highestItem = 2;
    for (const Item* item : items)
        if (item->ItemBehaviour() == Item::ItemBehaviours::Default)
            highestItem = std::max(highestItem, item->Height());
    ScrollView* scroll = _scrollRect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content || !_itemsBarItemTemplate) return;
    for (Item* item : items) {
        ItemsBarItem* entry = _itemsBarItemTemplate(&content->node());
        if (!entry) continue;
        entry->Setup(scroll, *item);
        entry->UpdatePreviewSize(highestItem, false);
        Ref<ItemsBar> self(this);
        entry->OnItemSelected.Connect(*this, [self](Item& picked) {
            // Looked up at each pick, as the handler holds only a reference to the bar.
            ItemsBar* bar = self.get();
            if (!bar) return;
            bar->OnItemSelected.Emit(picked);
            // Runs after the listeners so that it sees what they did: an item they activated loses
            // its entry.
            bar->UpdateItems(true);
        });
        _itemsBarItems.emplace_back(entry);
    }
    UpdateItems(false);
}

void ItemsBar::UpdateItems(bool animate) {
    for (const auto& e : _itemsBarItems) {
        ItemsBarItem* entry = e.get();
        Item* item = entry ? entry->Item.get() : nullptr;
        if (!item) continue;
        const bool show = !item->node().activeSelf();
        if (entry->node().activeSelf() != show) entry->node().SetActive(show);
    }
    // Replaces a layout still waiting for its frame, so several calls in one frame give one
    // layout, using the last call's `animate`.
    if (layout_) StopRoutine(layout_);
    layout_ = StartRoutine(UpdateContent(animate));
}

Routine ItemsBar::UpdateContent(bool animate) {
    co_await NextFrame();
    // Nothing below waits again, so the handle is cleared here and UpdateItems will not stop a
    // routine that has already run.
    layout_ = {};
    ScrollView* scroll = _scrollRect.get();
    RectTransform* content = scroll ? scroll->content.get() : nullptr;
    RectTransform* viewport =
        scroll ? (scroll->viewport ? scroll->viewport.get() : scroll->GetComponent<RectTransform>())
               : nullptr;
    if (!content || !viewport) co_return;
    // The entries shown, and those whose piece is on its way back, which keep their place.
    std::vector<ItemsBarItem*> laid;
    for (const auto& e : _itemsBarItems) {
        ItemsBarItem* entry = e.get();
        Item* item = entry ? entry->Item.get() : nullptr;
        if (entry && (entry->node().activeSelf() || (item && item->State == Item::States::OnBar)))
            laid.push_back(entry);
    }
    auto widthOf = [](ItemsBarItem* entry) {
        auto* rt = entry->GetComponent<RectTransform>();
        return rt ? rt->sizeDelta.x : 0.0f;
    };
    // Each entry adds its width and a gap, and the last gap is taken off. Widths 200 and 300 with
    // spacing 72 give 572; in a view of 1000 the margin is 214 and the entries are centred at 314
    // and 636.
    float row = 0;
    for (ItemsBarItem* entry : laid) row += widthOf(entry) + _spacing;
    if (!laid.empty()) row -= _spacing;
    const float view = viewport->size().x;
    // Never narrower than the view, which leaves room for the centring margin.
    content->sizeDelta = {std::max(view, row), content->sizeDelta.y};
    const float margin = row < view ? (view - row) / 2 : 0;
    float x = margin;
    for (ItemsBarItem* entry : laid) {
        auto* rt = entry->GetComponent<RectTransform>();
        if (!rt) continue;
        const float w = widthOf(entry);
        const Vec2 at{x + w / 2, 0};
        x += w + _spacing;
        // An earlier move would otherwise keep pulling the entry towards its old place.
        entry->_layoutMove.Kill();
        if (animate)
            entry->_layoutMove = Tween::AnchorPos(rt, at, kMoveDuration);
        else
            rt->anchoredPosition = at;
    }
    // Read after the content is resized: a shorter row can leave the position outside 0 to 1, and
    // clamping brings it back to the nearest end.
    const float h = mathf::Clamp01(scroll->horizontalNormalizedPosition());
    if (animate)
        Tween::To(
            *scroll, [s = Ref<ScrollView>(scroll)] { return s ? s->horizontalNormalizedPosition() : 0.0f; },
            [s = Ref<ScrollView>(scroll)](float v) {
                if (s) s->SetHorizontalNormalizedPosition(v);
            },
            h, kScrollDuration);
    else
        scroll->SetHorizontalNormalizedPosition(h);
}

// Compares addresses, so it finds the entry of this very item; null when it has none.
ItemsBarItem* ItemsBar::GetItemBarForItem(const Item& item) const {
    for (const auto& e : _itemsBarItems)
        if (ItemsBarItem* entry = e.get(); entry && entry->Item.get() == &item) return entry;
    return nullptr;
}

}  // namespace Packing
