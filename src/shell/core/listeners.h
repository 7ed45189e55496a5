// Listener lists of the shell's event and command buses. A listener is a delegate: a method of a
// scene object (equal to any other delegate of the same object and method, and never called once
// that object is destroyed), or a function (equal to its own copies), optionally owned by a scene
// object. Adding or removing listeners while a list is being raised is safe: a removed listener
// is skipped, an added one first hears the next raise.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/signal.h"

namespace Code::Core {

namespace detail {

inline uint64_t NextDelegateId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

struct MethodKeyBase {
    virtual ~MethodKeyBase() = default;
    virtual bool Equals(const MethodKeyBase& other) const = 0;
};

template <class M>
struct MethodKey final : MethodKeyBase {
    explicit MethodKey(M m) : method(m) {}
    bool Equals(const MethodKeyBase& other) const override {
        auto* o = dynamic_cast<const MethodKey*>(&other);
        return o && o->method == method;
    }
    M method;
};

}  // namespace detail

template <class T>
class ListenerDelegate {
public:
    using Function = std::function<void(const T&)>;

    ListenerDelegate() = default;
    // `method` of `target` (a node or component, or any other scene object).
    template <class C, class M>
    ListenerDelegate(C& target, void (M::*method)(const T&)) {
        static_assert(std::is_base_of_v<brindle::Object, C>, "a method listener belongs to a scene object");
        static_assert(std::is_base_of_v<M, C>, "the method belongs to the target's class");
        brindle::Ref<C> ref(&target);
        fn_ = [ref, method](const T& value) {
            if (C* c = ref.get()) (c->*method)(value);
        };
        owner_ = target.lifeToken();
        owned_ = true;
        targetId_ = target.instanceId();
        method_ = std::make_shared<detail::MethodKey<void (M::*)(const T&)>>(method);
    }
    // A function that is dropped with `owner`.
    ListenerDelegate(const brindle::Object& owner, Function fn)
        : fn_(std::move(fn)),
          owner_(owner.lifeToken()),
          owned_(true),
          functionId_(detail::NextDelegateId()) {}
    // A function the caller removes itself.
    explicit ListenerDelegate(Function fn) : fn_(std::move(fn)), functionId_(detail::NextDelegateId()) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False once its owner is destroyed or waiting for destruction.
    bool alive() const {
        if (!owned_) return true;
        auto token = owner_.lock();
        return token && token->target && !token->destroyPending;
    }
    void operator()(const T& value) const {
        if (fn_ && alive()) fn_(value);
    }
    bool operator==(const ListenerDelegate& o) const {
        if (method_ || o.method_)
            return method_ && o.method_ && targetId_ == o.targetId_ && method_->Equals(*o.method_);
        return functionId_ == o.functionId_;
    }

private:
    Function fn_;
    std::weak_ptr<brindle::LifeToken> owner_;
    bool owned_ = false;
    uint64_t targetId_ = 0;
    std::shared_ptr<const detail::MethodKeyBase> method_;
    uint64_t functionId_ = 0;
};

class ListenersHolderBase {
public:
    virtual ~ListenersHolderBase() = default;
};

// The ordered listener list of one event or command type.
template <class T>
class ListenersHolder final : public ListenersHolderBase {
public:
    // Appends (no duplicate test: a listener added twice runs twice). The connection removes
    // this very entry when disconnected.
    brindle::Connection Add(ListenerDelegate<T> listener) {
        auto state = std::make_shared<brindle::detail::SlotState>();
        Listeners.push_back(Entry{std::move(listener), state});
        return brindle::Connection(state);
    }
    // Removes the first equal entry, if any.
    void Remove(const ListenerDelegate<T>& listener) {
        for (Entry& e : Listeners) {
            if (e.state->connected && e.listener == listener) {
                e.state->connected = false;
                break;
            }
        }
        if (depth_ == 0) Compact();
    }
    // Every listener in registration order; empty and removed ones are skipped, and so are those
    // whose owner is gone.
    void Raise(const T& value) {
        ++depth_;
        struct Leave {
            ListenersHolder& h;
            ~Leave() {
                if (--h.depth_ == 0) h.Compact();
            }
        } leave{*this};
        const size_t n = Listeners.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Listeners[i].state->connected || !Listeners[i].listener) continue;
            // A copy: the listener may add listeners and so move the list.
            ListenerDelegate<T> listener = Listeners[i].listener;
            listener(value);
        }
    }
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : Listeners) n += e.state->connected && e.listener.alive() ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        ListenerDelegate<T> listener;
        std::shared_ptr<brindle::detail::SlotState> state;
    };
    void Compact() {
        std::erase_if(Listeners, [](const Entry& e) { return !e.state->connected || !e.listener.alive(); });
    }
    std::vector<Entry> Listeners;
    int depth_ = 0;
};

// One list per type derived from TBase, created on first use and owned by the bus.
template <class TBase>
class ListenerRegistry {
public:
    template <class T>
    ListenersHolder<T>& Holder() {
        static_assert(std::is_base_of_v<TBase, T>, "the type does not derive from the bus's base type");
        auto& slot = lists_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ListenersHolder<T>>();
        return static_cast<ListenersHolder<T>&>(*slot);
    }
    template <class T>
    ListenersHolder<T>* Find() const {
        auto it = lists_.find(std::type_index(typeid(T)));
        return it == lists_.end() ? nullptr : static_cast<ListenersHolder<T>*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<ListenersHolderBase>> lists_;
};

}  // namespace Code::Core
