// Frame-stepped routines as C++20 coroutines:
//   Routine Blink() { co_await Wait(0.5f); ...; co_await NextFrame(); co_await Until([&]{ return done; }); }
// started with Component::StartRoutine and resumed once per frame by the engine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brindle {

namespace detail {
struct RoutineEntry;
}

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // `co_await child;` runs a nested routine to its end before the parent continues.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }

private:
    Handle h_;
};

namespace detail {

enum class WaitKind { None, Frame, Seconds, Realtime, Until };

struct RoutineEntry {
    uint64_t id = 0;
    const void* ownerToken = nullptr;  // the owning component's LifeToken
    Routine root;
    std::coroutine_handle<> current;   // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double remaining = 0;
    int64_t issuedFrame = 0;
    std::function<bool()> until;
    bool finished = false;
    bool stopped = false;
};

void SetWait(RoutineEntry* e, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> pred);

}  // namespace detail

// Resumes on the first frame at which `seconds` of scaled game time have passed.
struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise().entry, h, detail::WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// As Wait, on unscaled (real) frame time.
struct WaitRealtime {
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise().entry, h, detail::WaitKind::Realtime, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise().entry, h, detail::WaitKind::Frame, 0, {});
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame at which the predicate holds (checked once a frame).
struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h.promise().entry, h, detail::WaitKind::Until, 0, std::move(pred));
    }
    void await_resume() const noexcept {}
};

// Runs routines; one per engine. Routines whose owner is destroyed are dropped before the
// owner's memory is released, so a routine never resumes on a dead component.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineHandle Start(const void* ownerToken, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* ownerToken);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;
    // Resumes every routine whose wait is over; called once a frame.
    void Step(int64_t frame, double scaledDelta, double unscaledDelta);
    void Clear();

private:
    void Resume(detail::RoutineEntry& e);
    void Compact();
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    int stepping_ = 0;
};

}  // namespace brindle
