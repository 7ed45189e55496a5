// A shared text held in memory, starting each run from its designer-set initial value.
#pragma once

#include <string>

#include "toolkit/scriptable_values/scriptable_value_base.h"

namespace VAdiva::Modules::ScriptableValues {

class StringValue final : public ScriptableValueStringBase {
public:
    static constexpr const char* kTypeName = "VAdiva.Modules.ScriptableValues.StringValue";

    explicit StringValue(std::string name = {}, std::string initialValue = {});

    std::string Value() const override { return _value; }
    // Stores the value, then raises OnValueChanged (also when it did not change).
    void SetValue(std::string value) override;
    std::string ToString() const override { return _value; }

    std::string_view FullTypeName() const override { return kTypeName; }
    void OnLoad() override { _value = _initialValue; }

private:
    std::string _initialValue;
    std::string _value;
};

}  // namespace VAdiva::Modules::ScriptableValues
