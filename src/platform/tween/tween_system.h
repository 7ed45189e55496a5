// The engine system that owns every tween and sequence and advances them once a frame, in the
// Animation phase, after Update and routines and before LateUpdate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

namespace brindle {

namespace detail {
struct TweenData;
struct TweenAccess;
}  // namespace detail

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The current engine's tween system, added on first use so that tweens need no set-up.
    // Null (with an error logged) only when no engine exists.
    static TweenSystem* Get();
    // As Get, without adding one.
    static TweenSystem* Find();

    void OnPhase(FramePhase phase) override;
    // While the application is paused every tween is frozen, unscaled ones included. Unpausing or
    // regaining focus resumes them, and the first frame after that advances nothing, because its
    // time is the time spent in the background.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    // Everything is dropped without callbacks: the scenes they animate are about to go.
    void OnShutdown() override;

    int CountActive() const;
    bool frozen() const { return frozen_; }

private:
    friend class Tween;
    friend class Sequence;
    friend struct detail::TweenAccess;
    enum class Mode { Play, Rewind };  // Rewind: values only, no callbacks
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<detail::TweenData> data;
    };
    struct Id {
        uint32_t index, generation;
    };
    // Keeps freeing of killed tweens for the moment no callback of ours is on the stack.
    class Busy {
    public:
        explicit Busy(TweenSystem& s) : s_(s) { ++s_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenSystem& s_;
    };

    Tween Add(std::unique_ptr<detail::TweenData> data);
    detail::TweenData* Resolve(const Tween& handle) const;
    detail::TweenData* Lookup(uint32_t index, uint32_t generation) const;
    uint64_t NextShakeSeed();

    void Step();
    void Purge();
    // How far the game time this tween runs on has been stepped (frames the system froze or
    // skipped left out), counting a frame begun but not yet stepped as not yet run, and a tween
    // made this frame as first moving in the next. The time between two marks is what it missed.
    double ClockMark(const detail::TweenData& t) const;
    void PlayCaughtUp(detail::TweenData& t);
    void StepTop(detail::TweenData& t, double dt);
    void GotoTweener(detail::TweenData& t, double time, bool finishHere, Mode mode);
    void GotoSequence(detail::TweenData& s, double time, bool finishHere, Mode mode);
    void BeginPass(detail::TweenData& s, int64_t pass);
    void MovePlayhead(detail::TweenData& s, double to, Mode mode, uint32_t serial, bool timeForward);
    void VisitChild(detail::TweenData& s, size_t item, double at, Mode mode);
    void ResetPassState(detail::TweenData& t, bool forwardPass);
    void CollectStops(const detail::TweenData& s, double offset, std::vector<double>& out, int depth) const;

    void Kill(detail::TweenData& t, bool complete);
    void KillWithCallback(detail::TweenData& t);
    void KillSilently(detail::TweenData& t);
    void Collect();
    void Free(Id id);
    int KillMatching(bool (*match)(const detail::TweenData&, const void*), const void* key, bool complete);

    uint32_t serial_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Id> order_;  // top-level tweens in creation order
    std::vector<Id> pendingFree_;
    int busy_ = 0;
    double lost_[2] = {0, 0};  // scaled, unscaled seconds of frames that stepped no tween
    int64_t steppedFrame_ = -1;
    bool catchingUp_ = false;
    // Object::LossCount when Purge last looked at every target: while it stays the same, every
    // target is still alive and nothing needs looking at again.
    uint64_t checkedLosses_ = UINT64_MAX;
    size_t orderCompacted_ = 0;  // order_'s size after it was last compacted
    bool frozen_ = false;
    bool skipNextFrame_ = false;
    uint64_t shakeCounter_ = 0;
};

}  // namespace brindle
