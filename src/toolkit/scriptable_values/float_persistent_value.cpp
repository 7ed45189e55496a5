/*
 * Reads and writes a float straight through to a preference store and holds no copy of it, so each
 * Value() call builds the key and looks it up again.
 */
#include "toolkit/scriptable_values/float_persistent_value.h"

#include <cmath>

#include "platform/storage/preference_store.h"
#include "toolkit/scriptable_values/persistent_key_creator.h"

namespace VAdiva::Modules::ScriptableValues {

FloatPersistentValue::FloatPersistentValue(std::string name, float defaultValue,
                                           brindle::PreferenceStore* store)
    : ScriptableValueFloatBase(std::move(name)), _defaultValue(defaultValue), store_(store) {}

brindle::PreferenceStore& FloatPersistentValue::Store() const {
    return store_ ? *store_ : brindle::PreferenceStore::Default();
}

// Built from the current name, so after SetName the value stored under the old name is no longer
// found.
std::string FloatPersistentValue::Key() const {
    return PersistentKeyCreator::GetKey(*this);
}

float FloatPersistentValue::Value() const {
    return Store().GetFloat(Key(), _defaultValue);
}

void FloatPersistentValue::SetValue(float value) {
    Store().SetFloat(Key(), value);
    // The store is called first even for NaN or infinity; only the event is held back here.
    if (!std::isfinite(value)) return;
    OnValueChanged.Emit(value);
}

std::string FloatPersistentValue::ToString() const {
    return ValueToString(Value());
}

}  // namespace VAdiva::Modules::ScriptableValues
