/*
 * Shows one item's picture in the bar and decides whether a drag on it picks the item or scrolls
 * the bar. Setup comes first, as it supplies the scroll view, the item and the sprite whose
 * proportions UpdatePreviewSize keeps. OnBeginDrag arms the choice and Step makes it, after which
 * the drag either belongs to the picked item or is passed to the scroll view.
 */
#include "packing/items_bar_item.h"

#include <cmath>

#include "packing/item.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace Packing {

using namespace brindle;

void ItemsBarItem::Setup(ScrollView* scrollRect, Packing::Item& item) {
    _scrollRect = scrollRect;
    Item = &item;
    if (brindle::SpriteRenderer* r = item.SpriteRenderer()) SetSpritePreview(r->sprite);
}

void ItemsBarItem::SetSpritePreview(const SpriteRef& sprite) {
    Image* image = _image.get();
    if (!image) return;
    image->sprite = sprite;
    image->SetNativeSize();
    auto* rt = image->GetComponent<RectTransform>();
    if (!rt) return;
    const Vec2 size = rt->sizeDelta;
    // Shrinks only, keeping the proportions: a sprite twice MaxHeight tall ends at half its width.
    if (size.y > MaxHeight && size.y > 0) rt->sizeDelta = {size.x * MaxHeight / size.y, MaxHeight};
}

void ItemsBarItem::UpdatePreviewSize(int highestItem, bool animate) {
    Image* image = _image.get();
    Packing::Item* item = Item.get();
    auto* rt = image ? image->GetComponent<RectTransform>() : nullptr;
    if (!rt || !item || highestItem <= 0) return;
    // An item 2 cells high against a highest of 4 gets half of MaxHeight; one taller than the
    // highest is held at MaxHeight.
    const float h =
        mathf::Clamp01(static_cast<float>(item->Height()) / static_cast<float>(highestItem)) * MaxHeight;
    const Vec2 current = rt->sizeDelta;
    // Width follows the current proportions; with no height to divide by, the preview becomes
    // square.
    const float w = current.y > 0 ? h * current.x / current.y : h;
    _resize.Kill();
    if (animate)
        _resize = Tween::SizeDelta(rt, {w, h}, kResizeDuration);
    else
        rt->sizeDelta = {w, h};
}

bool ItemsBarItem::PointsUpward(Vec2 delta) {
    // Also keeps the angle below between 0 and 180, so one range covers both sides.
    if (delta.y <= 0) return false;
    const float fromRight = std::atan2(delta.y, delta.x) * kRad2Deg;  // 0..180 for y > 0
    // Straight up is 90 degrees and an even diagonal 45 or 135; an angle exactly on either limit
    // is not a pick.
    return fromRight > kPickAngle && fromRight < 180 - kPickAngle;
}

void ItemsBarItem::OnBeginDrag(const PointerEventData& e) {
    if (ScrollView* s = _scrollRect.get()) s->OnBeginDrag(e);
    _watchForPick = true;
    _blockScrollRectDrag = false;
    // The opening event carries a movement too, and that is the one the choice is made on.
    Step(e);
}

void ItemsBarItem::OnDrag(const PointerEventData& e) {
    Step(e);
}

void ItemsBarItem::Step(const PointerEventData& e) {
    if (_watchForPick && PointsUpward(e.delta)) {
        // Both flags are set before the signal, so they are already right while its listeners run.
        _watchForPick = false;
        _blockScrollRectDrag = true;
        if (Packing::Item* item = Item.get()) OnItemSelected.Emit(*item);
        return;
    }
    // The first step settles the gesture: a drag that began sideways goes on scrolling even if it
    // later turns upward.
    _watchForPick = false;
    if (!_blockScrollRectDrag)
        if (ScrollView* s = _scrollRect.get()) s->OnDrag(e);
}

void ItemsBarItem::OnEndDrag(const PointerEventData& e) {
    // Sent after a pick as well, because the scroll view was told of the beginning and needs the
    // matching end.
    if (ScrollView* s = _scrollRect.get()) s->OnEndDrag(e);
}

}  // namespace Packing
