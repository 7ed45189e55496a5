/*
 * Holds a current float beside its initial one; SetValue changes only the current one.
 */
#include "toolkit/scriptable_values/float_value.h"

namespace VAdiva::Modules::ScriptableValues {

FloatValue::FloatValue(std::string name, float initialValue)
    : ScriptableValueFloatBase(std::move(name)), _initialValue(initialValue), _value(initialValue) {}

void FloatValue::SetValue(float value) {
    _value = value;
    // Raised after the assignment, so a listener that reads Value() gets the new float.
    OnValueChanged.Emit(value);
}

std::string FloatValue::ToString() const {
    return ValueToString(_value);
}

}  // namespace VAdiva::Modules::ScriptableValues
