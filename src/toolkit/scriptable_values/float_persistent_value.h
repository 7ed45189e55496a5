// A shared float kept in the preference store under a key made from the asset, so it
// survives restarts; reads fall back to the designer-set default while nothing is stored.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace brindle {
class PreferenceStore;
}

namespace VAdiva::Modules::ScriptableValues {

// Final for the same reason as IntPersistentValue: the key carries the class name.
class FloatPersistentValue final : public ScriptableValueFloatBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.FloatPersistentValue";

    // `store` null means the game's default store, looked up at each use.
    explicit FloatPersistentValue(std::string name = {}, float defaultValue = 0,
                                  brindle::PreferenceStore* store = nullptr);

    float Value() const override;
    // Stores the value under the key, then raises OnValueChanged like the other value kinds,
    // so a listener never shows a stale float. A non-finite value cannot be stored: the store
    // logs it, the old value stays and nothing is raised.
    void SetValue(float value) override;
    std::string ToString() const override;
    float DefaultValue() const { return _defaultValue; }
    std::string Key() const;

    std::string_view FullTypeName() const override { return kTypeName; }

private:
    brindle::PreferenceStore& Store() const;
    float _defaultValue;
    brindle::PreferenceStore* store_;
};

}  // namespace VAdiva::Modules::ScriptableValues
