/*
 * Gives buttons their driver ids and turns their clicks into OnButtonPressed with the id they were
 * registered under.
 */
#include "ui/view_controller_base.h"

#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "ui/ui_button.h"

namespace ZOR {

using namespace brindle;

std::string ViewControllerBase::DriverId(const std::string& id) const {
    return viewId_.empty() ? id : viewId_ + "." + id;
}

void ViewControllerBase::NameButton(Button* button, const std::string& id) {
    // A named view overwrites the button's id; an unnamed one only fills in an empty id, so one
    // already set stays.
    if (button && (!viewId_.empty() || button->id.empty())) button->id = DriverId(id);
}

void ViewControllerBase::RegisterButton(Button* button, const std::string& id) {
    if (!button) {
        Log::Error("No button to register as '" + id + "' on view '" + viewId_ + "'");
        return;
    }
    NameButton(button, id);
    button->onClick.Connect(*this, [this, id] { InvokeOnButtonPressed(id); });
}

void ViewControllerBase::RegisterButton(UIButton* button, const std::string& id) {
    if (!button) {
        Log::Error("No button to register as '" + id + "' on view '" + viewId_ + "'");
        return;
    }
    NameButton(button->button(), id);
    // The engine button inside carries the id, but the click is taken from the UIButton, whose
    // signal comes after the animation.
    button->OnClick.Connect(*this, [this, id] { InvokeOnButtonPressed(id); });
}

void ViewControllerBase::InvokeOnButtonPressed(const std::string& id) {
    OnButtonPressed.Emit(id);
}

}  // namespace ZOR
