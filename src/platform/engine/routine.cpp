/*
 * Steps coroutines frame by frame. Each started routine has one entry, shared by the children it
 * awaits; an awaiter stores its wait and the innermost handle there, and Step resumes that handle
 * once the wait is over. Stopping only flags an entry, and Compact frees flagged or finished ones
 * when no routine is being stepped, as the stepping_ counter tells.
 */
#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/time.h"

namespace brindle {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished child passes control straight to the parent that awaited it. Only a coroutine
    // without a continuation, the root, ends the whole entry.
    if (p.continuation) return p.continuation;
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // Sharing the entry lets a wait inside the child suspend the whole chain: the entry's current
    // handle becomes the child's, and the parent runs again only through the continuation.
    child.promise().entry = parent.promise().entry;
    child.promise().continuation = parent;
    return child;
}

namespace detail {
void SetWait(RoutineEntry* e, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> pred) {
    if (!e) return;
    e->current = h;
    e->wait = kind;
    e->remaining = seconds;
    // Step skips an entry until its frame is greater than this one: a wait issued in frame 10 is
    // first examined in frame 11.
    e->issuedFrame = Time::frameCount();
    e->until = std::move(pred);
}
}  // namespace detail

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(const void* ownerToken, Routine routine) {
    if (!routine.valid()) return {};
    auto e = std::make_unique<detail::RoutineEntry>();
    e->id = nextId_++;
    e->ownerToken = ownerToken;
    e->root = std::move(routine);
    e->root.handle().promise().entry = e.get();
    e->current = e->root.handle();
    auto* raw = e.get();
    entries_.push_back(std::move(e));
    RoutineHandle h{raw->id};
    // While this is above zero, a Stop or nested Start made by the routine can't compact, which
    // would destroy a coroutine frame that is still running.
    ++stepping_;
    Resume(*raw);  // a routine runs at once up to its first wait
    --stepping_;
    // Read before compacting: a routine that already ended is freed there.
    const bool finished = raw->finished;
    if (stepping_ == 0) Compact();
    return finished ? RoutineHandle{h.id} : h;
}

void RoutineRunner::Resume(detail::RoutineEntry& e) {
    if (e.finished || e.stopped) return;
    auto h = e.current;
    e.wait = detail::WaitKind::None;
    h.resume();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    if (stepping_ == 0) Compact();
}

void RoutineRunner::StopAllOf(const void* ownerToken) {
    for (auto& e : entries_)
        if (e->ownerToken == ownerToken) e->stopped = true;
    if (stepping_ == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->finished && !e->stopped;
    return false;
}

size_t RoutineRunner::count() const {
    size_t n = 0;
    for (auto& e : entries_) n += (!e->finished && !e->stopped) ? 1 : 0;
    return n;
}

void RoutineRunner::Step(int64_t frame, double scaledDelta, double unscaledDelta) {
    ++stepping_;
    const size_t n = entries_.size();  // routines started during this step wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Entries are held by pointer, so this reference stays good even if a resumed routine
        // starts another and the vector grows.
        auto& e = *entries_[i];
        if (e.finished || e.stopped || e.issuedFrame >= frame) continue;
        // An owner marked for destruction is gone for its routines already.
        if (e.ownerToken && static_cast<const LifeToken*>(e.ownerToken)->destroyPending) continue;
        bool ready = false;
        switch (e.wait) {
            case detail::WaitKind::None:
            case detail::WaitKind::Frame: ready = true; break;
            case detail::WaitKind::Seconds:
                e.remaining -= scaledDelta;
                // The tolerance absorbs rounding left by repeated subtraction. With steps of 0.25,
                // a wait of 0.5 goes to 0.25, then 0, and resumes on the second.
                ready = e.remaining <= 1e-6;
                break;
            case detail::WaitKind::Realtime:
                e.remaining -= unscaledDelta;
                ready = e.remaining <= 1e-6;
                break;
            case detail::WaitKind::Until: ready = !e.until || e.until(); break;
        }
        // Checked again because the predicate may itself have stopped this routine.
        if (ready && !e.stopped) Resume(*entries_[i]);
    }
    --stepping_;
    if (stepping_ == 0) Compact();
}

void RoutineRunner::Compact() {
    // Destroying a coroutine frame runs its locals' destructors; keep the vector stable while doing so.
    std::vector<std::unique_ptr<detail::RoutineEntry>> dead;
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->finished && !e->stopped; });
    for (auto j = it; j != entries_.end(); ++j) dead.push_back(std::move(*j));
    entries_.erase(it, entries_.end());
    dead.clear();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e->stopped = true;
    // During a step the entries are only marked here; the outermost Step or Start frees them when
    // it compacts.
    if (stepping_ == 0) {
        auto dead = std::move(entries_);
        entries_.clear();
        dead.clear();
    }
}

}  // namespace brindle
