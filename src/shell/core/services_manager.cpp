/*
 * Keeps the registered services in one list and hands them out by interface. Store decides an
 * entry's place, InitializeServices walks the list in that order and fills a component's slots
 * just before its Initialize, and Inject compares slot types with the interfaces recorded at
 * registration. A slot can only receive a service that is registered by the time Inject runs.
 */
#include "shell/core/services_manager.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/node.h"

namespace Code::Core {

using namespace brindle;

ServiceHandle ServiceHandle::OfSceneObject(IService& service) {
    ServiceHandle h;
    auto* object = dynamic_cast<Object*>(&service);
    if (!object) return h;
    h.service_ = &service;
    h.object_ = object;
    return h;
}

ServiceHandle ServiceHandle::Owning(std::shared_ptr<IService> service) {
    ServiceHandle h;
    h.service_ = service.get();
    h.owned_ = std::move(service);
    return h;
}

IService* ServiceHandle::get() const {
    if (owned_) return service_;
    return object_.alive() ? service_ : nullptr;
}

Component* ServiceHandle::component() const {
    return get() ? dynamic_cast<Component*>(object_.get()) : nullptr;
}

void ServicesManager::Store(Registered entry) {
    for (Registered& e : _services) {
        if (e.type == entry.type) {
            // Only the handle changes: an equal type means an equal interface list and name.
            e.service = std::move(entry.service);
            return;
        }
    }
    _services.push_back(std::move(entry));
}

void ServicesManager::InitializeServices() {
    // By index: an Initialize may register further services, which are then initialised too.
    for (size_t i = 0; i < _services.size(); ++i) {
        // A copy, because Initialize may register a service and so move the list. It also keeps a
        // plain object alive if its entry is replaced meanwhile.
        ServiceHandle handle = _services[i].service;
        IService* service = handle.get();
        if (!service) continue;
        if (Component* c = handle.component()) InjectComponent(*c);
        service->Initialize();
    }
}

void ServicesManager::Inject(Injectable& target) const {
    for (ServiceSlotBase* slot : target.serviceSlots_) {
        for (const Registered& e : _services) {
            // A destroyed service is passed over, so a later entry with a matching interface can
            // still fill the slot.
            if (!e.service) continue;
            if (std::find(e.interfaces.begin(), e.interfaces.end(), slot->type()) == e.interfaces.end())
                continue;
            slot->Fill(e.service);
            break;
        }
    }
}

void ServicesManager::InjectComponent(Component& component) const {
    if (auto* target = dynamic_cast<Injectable*>(&component)) Inject(*target);
}

void ServicesManager::Inject(Node& node) const {
    for (auto* c : node.GetComponents<Component>()) InjectComponent(*c);
}

std::vector<std::string> ServicesManager::RegisteredNames() const {
    std::vector<std::string> out;
    for (const Registered& e : _services) out.push_back(e.name);
    return out;
}

}  // namespace Code::Core
