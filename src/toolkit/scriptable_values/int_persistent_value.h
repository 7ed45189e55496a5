// A shared integer kept in the preference store under a key made from the asset, so it
// survives restarts; reads fall back to the designer-set default while nothing is stored.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace brindle {
class PreferenceStore;
}

namespace VAdiva::Modules::ScriptableValues {

// Final: the stored key carries the class name, and a subclass would otherwise silently
// share (or lose) its base's stored values.
class IntPersistentValue final : public ScriptableValueIntBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.IntPersistentValue";

    // `store` null means the game's default store, looked up at each use.
    explicit IntPersistentValue(std::string name = {}, int defaultValue = 0,
                                brindle::PreferenceStore* store = nullptr);

    int Value() const override;
    // Stores the value under the key, then raises OnValueChanged.
    void SetValue(int value) override;
    std::string ToString() const override;
    int DefaultValue() const { return _defaultValue; }
    std::string Key() const;

    std::string_view FullTypeName() const override { return kTypeName; }

private:
    brindle::PreferenceStore& Store() const;
    int _defaultValue;
    brindle::PreferenceStore* store_;
};

}  // namespace VAdiva::Modules::ScriptableValues
