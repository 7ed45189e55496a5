// The preference key of a persistent value asset: its class and its name, so two assets of
// different classes never share a stored value even when they are named alike.
#pragma once

#include <string>

#include "toolkit/scriptable_object.h"

namespace VAdiva::Modules::ScriptableValues {

class PersistentKeyCreator {
public:
    // "{0}_{1}": the asset's fully qualified class name (dotted) and its name.
    static std::string GetKey(const ScriptableObject& asset);
};

}  // namespace VAdiva::Modules::ScriptableValues
