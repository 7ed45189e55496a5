// Turns a packing level into a tutorial level: a pointing finger shows how to slide an item
// that lives on the grid aside, or where to put the piece of furniture, and follows what the
// player does (it hides while the player holds the pointer down).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace Packing {

class Item;
class ItemsGrid;

// Marks the finger's picture.
class FingerTutorial : public brindle::Component {};

class TutorialController : public brindle::Component {
public:
    enum class State : int32_t { Hidden = 0, Shift = 1, Put = 2, Done = 3 };

    // Where the put animation starts: over the items bar, in the world.
    static constexpr brindle::Vec3 kFingerStart{0, -8.5f, 0};
    static constexpr float kStartDelay = 1.0f;

    // Set by the level.
    brindle::Ref<FingerTutorial> _fingerTutorial;
    brindle::Ref<Item> _itemToShift;
    brindle::Ref<Item> _itemToPut;
    brindle::Ref<ItemsGrid> _itemsGrid;
    brindle::Vec3 _shiftDirection{1, 0, 0};  // in cells
    bool _showPutItemsTutorialMessage = false;
    bool _showDragItemsTutorialMessage = false;

    bool ShowPutItemsTutorialMessage() const { return _showPutItemsTutorialMessage; }
    bool ShowDragItemsTutorialMessage() const { return _showDragItemsTutorialMessage; }
    State state() const { return _state; }

    // Whether the furniture fits somewhere on the grid now.
    bool WillItemFit() const;
    void SetState(State state);
    // Where `item` stands when its first covered cell lies on `cellPosition` of `grid`.
    static brindle::Vec3 TranslateCellPositionToWorldPositionForGivenItem(const Item& item,
                                                                          brindle::Vec2Int cellPosition,
                                                                          const ItemsGrid& grid);

    bool fingerShown() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    brindle::Routine StartAfterDelay();
    brindle::Routine PutAnimation();
    brindle::Routine ShiftAnimation();
    brindle::Routine MoveFinger(brindle::Vec3 start, brindle::Vec3 end, float duration);
    brindle::Routine ScaleFinger(float to, float duration);
    void StopFinger();
    void ShowFinger(bool shown);
    brindle::Node* Finger() const;

    State _state = State::Hidden;
    brindle::RoutineHandle animation_;
    brindle::RoutineHandle start_;
};

}  // namespace Packing
