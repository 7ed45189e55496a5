// Base of everything that lives in a scene (nodes and components), and the weak handle
// `Ref<T>` that game code keeps across frames instead of a raw pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace brindle {

class Object;

// The readable name of a type, for messages.
std::string TypeName(const std::type_info& type);

namespace detail {
// A Ref used through -> or * while empty or after its target died: logged, then the program
// stops, so the fault shows where it happens rather than as a null read somewhere later.
[[noreturn]] void DeadRefAccess(const std::type_info& type, bool empty);
}  // namespace detail

// Shared between an object and every Ref to it; the object clears `target` when it dies.
struct LifeToken {
    Object* target = nullptr;
    bool destroyPending = false;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // True once Destroy was called on this object or on a node above it; the object itself
    // stays valid until the end of the frame.
    bool IsDestroyPending() const { return token_->destroyPending; }
    // How many objects have died or been marked for destruction so far. A holder of many Refs
    // compares it with the count it last saw to know whether any of them may have died since.
    static uint64_t LossCount();

protected:
    void MarkDestroyPending();

private:
    uint64_t id_;
    std::shared_ptr<LifeToken> token_;
};

// Weak handle to a node or component. Reads null once its target has been destroyed,
// so a callback that outlives its object can check before touching it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : token_(obj ? obj->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token()) {}

    T* get() const { return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr; }
    // For a target known to be alive; a handle that may be dead or empty is read with get().
    // Debug and test builds stop on a dead or empty one.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // True when the target is alive and not waiting for end-of-frame destruction.
    bool alive() const { return get() != nullptr && !token_->destroyPending; }
    void reset() { token_.reset(); }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* Checked() const {
        T* target = get();
#ifndef NDEBUG
        if (!target) detail::DeadRefAccess(typeid(T), !token_);
#endif
        return target;
    }

    std::shared_ptr<LifeToken> token_;
};

}  // namespace brindle
