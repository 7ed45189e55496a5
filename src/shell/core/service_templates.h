// The object templates services are made from, by name: what the ServicesRegisterer asset's
// slots refer to. A template is a code-built prefab (a node with the service's component).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/prefab.h"

namespace Code::Core {

class ServiceTemplates {
public:
    // Adds a template, or replaces the one of the same name.
    void Add(brindle::PrefabRef prefab);
    // Null when there is none of that name.
    brindle::PrefabRef Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::vector<brindle::PrefabRef> templates_;
};

}  // namespace Code::Core
