/*
 * Keeps prefabs in a plain list that is searched front to back by name; Add keeps the names
 * distinct.
 */
#include "shell/core/service_templates.h"

namespace Code::Core {

void ServiceTemplates::Add(brindle::PrefabRef prefab) {
    if (!prefab) return;
    for (auto& t : templates_) {
        if (t->name() == prefab->name()) {
            // Replaced in place, so Names() keeps the order in which names were first added.
            t = std::move(prefab);
            return;
        }
    }
    templates_.push_back(std::move(prefab));
}

brindle::PrefabRef ServiceTemplates::Find(const std::string& name) const {
    for (const auto& t : templates_)
        if (t->name() == name) return t;
    return nullptr;
}

std::vector<std::string> ServiceTemplates::Names() const {
    std::vector<std::string> out;
    for (const auto& t : templates_) out.push_back(t->name());
    return out;
}

}  // namespace Code::Core
