/*
 * Passes a tap on the overlay to the town controller as a click on its plot, and does nothing
 * without either.
 */
#include "town/speed_up_canvas.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "town/game_controler.h"
#include "town/house_slot.h"

void SpeedUpCanvas::Action() {
    HouseSlot* h = house.get();
    GameControler* gc = h ? h->controller.get() : nullptr;
    if (gc) gc->ProcessHouseClick(*h);
}

void SpeedUpCanvas::OnEnable() {
    if (auto* c = canvas.get()) c->worldCamera = brindle::Camera::main();
}
