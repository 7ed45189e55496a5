/*
 * Holds the text in memory and assigns it before emitting, so a listener calling Value() sees the
 * new text.
 */
#include "toolkit/scriptable_values/string_value.h"

namespace VAdiva::Modules::ScriptableValues {

// _value copies _initialValue, which must therefore stay declared first.
StringValue::StringValue(std::string name, std::string initialValue)
    : ScriptableValueStringBase(std::move(name)),
      _initialValue(std::move(initialValue)),
      _value(_initialValue) {}

void StringValue::SetValue(std::string value) {
    _value = std::move(value);
    OnValueChanged.Emit(_value);
}

}  // namespace VAdiva::Modules::ScriptableValues
