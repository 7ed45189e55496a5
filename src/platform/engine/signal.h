// Multicast callbacks with connection handles. Handlers added or removed while the signal
// is being raised take effect safely: removed ones are skipped, added ones wait for the next raise.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace brindle {

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

// A handle to one handler; copying it does not copy the handler. Disconnect() is idempotent.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> s) : state_(std::move(s)) {}
    void Disconnect() {
        if (auto s = state_.lock()) s->connected = false;
        state_.reset();
    }
    bool connected() const {
        auto s = state_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotState> state_;
};

// Disconnects its handler when it goes out of scope; keep it as a member of the listener.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection& operator=(Connection c) {
        c_.Disconnect();
        c_ = std::move(c);
        return *this;
    }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // A signal that starts with one empty handler, so raising it never needs a test for
    // listeners (the SDK's callbacks are made this way).
    static std::unique_ptr<Signal> WithEmptyHandler() {
        auto s = std::make_unique<Signal>();
        s->Connect([](Args...) {});
        return s;
    }

    Connection Connect(Handler fn) {
        auto state = std::make_shared<detail::SlotState>();
        slots_.push_back(Slot{std::move(fn), state, {}, false});
        return Connection(state);
    }

    // The handler stops running as soon as `owner` is destroyed (marked, not only swept).
    Connection Connect(const Object& owner, Handler fn) {
        auto state = std::make_shared<detail::SlotState>();
        slots_.push_back(Slot{std::move(fn), state, owner.lifeToken(), true});
        return Connection(state);
    }

    void Emit(Args... args) {
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            // Copy what is needed: a handler may connect more handlers and grow the vector.
            if (!Live(slots_[i])) continue;
            auto state = slots_[i].state;
            Handler fn = slots_[i].fn;
            fn(args...);
            (void)state;
        }
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Emit(std::forward<Args>(args)...); }

    void DisconnectAll() {
        for (auto& s : slots_) s.state->connected = false;
        if (depth_ == 0) slots_.clear();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& s : slots_) n += Live(s) ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Slot {
        Handler fn;
        std::shared_ptr<detail::SlotState> state;
        std::weak_ptr<LifeToken> owner;
        bool owned;
    };
    static bool Live(const Slot& s) {
        if (!s.state->connected) return false;
        if (s.owned) {
            // An owner marked for destruction is gone for the game already, though its memory
            // lasts until the end-of-frame sweep.
            auto t = s.owner.lock();
            if (!t || !t->target || t->destroyPending) return false;
        }
        return true;
    }
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return !Live(s); });
    }

    std::vector<Slot> slots_;
    int depth_ = 0;
};

}  // namespace brindle
