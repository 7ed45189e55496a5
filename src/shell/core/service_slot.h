// Service slots: a scene component of the shell declares the services it needs as
// `ServiceSlot<IAudioService> _audioService{this};` (non-public, as the shell's fields are) on a
// class that derives from Injectable, and ServicesManager::Inject fills them. A slot reads null
// until it is filled and again once the service it holds is destroyed.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/object.h"
#include "shell/core/i_service.h"

namespace Code::Core {

class ServiceSlotBase;

// A registered service as the registry and the slots hold it: a scene object is followed
// through its lifetime token, a plain object is kept alive by the handle.
class ServiceHandle {
public:
    ServiceHandle() = default;
    // Null when `service` is not a scene object (node or component).
    static ServiceHandle OfSceneObject(IService& service);
    static ServiceHandle Owning(std::shared_ptr<IService> service);

    // Null once a scene-object service is destroyed (or waiting for its end-of-frame destruction).
    IService* get() const;
    // The component behind the service, when it is one and alive.
    brindle::Component* component() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    IService* service_ = nullptr;
    brindle::Ref<brindle::Object> object_;
    std::shared_ptr<IService> owned_;
};

// Base of anything with service slots.
class Injectable {
public:
    Injectable() = default;
    Injectable(const Injectable&) = delete;
    Injectable& operator=(const Injectable&) = delete;
    virtual ~Injectable() = default;

private:
    friend class ServiceSlotBase;
    friend class ServicesManager;
    std::vector<ServiceSlotBase*> serviceSlots_;  // members of this object, in declaration order
};

class ServiceSlotBase {
public:
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;
    const std::type_index& type() const { return type_; }

protected:
    ServiceSlotBase(Injectable& owner, std::type_index type) : type_(type) {
        owner.serviceSlots_.push_back(this);
    }
    ~ServiceSlotBase() = default;

private:
    friend class ServicesManager;
    virtual void Fill(const ServiceHandle& service) = 0;
    std::type_index type_;
};

template <class T>
class ServiceSlot final : public ServiceSlotBase {
public:
    static_assert(std::is_base_of_v<IService, T>, "a service slot holds a service interface");
    explicit ServiceSlot(Injectable* owner) : ServiceSlotBase(*owner, typeid(T)) {}

    T* get() const { return handle_.get() ? typed_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void Fill(const ServiceHandle& service) override {
        handle_ = service;
        typed_ = dynamic_cast<T*>(service.get());
    }
    ServiceHandle handle_;
    T* typed_ = nullptr;
};

}  // namespace Code::Core
