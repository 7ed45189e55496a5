// The shell's service registry: one service per interface type, found by exactly that type,
// kept in the order of first registration, which is also the order of initialisation and of
// injection matching.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/log.h"
#include "shell/core/i_service.h"
#include "shell/core/service_slot.h"
#include "toolkit/utils/type_name.h"

namespace brindle {
class Component;
class Node;
}  // namespace brindle

namespace Code::Core {

template <class T>
std::string ShortName() {
    return VAdiva::Modules::Utils::ShortTypeName(VAdiva::Modules::Utils::TypeName<T>());
}

namespace detail {

template <class T>
void AppendInterfaces(std::vector<std::type_index>& out);

template <class Tuple>
struct AppendBases;
template <class... B>
struct AppendBases<std::tuple<B...>> {
    template <class Derived>
    static void Run(std::vector<std::type_index>& out) {
        static_assert((std::is_base_of_v<B, Derived> && ...), "a service interface lists only its own bases");
        (AppendInterfaces<B>(out), ...);
    }
};

// T and every interface it declares it extends, IService last.
template <class T>
void AppendInterfaces(std::vector<std::type_index>& out) {
    static_assert(std::is_base_of_v<IService, T>,
                  "services are registered under an interface derived from IService");
    static_assert(
        std::is_same_v<typename T::ServiceInterfaceInfo::Interface, T>,
        "a service interface declares `using ServiceInterfaceInfo = ServiceInterface<Itself, its base "
        "interfaces...>;`");
    out.emplace_back(typeid(T));
    AppendBases<typename T::ServiceInterfaceInfo::Bases>::template Run<T>(out);
}

}  // namespace detail

class ServicesManager {
public:
    // Stores `instance` under the interface T; an existing entry for T is replaced and keeps its
    // place. This form takes a scene object (normally a component), followed until destroyed.
    template <class T>
    void Register(T& instance) {
        ServiceHandle handle = ServiceHandle::OfSceneObject(instance);
        if (!handle) {
            brindle::Log::Error("Couldn't register " + ShortName<T>() +
                                ": a service that is not a scene object is registered as a shared_ptr");
            return;
        }
        Store(Entry<T>(std::move(handle)));
    }
    // A plain object, kept alive by the registry.
    template <class T>
    void Register(std::shared_ptr<T> instance) {
        if (!instance) {
            brindle::Log::Error("Couldn't register an empty service as " + ShortName<T>());
            return;
        }
        Store(Entry<T>(ServiceHandle::Owning(std::move(instance))));
    }

    // The service registered under exactly T, or null with "Couldn't find service of type: T".
    template <class T>
    T* Get() const {
        for (const Registered& e : _services) {
            if (e.type != std::type_index(typeid(T))) continue;
            if (T* found = dynamic_cast<T*>(e.service.get())) return found;
            break;
        }
        brindle::Log::Error("Couldn't find service of type: " + ShortName<T>());
        return nullptr;
    }

    // In registration order: a scene-component service is injected, then initialised; each
    // therefore runs after every service was registered and every earlier one initialised.
    void InitializeServices();

    // Fills every service slot of the object: with the first service, in registration order,
    // whose interface is the slot's type or extends it. A slot nothing matches keeps its value.
    void Inject(Injectable& target) const;
    // Every component on the node that has slots.
    void Inject(brindle::Node& node) const;

    // Registration types in order, by short name (diagnostics and tests).
    std::vector<std::string> RegisteredNames() const;

private:
    struct Registered {
        std::type_index type;
        std::vector<std::type_index> interfaces;
        std::string name;
        ServiceHandle service;
    };
    template <class T>
    static Registered Entry(ServiceHandle handle) {
        Registered r{typeid(T), {}, ShortName<T>(), std::move(handle)};
        detail::AppendInterfaces<T>(r.interfaces);
        if (r.interfaces.back() != std::type_index(typeid(IService)))
            r.interfaces.emplace_back(typeid(IService));
        return r;
    }
    void Store(Registered entry);
    void InjectComponent(brindle::Component& component) const;

    std::vector<Registered> _services;
};

}  // namespace Code::Core
