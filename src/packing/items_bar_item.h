// One entry of the items bar: the preview of a piece of furniture. Dragging it upward pulls
// the piece out of the bar; dragging it sideways scrolls the bar for the rest of the gesture.
#pragma once

#include "packing/drag_service.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"

namespace brindle {
class Image;
class ScrollView;
}  // namespace brindle

namespace Packing {

class ItemsBarItem : public brindle::Component, public brindle::DragHandler {
public:
    static constexpr float MaxHeight = 230;
    // How far from the horizontal (degrees) the first step must point to pull the piece out.
    static constexpr float kPickAngle = 20;
    static constexpr float kResizeDuration = 0.3f;

    // Set by the bar.
    brindle::Ref<brindle::Image> _image;
    brindle::Ref<brindle::ScrollView> _scrollRect;
    bool _watchForPick = false;
    bool _blockScrollRectDrag = false;
    OnItemSelectedEvent OnItemSelected;
    brindle::Ref<Packing::Item> Item;
    // The entry's slide to its place in the row, and its resize.
    brindle::Tween _layoutMove;
    brindle::Tween _resize;

    void Setup(brindle::ScrollView* scrollRect, Packing::Item& item);
    // The picture at its own size, no taller than MaxHeight.
    void SetSpritePreview(const brindle::SpriteRef& sprite);
    // Height in proportion to the tallest piece of the level, at most MaxHeight.
    void UpdatePreviewSize(int highestItem, bool animate);
    // Whether a step of the pointer points upward enough to pull the piece out.
    static bool PointsUpward(brindle::Vec2 delta);

    // DragHandler. The engine's first drag event carries the movement that started the drag;
    // it counts as the gesture's first step.
    void OnBeginDrag(const brindle::PointerEventData& e) override;
    void OnDrag(const brindle::PointerEventData& e) override;
    void OnEndDrag(const brindle::PointerEventData& e) override;

private:
    void Step(const brindle::PointerEventData& e);
};

}  // namespace Packing
