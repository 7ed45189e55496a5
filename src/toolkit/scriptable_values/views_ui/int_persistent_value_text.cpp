/*
 * Keeps a label in step with a shared integer while the component is enabled. OnEnable subscribes
 * and then shows the current value, later changes arrive through the same Show, and OnDisable ends
 * the subscription.
 */
#include "toolkit/scriptable_values/views_ui/int_persistent_value_text.h"

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "toolkit/scriptable_values/int_persistent_value.h"

namespace VAdiva::Modules::ScriptableValues::ViewsUI {

void IntPersistentValueText::OnEnable() {
    if (!_value) {
        brindle::Log::Error("IntPersistentValueText on '" + node().path() + "' has no value to show");
        return;
    }
    // Only a warning: Show tests the reference on each call, so a text assigned later is filled at
    // the next change.
    if (!_text)
        brindle::Log::Warning("IntPersistentValueText on '" + node().path() + "' has no text to show in");
    // Owned by this component as well, so a value that outlives it never calls back into it.
    subscription_ = _value->OnValueChanged.Connect(*this, [this](int value) { Show(value); });
    Show(_value->Value());
}

void IntPersistentValueText::OnDisable() {
    subscription_.Disconnect();
}

void IntPersistentValueText::Show(int value) {
    if (brindle::Text* text = _text.get())
        text->SetText(brindle::Format("{0}{1}{2}", _prefix, value, _postfix));
}

}  // namespace VAdiva::Modules::ScriptableValues::ViewsUI
