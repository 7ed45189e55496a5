// A shared integer held in memory: every run (every load of the asset) starts from its
// designer-set initial value.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace VAdiva::Modules::ScriptableValues {

class IntValue final : public ScriptableValueIntBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.IntValue";

    explicit IntValue(std::string name = {}, int initialValue = 0);

    int Value() const override { return _value; }
    // Stores the value, then raises OnValueChanged (also when it did not change).
    void SetValue(int value) override;
    int InitialValue() const { return _initialValue; }
    std::string ToString() const override;

    std::string_view FullTypeName() const override { return kTypeName; }
    void OnLoad() override { _value = _initialValue; }

private:
    int _initialValue;
    int _value;
};

}  // namespace VAdiva::Modules::ScriptableValues
