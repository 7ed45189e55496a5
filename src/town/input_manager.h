// The town's touch handling: a tap on a plot, the lock, the bank or a special plot raises the
// matching event; a tap elsewhere starts a drag that scrolls the camera; some tutorial steps
// wait for a tap anywhere. Escape (the phone's back button) quits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"

class GameControler;
class HouseSlot;
class SpecialHouseSlot;
class Tutorial;

class InputManager : public brindle::Component {
public:
    unsigned interactablesLayerMask = ~0u;
    brindle::Ref<Tutorial> tutorial;
    // The town controller, handed over by the scene that builds this (null without a town).
    brindle::Ref<GameControler> controller;

    brindle::Signal<HouseSlot&> OnHouseClicked;
    brindle::Signal<> OnLockClicked;
    brindle::Signal<> OnBankClicked;
    brindle::Signal<> Click;
    brindle::Signal<SpecialHouseSlot&> OnSpecialHouseClicked;
    brindle::Signal<float> OnDrag;

    bool shouldDrag = true;
    float lastInputPosY = 0;

    bool InputDown() const;
    brindle::Vec3 InputPos() const;
    bool InputDrag() const;

    void Update() override;

private:
    void TutorialTaps();
    bool TapIsOverGuide() const;
    float WorldY(brindle::Vec3 screen) const;
};
