/*
 * Joins class name and asset name with an underscore, so two assets alike in both share one key.
 */
#include "toolkit/scriptable_values/persistent_key_creator.h"

#include "platform/engine/format.h"

namespace VAdiva::Modules::ScriptableValues {

std::string PersistentKeyCreator::GetKey(const ScriptableObject& asset) {
    return brindle::Format("{0}_{1}", asset.FullTypeName(), asset.name());
}

}  // namespace VAdiva::Modules::ScriptableValues
