/*
 * Shows a finger that demonstrates the next drag: putting an item on the grid, or shifting another
 * out of the way first. After a start delay the state moves from Hidden to Put or Shift, and
 * Update then switches between the two as room appears or runs out, until the item is on the grid
 * and the state is Done. SetState is the one place that swaps animations, and each animation loops
 * until it is stopped or has nothing to show. Visibility is handled apart from movement: Update
 * hides the finger while the player presses, and the loop runs on underneath.
 */
#include "packing/tutorial_controller.h"

#include "packing/item.h"
#include "packing/items_grid.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

Node* TutorialController::Finger() const {
    FingerTutorial* f = _fingerTutorial.get();
    return f ? &f->node() : nullptr;
}

bool TutorialController::fingerShown() const {
    Node* f = Finger();
    return f && f->activeSelf();
}

void TutorialController::ShowFinger(bool shown) {
    // Called every frame from Update, so it switches the node only when the wanted state differs.
    if (Node* f = Finger(); f && f->activeSelf() != shown) f->SetActive(shown);
}

void TutorialController::Awake() {
    _state = State::Hidden;
    ShowFinger(false);
}

void TutorialController::OnEnable() {
    if (_state == State::Hidden) start_ = StartRoutine(StartAfterDelay());
}

Routine TutorialController::StartAfterDelay() {
    co_await Wait(kStartDelay);
    // With the message flag set the lesson starts with the shift; otherwise it goes straight to
    // placing the item.
    SetState(_showDragItemsTutorialMessage ? State::Shift : State::Put);
}

bool TutorialController::WillItemFit() const {
    const ItemsGrid* grid = _itemsGrid.get();
    const Item* item = _itemToPut.get();
    return grid && item && grid->WillItemFitOnAnyPosition(*item);
}

Vec3 TutorialController::TranslateCellPositionToWorldPositionForGivenItem(const Item& item,
                                                                          Vec2Int cellPosition,
                                                                          const ItemsGrid& grid) {
    const auto centres = item.GetCellsCenters();
    const Vec3 p = item.transform().position();
    if (centres.empty()) return p;
    // Moves the item by the distance from its first cell's centre to the target cell. With the
    // item at (0, 0), that centre at (0.5, 0.5) and the cell at (3.5, 2.5), the result is (3, 2).
    return grid.CellToWorldPosition(cellPosition.x, cellPosition.y) - centres.front() + p;
}

void TutorialController::StopFinger() {
    if (animation_) StopRoutine(animation_);
    animation_ = {};
    // The scale tween runs on its own, outside the routine, so stopping the routine alone would
    // leave it changing the finger.
    if (Node* f = Finger()) Tween::KillAll(*f);
}

void TutorialController::SetState(State state) {
    // The old loop has to end before a new one starts, or both would move the same finger.
    StopFinger();
    _state = state;
    // While the component is off only the state is noted and no routine is started.
    if (!isActiveAndEnabled()) return;
    if (state == State::Put)
        animation_ = StartRoutine(PutAnimation());
    else if (state == State::Shift && _itemToShift)
        animation_ = StartRoutine(ShiftAnimation());
}

void TutorialController::Update() {
    Item* put = _itemToPut.get();
    const bool pressed = Input::GetMouseButton(0);
    switch (_state) {
        case State::Put:
            if (!put) return;
            if (put->State == Item::States::OnGrid) {
                // Done is final here: Update does nothing in that state, so the finger stays
                // hidden even if the item is taken off again.
                SetState(State::Done);
                ShowFinger(false);
            } else if (WillItemFit() || put->node().activeSelf()) {
                ShowFinger(!pressed);
            } else {
                // Reached only when the item fits nowhere and its node is inactive, so something
                // has to be moved to make room.
                SetState(State::Shift);
            }
            break;
        case State::Shift:
            if (!_itemToShift) {
                SetState(State::Put);
            } else {
                ShowFinger(!pressed);
                if (WillItemFit()) {
                    SetState(State::Put);
                    // Hides the finger for this frame, as the new loop may just have shown it; the
                    // next Update in Put decides by the press again.
                    ShowFinger(false);
                }
            }
            break;
        case State::Hidden:
        case State::Done:
            break;
    }
}

void TutorialController::OnDisable() {
    ShowFinger(false);
    StopFinger();
    // Also ends a start delay that is still running, so the finger cannot appear after the
    // component is switched off.
    StopAllRoutines();
    start_ = {};
}

Routine TutorialController::MoveFinger(Vec3 start, Vec3 end, float duration) {
    float elapsed = 0;
    while (true) {
        // A duration of zero gives 1, so the finger jumps to the end and nothing is divided by
        // zero.
        const float t = duration > 0 ? mathf::Clamp01(elapsed / duration) : 1.0f;
        if (Node* f = Finger()) f->transform().SetPosition(start + (end - start) * t);
        // Checked after the move, so the finger stands exactly on the end before the loop stops.
        // With 0.4 seconds and frames of 0.15, t runs 0, 0.375, 0.75 and then 1, clamped from
        // 1.125.
        if (elapsed > duration) break;
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
}

Routine TutorialController::ScaleFinger(float to, float duration) {
    if (Node* f = Finger()) Tween::Scale(f, to, duration).SetEase(Ease::OutQuad);
    // The tween does not hold up the caller, so this wait of the same length does.
    co_await Wait(duration);
}

Routine TutorialController::PutAnimation() {
    const Vec3 a = kFingerStart;
    if (Node* f = Finger()) {
        // The last animation may have been stopped halfway through a press, with the finger still
        // smaller.
        f->transform().SetLocalScale(1.0f);
        f->transform().SetPosition(a);
    }
    ShowFinger(true);
    co_await Wait(0.8);
    while (true) {
        // Worked out anew each round, because the grid may have changed. Without an item or a grid
        // the target stays at the start, and the finger only shrinks and grows in place.
        Vec3 target = a;
        const Item* put = _itemToPut.get();
        const ItemsGrid* grid = _itemsGrid.get();
        if (put && grid) {
            Vec2Int cell;
            grid->TryToFitItemOnAnyPosition(*put, cell);
            target = TranslateCellPositionToWorldPositionForGivenItem(*put, cell, *grid);
        }
        if (Node* f = Finger()) f->transform().SetPosition(a);
        // Shrinking to 0.95 stands for pressing down and growing back to 1 for letting go. One
        // round takes about 0.3 + 0.3 + 0.8 + 0.3 + 0.3 + 0.5 = 2.5 seconds.
        co_await ScaleFinger(0.95f, 0.3f);
        co_await Wait(0.3);
        co_await MoveFinger(a, target, 0.8f);
        co_await ScaleFinger(1.0f, 0.3f);
        co_await Wait(0.3);
        co_await MoveFinger(target, a, 0.5f);
    }
}

Routine TutorialController::ShiftAnimation() {
    if (Node* f = Finger()) f->transform().SetLocalScale(1.0f);
    ShowFinger(true);
    while (true) {
        const Item* shift = _itemToShift.get();
        const ItemsGrid* grid = _itemsGrid.get();
        if (!shift || !grid) co_return;
        // Read again at the start of each round, so the finger follows an item the player has
        // moved. The end lies one cell side along the shift direction for a direction of length 1.
        const Vec3 a = shift->transform().position();
        const Vec3 b = a + _shiftDirection * grid->CellSide();
        if (Node* f = Finger()) f->transform().SetPosition(a);
        co_await ScaleFinger(0.95f, 0.3f);
        co_await Wait(0.3);
        co_await MoveFinger(a, b, 0.4f);
        co_await ScaleFinger(1.0f, 0.3f);
        co_await Wait(0.3);
        co_await MoveFinger(b, a, 0.4f);
    }
}

}  // namespace Packing
