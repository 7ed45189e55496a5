/*
 * Holds a current integer beside its initial one; both start equal, and SetValue leaves the
 * initial one alone.
 */
#include "toolkit/scriptable_values/int_value.h"

namespace VAdiva::Modules::ScriptableValues {

IntValue::IntValue(std::string name, int initialValue)
    : ScriptableValueIntBase(std::move(name)), _initialValue(initialValue), _value(initialValue) {}

void IntValue::SetValue(int value) {
    _value = value;
    // Comes after the assignment, so listeners reading Value() see the new integer.
    OnValueChanged.Emit(value);
}

std::string IntValue::ToString() const {
    return ValueToString(_value);
}

}  // namespace VAdiva::Modules::ScriptableValues
