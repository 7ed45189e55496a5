/*
 * Holds no copy of the text: each read and write goes to the preference store under a key asked
 * for anew each time. Listeners hear only of writes made through SetValue.
 */
#include "toolkit/scriptable_values/string_persistent_value.h"

#include "platform/storage/preference_store.h"
#include "toolkit/scriptable_values/persistent_key_creator.h"

namespace VAdiva::Modules::ScriptableValues {

StringPersistentValue::StringPersistentValue(std::string name, std::string defaultValue,
                                             brindle::PreferenceStore* store)
    : ScriptableValueStringBase(std::move(name)), _defaultValue(std::move(defaultValue)), store_(store) {}

brindle::PreferenceStore& StringPersistentValue::Store() const {
    return store_ ? *store_ : brindle::PreferenceStore::Default();
}

std::string StringPersistentValue::Key() const {
    return PersistentKeyCreator::GetKey(*this);
}

std::string StringPersistentValue::Value() const {
    return Store().GetString(Key(), _defaultValue);
}

void StringPersistentValue::SetValue(std::string value) {
    // Stored before the emit, so a listener that calls Value() already reads the new text. The
    // argument is moved from only afterwards.
    Store().SetString(Key(), value);
    OnValueChanged.Emit(std::move(value));
}

}  // namespace VAdiva::Modules::ScriptableValues
