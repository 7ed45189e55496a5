// Base of designer-made assets: plain objects with a name, shared by the scenes that refer
// to them (through shared_ptr), as opposed to components that live on one node.
#pragma once

#include <string>
#include <string_view>

namespace VAdiva::Modules {

class ScriptableObject {
public:
    explicit ScriptableObject(std::string name = {}) : name_(std::move(name)) {}
    virtual ~ScriptableObject() = default;
    // An asset is one shared thing; a copy would split its listeners and its stored value.
    ScriptableObject(const ScriptableObject&) = delete;
    ScriptableObject& operator=(const ScriptableObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Fully qualified class name in dotted form ("VAdiva.Modules.ScriptableValues.IntValue").
    virtual std::string_view FullTypeName() const = 0;

    // Called each time the asset is loaded (and once on construction by the classes that
    // need it), so per-run state starts from the designer's values.
    virtual void OnLoad() {}

private:
    std::string name_;
};

}  // namespace VAdiva::Modules
