// A shared float held in memory, starting each run from its designer-set initial value.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace VAdiva::Modules::ScriptableValues {

class FloatValue final : public ScriptableValueFloatBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.FloatValue";

    explicit FloatValue(std::string name = {}, float initialValue = 0);

    float Value() const override { return _value; }
    // Stores the value, then raises OnValueChanged (also when it did not change).
    void SetValue(float value) override;
    std::string ToString() const override;

    std::string_view FullTypeName() const override { return kTypeName; }
    void OnLoad() override { _value = _initialValue; }

private:
    float _initialValue;
    float _value;
};

}  // namespace VAdiva::Modules::ScriptableValues
