// The shell's event bus: any number of listeners per event type, raised in registration order.
// The list is chosen by the static type named at the call, so listeners of a base event class
// do not hear events fired as a derived class, nor the reverse.
#pragma once

#include "shell/core/base_event.h"
#include "shell/core/listeners.h"

namespace Code::Core {

template <class T>
using EventListenerDelegate = ListenerDelegate<T>;

template <class TBase>
class EventsManager {
public:
    template <class T>
    brindle::Connection AddListener(EventListenerDelegate<T> listener) {
        return lists_.template Holder<T>().Add(std::move(listener));
    }
    // `method` of `target`, removed again by RemoveListener(target, method).
    template <class C, class M, class T>
    brindle::Connection AddListener(C& target, void (M::*method)(const T&)) {
        return AddListener<T>(EventListenerDelegate<T>(target, method));
    }
    template <class T>
    void RemoveListener(const EventListenerDelegate<T>& listener) {
        if (auto* list = lists_.template Find<T>()) list->Remove(listener);
    }
    template <class C, class M, class T>
    void RemoveListener(C& target, void (M::*method)(const T&)) {
        RemoveListener<T>(EventListenerDelegate<T>(target, method));
    }
    template <class T>
    void FireEvent(const T& ev) {
        if (auto* list = lists_.template Find<T>()) list->Raise(ev);
    }
    template <class T>
    size_t ListenerCount() const {
        auto* list = lists_.template Find<T>();
        return list ? list->size() : 0;
    }

private:
    ListenerRegistry<TBase> lists_;
};

}  // namespace Code::Core
