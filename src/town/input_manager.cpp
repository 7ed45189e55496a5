#include "town/input_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "town/bank.h"
#include "town/game_controler.h"
#include "town/house_slot.h"
#include "town/lock.h"
#include "town/special_house_slot.h"
#include "tutorials/tutorial.h"

using brindle::Input;
using brindle::Vec3;

bool InputManager::InputDown() const {
    return (Input::touchCount() > 0 && Input::GetTouch(0).phase == brindle::TouchPhase::Began) ||
           Input::GetMouseButtonDown(0);
}

Vec3 InputManager::InputPos() const {
    // The desktop pointer is the mouse; with neither mouse nor touch the point is the origin.
    if (Input::touchCount() > 0) return Vec3(Input::GetTouch(0).position, 0);
    return Vec3(Input::mousePosition(), 0);
}

bool InputManager::InputDrag() const {
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == brindle::TouchPhase::Moved) return true;
    return Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) && !Input::GetMouseButtonUp(0);
}

float InputManager::WorldY(Vec3 screen) const {
    brindle::Camera* cam = brindle::Camera::main();
    return cam ? cam->ScreenToWorldPoint(screen).y : screen.y;
}

// A tap on something drawn over the guide (the fade, the consent dialog, an advert) belongs to
// it and is no tap in the town.
bool InputManager::TapIsOverGuide() const {
    brindle::Graphic* top = brindle::EventSystem::RaycastTop(InputPos().xy());
    const brindle::Canvas* canvas = top ? top->node().GetComponentInParent<brindle::Canvas>() : nullptr;
    return canvas && canvas->sortingOrder > Tutorial::kCanvasOrder;
}

void InputManager::TutorialTaps() {
    Tutorial* t = tutorial.get();
    if (!t || TapIsOverGuide()) return;
    using S = Tutorial::TutorialState;
    // The tap-anywhere steps wait for the guide's "next" prompt; each check reads the state
    // the previous one left.
    if (t->nextButtonActive) {
        if (t->tutorialState == S::Start && brindle::Time::timeScale() == 1.0f) t->StartBuildHouse();
        if (t->tutorialState == S::SelectGarden) t->UnlockBiome();
        if (t->tutorialState == S::Ending) {
            if (GameControler* gc = controller.get()) gc->DailyReward(brindle::DateTime::Now());
            t->BeforeDailyReward();
        }
        if (t->tutorialState == S::DailyReward) t->CloseVault();
        if (t->tutorialState == S::AfterVadezizuzu) t->FinishVadezizuzu();
    }
    // After the tutorial any tap puts its hints away.
    if (t->tutorialState == S::Done) {
        t->HideVadezizuzuCloseHand();
        t->HideFingerAfterTutorial();
    }
}

void InputManager::Update() {
    if (InputDown()) {
        TutorialTaps();
        if (!brindle::EventSystem::IsPointerOverUI()) {
            Vec3 screen = InputPos();
            brindle::Camera* cam = brindle::Camera::main();
            Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
            brindle::Collider2D* hit = brindle::Physics2D::OverlapPoint(world.xy(), interactablesLayerMask);
            if (hit) {
                shouldDrag = false;
                brindle::Node& n = hit->node();
                if (auto* slot = n.GetComponent<HouseSlot>())
                    OnHouseClicked.Emit(*slot);
                else if (n.GetComponent<Lock>())
                    OnLockClicked.Emit();
                else if (n.GetComponent<Bank>())
                    OnBankClicked.Emit();
                else if (auto* special = n.GetComponent<SpecialHouseSlot>())
                    OnSpecialHouseClicked.Emit(*special);
            } else {
                Click.Emit();
                shouldDrag = true;
                lastInputPosY = world.y;
            }
        }
    } else if (InputDrag() && shouldDrag && !brindle::EventSystem::IsPointerOverUI()) {
        float y = WorldY(InputPos());
        OnDrag.Emit(lastInputPosY - y);
        // The camera moved under the finger: measure the next step from the same world point.
        lastInputPosY = WorldY(InputPos());
    }
    if (Input::GetKeyDown("escape")) brindle::Engine::Current().RequestQuit();
}
