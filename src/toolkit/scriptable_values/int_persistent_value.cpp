/*
 * Passes an integer through to a preference store without caching it, so a change made in the
 * store under the same key shows at the next Value() call.
 */
#include "toolkit/scriptable_values/int_persistent_value.h"

#include "platform/storage/preference_store.h"
#include "toolkit/scriptable_values/persistent_key_creator.h"

namespace VAdiva::Modules::ScriptableValues {

IntPersistentValue::IntPersistentValue(std::string name, int defaultValue, brindle::PreferenceStore* store)
    : ScriptableValueIntBase(std::move(name)), _defaultValue(defaultValue), store_(store) {}

brindle::PreferenceStore& IntPersistentValue::Store() const {
    return store_ ? *store_ : brindle::PreferenceStore::Default();
}

std::string IntPersistentValue::Key() const {
    return PersistentKeyCreator::GetKey(*this);
}

int IntPersistentValue::Value() const {
    // The default is only returned here, not written, so changing it affects assets with nothing
    // stored.
    return Store().GetInt(Key(), _defaultValue);
}

void IntPersistentValue::SetValue(int value) {
    Store().SetInt(Key(), value);
    // Raised even when the new value equals the stored one.
    OnValueChanged.Emit(value);
}

std::string IntPersistentValue::ToString() const {
    return ValueToString(Value());
}

}  // namespace VAdiva::Modules::ScriptableValues
