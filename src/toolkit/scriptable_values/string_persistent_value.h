// A shared text kept in the preference store under a key made from the asset, so it
// survives restarts; reads fall back to the designer-set default while nothing is stored.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace brindle {
class PreferenceStore;
}

namespace VAdiva::Modules::ScriptableValues {

// Final for the same reason as IntPersistentValue: the key carries the class name.
class StringPersistentValue final : public ScriptableValueStringBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.StringPersistentValue";

    // `store` null means the game's default store, looked up at each use.
    explicit StringPersistentValue(std::string name = {}, std::string defaultValue = {},
                                   brindle::PreferenceStore* store = nullptr);

    std::string Value() const override;
    // Stores the value under the key, then raises OnValueChanged.
    void SetValue(std::string value) override;
    std::string ToString() const override { return Value(); }
    const std::string& DefaultValue() const { return _defaultValue; }
    std::string Key() const;

    std::string_view FullTypeName() const override { return kTypeName; }

private:
    brindle::PreferenceStore& Store() const;
    std::string _defaultValue;
    brindle::PreferenceStore* store_;
};

}  // namespace VAdiva::Modules::ScriptableValues
