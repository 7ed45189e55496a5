// The shell's command bus: handlers per command type, called in registration order. The caller
// does not know who handles a command; one without handlers does nothing and reports nothing.
#pragma once

#include "shell/core/base_command.h"
#include "shell/core/listeners.h"

namespace Code::Core {

template <class T>
using CommandListenerDelegate = ListenerDelegate<T>;

class CommandsManager {
public:
    template <class T>
    brindle::Connection AddCommandListener(CommandListenerDelegate<T> handler) {
        return lists_.Holder<T>().Add(std::move(handler));
    }
    template <class C, class M, class T>
    brindle::Connection AddCommandListener(C& target, void (M::*method)(const T&)) {
        return AddCommandListener<T>(CommandListenerDelegate<T>(target, method));
    }
    template <class T>
    void RemoveCommandListener(const CommandListenerDelegate<T>& handler) {
        if (auto* list = lists_.Find<T>()) list->Remove(handler);
    }
    template <class C, class M, class T>
    void RemoveCommandListener(C& target, void (M::*method)(const T&)) {
        RemoveCommandListener<T>(CommandListenerDelegate<T>(target, method));
    }
    template <class T>
    void InvokeCommand(const T& command) {
        if (auto* list = lists_.Find<T>()) list->Raise(command);
    }
    template <class T>
    size_t HandlerCount() const {
        auto* list = lists_.Find<T>();
        return list ? list->size() : 0;
    }

private:
    ListenerRegistry<BaseCommand> lists_;
};

}  // namespace Code::Core
