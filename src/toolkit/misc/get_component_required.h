// Reads a component that a behaviour cannot work without, saying clearly which one is
// missing instead of failing later on a null.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "toolkit/utils/type_name.h"

namespace VAdiva::Modules::Misc {

// The T on the same node as `component`; null after logging
// "Couldn't find component of type: {0}" (T's fully qualified class name).
template <class T>
T* GetComponentRequired(const brindle::Component* component) {
    T* found = component ? component->GetComponent<T>() : nullptr;
    if (!found)
        brindle::Log::Error(brindle::Format("Couldn't find component of type: {0}", Utils::TypeName<T>()));
    return found;
}

}  // namespace VAdiva::Modules::Misc
