#include "platform/tween/tween_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_core.h"

namespace brindle {

using detail::SequenceItem;
using detail::TweenData;

namespace {

std::atomic<uint32_t> g_nextSerial{1};
constexpr double kForever = std::numeric_limits<double>::infinity();
// More loop ends than this in a single frame only happen with a loop far shorter than a frame
// after a very long frame; reporting each one would stall the game, so the excess is skipped.
constexpr int64_t kMaxLoopEndsPerMove = 10000;

void Fire(const detail::CallbackPtr& cb) {
    if (!cb) return;
    detail::CallbackPtr keep = cb;  // the callback may replace itself while it runs
    (*keep)();
}

// Progress of a sequence pass `p` after `local` seconds: its ease, mirrored on yoyo returns.
double PassPosition(const TweenData& s, int64_t p, double local) {
    const double d = s.duration;
    if (d <= 0) return 0;
    double u = std::clamp(local / d, 0.0, 1.0);
    if (s.loopType == LoopType::Yoyo && p % 2 == 1) u = 1 - u;
    // Linear keeps double precision so that callbacks fire at exactly their second.
    double e = s.ease == Ease::Linear ? u : static_cast<double>(Evaluate(s.ease, static_cast<float>(u)));
    return std::clamp(e, 0.0, 1.0) * d;
}

void ApplyCycle(TweenData& t, int64_t cycle, double u) {
    if (t.loopType == LoopType::Yoyo && cycle % 2 == 1) u = 1 - u;
    float e = Evaluate(t.ease, static_cast<float>(u));
    t.driver->Apply(t.loopType == LoopType::Incremental ? cycle : 0, e);
}

// Writes a tweener's value at `time` (seconds after its delay, loops included).
void ApplyAt(TweenData& t, double time) {
    if (!t.driver) return;
    const double d = t.duration;
    int64_t cycle = 0;
    double u = 1;
    if (d <= 0) {
        cycle = t.finite() ? std::max(t.loops, 1) - 1 : 0;
    } else {
        double c = std::floor(time / d);
        cycle = static_cast<int64_t>(c);
        double local = time - d * c;
        // Exactly on a loop boundary the value is the end of the loop just finished.
        if (cycle > 0 && local <= 0)
            --cycle;
        else
            u = local / d;
        if (t.finite() && cycle >= t.loops) {
            cycle = t.loops - 1;
            u = 1;
        }
    }
    ApplyCycle(t, cycle, u);
}

// Where Complete takes a tween: its end, or for an endless one the end of the loop it is in.
double EndTime(const TweenData& t) {
    if (t.finite()) return t.total();
    if (t.duration <= 0) return 0;
    double k = std::max(1.0, std::ceil(t.time / t.duration));
    return t.duration * k;
}

}  // namespace

double detail::TweenData::total() const {
    return finite() ? duration * static_cast<double>(loops) : kForever;
}

Tween detail::TweenAccess::Add(TweenSystem& system, std::unique_ptr<TweenData> data) {
    return system.Add(std::move(data));
}

uint64_t detail::TweenAccess::NextShakeSeed(TweenSystem& system) {
    return system.NextShakeSeed();
}

TweenSystem::Busy::~Busy() {
    if (--s_.busy_ == 0) s_.Collect();
}

TweenSystem::TweenSystem() : serial_(g_nextSerial++) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Get() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("Tweens need a running Engine, and none exists");
        return nullptr;
    }
    if (auto* s = engine->GetSystem<TweenSystem>()) return s;
    return &engine->EmplaceSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation)
        Step();
    else if (phase == FramePhase::Sweep)
        Purge();
}

void TweenSystem::OnApplicationPause(bool paused) {
    if (paused) {
        frozen_ = true;
    } else if (frozen_) {
        frozen_ = false;
        skipNextFrame_ = true;
    }
}

void TweenSystem::OnApplicationFocus(bool focused) {
    // Some platforms report only the regained focus on return; it ends the pause as well.
    if (focused && frozen_) {
        frozen_ = false;
        skipNextFrame_ = true;
    }
}

void TweenSystem::OnShutdown() {
    for (auto& slot : slots_) {
        if (slot.data && !slot.data->killed) {
            slot.data->killed = true;
            pendingFree_.push_back({slot.data->index, slot.data->generation});
        }
    }
    Collect();
}

int TweenSystem::CountActive() const {
    int n = 0;
    for (auto& slot : slots_)
        if (slot.data && slot.data->Live()) ++n;
    return n;
}

uint64_t TweenSystem::NextShakeSeed() {
    return (static_cast<uint64_t>(serial_) << 32) ^ ++shakeCounter_;
}

Tween TweenSystem::Add(std::unique_ptr<TweenData> data) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    data->index = index;
    data->generation = slot.generation;
    data->createdFrame = Time::frameCount();
    slot.data = std::move(data);
    order_.push_back({index, slot.generation});
    Tween handle;
    handle.system_ = serial_;
    handle.index_ = index;
    handle.generation_ = slot.generation;
    return handle;
}

TweenData* TweenSystem::Lookup(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.data.get() : nullptr;
}

TweenData* TweenSystem::Resolve(const Tween& handle) const {
    if (handle.generation_ == 0 || handle.system_ != serial_) return nullptr;
    TweenData* t = Lookup(handle.index_, handle.generation_);
    return t && t->Live() ? t : nullptr;
}

double TweenSystem::ClockMark(const TweenData& t) const {
    const int u = t.unscaled ? 1 : 0;
    const double now = u ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    const int64_t frame = Time::frameCount();
    const bool pending = Engine::Current().inFrame() && steppedFrame_ != frame && t.createdFrame != frame;
    return now - lost_[u] - (pending ? (u ? Time::unscaledDeltaTime() : Time::deltaTime()) : 0.0);
}

void TweenSystem::PlayCaughtUp(TweenData& t) {
    if (t.playing || t.parent) {
        t.playing = true;
        return;
    }
    t.playing = true;
    const double missed = ClockMark(t) - t.pauseMark;
    if (!(missed > 0) || !t.TargetsAlive()) return;
    Busy busy(*this);
    const bool was = catchingUp_;
    catchingUp_ = true;
    StepTop(t, missed);
    catchingUp_ = was;
}

void TweenSystem::Step() {
    const int64_t frame = Time::frameCount();
    steppedFrame_ = frame;
    if (frozen_ || skipNextFrame_) {
        if (!frozen_) skipNextFrame_ = false;
        lost_[0] += Time::deltaTime();
        lost_[1] += Time::unscaledDeltaTime();
        return;
    }
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    Busy busy(*this);
    // Tweens made by callbacks during this loop are appended; they wait for the next frame anyway.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        const Id id = order_[i];
        TweenData* t = Lookup(id.index, id.generation);
        if (!t || t->killed || t->parent) continue;
        if (Object::LossCount() != checkedLosses_ && !t->TargetsAlive()) {
            KillSilently(*t);
            continue;
        }
        if (t->createdFrame >= frame || !t->playing) continue;
        StepTop(*t, t->unscaled ? unscaled : scaled);
    }
}

void TweenSystem::Purge() {
    // Drops tweens whose targets were destroyed this frame, paused ones included, so that
    // their closures are released with the objects they animate.
    const uint64_t losses = Object::LossCount();
    if (losses == checkedLosses_) return;
    Busy busy(*this);
    for (size_t i = 0; i < slots_.size(); ++i) {
        TweenData* t = slots_[i].data.get();
        if (t && !t->killed && !t->TargetsAlive()) KillSilently(*t);
    }
    checkedLosses_ = losses;
}

void TweenSystem::StepTop(TweenData& t, double dt) {
    if (!t.started && t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        dt = t.delayElapsed - t.delay;  // the part of this frame after the delay
        t.delayElapsed = t.delay;
    }
    if (t.isSequence)
        GotoSequence(t, t.time + dt, false, Mode::Play);
    else
        GotoTweener(t, t.time + dt, false, Mode::Play);
}

void TweenSystem::GotoTweener(TweenData& t, double time, bool finishHere, Mode mode) {
    const uint32_t serial = ++t.gotoSerial;
    // After every callback: stop if it killed the tween, destroyed its target, or moved it itself.
    auto current = [&] { return t.gotoSerial == serial && t.Live(); };
    if (!t.started) {
        if (mode == Mode::Rewind) return;
        t.started = true;
        if (t.driver) t.driver->Capture(t.relative);
        Fire(t.onStart);
        if (!current()) return;
    }
    const double d = t.duration;
    const double total = t.total();
    const double target = std::clamp(time, 0.0, total);
    const double old = t.time;
    const bool forward = target >= old;
    t.time = target;

    if (forward && mode == Mode::Play) {
        // A zero-length tween never loops forever (SetLoops refuses it); once is the safe reading.
        const int64_t last = t.finite() ? t.loops : (d <= 0 ? 1 : std::numeric_limits<int64_t>::max());
        if (catchingUp_ && !t.onStepComplete && d > 0) {
            // Nobody hears these loop ends: count them without visiting each.
            t.stepsFired =
                std::max(t.stepsFired, std::min(last, static_cast<int64_t>(std::floor(target / d))));
        } else if (d > 0 && (target - old) / d > static_cast<double>(kMaxLoopEndsPerMove)) {
            Log::Warning(Format("A tween of {0} s per loop skipped loop ends after a frame of {1} s", d,
                                target - old));
            t.stepsFired = std::min(last - 1, static_cast<int64_t>(std::floor(target / d)) - 1);
        }
        while (t.stepsFired < last && (d <= 0 || d * static_cast<double>(t.stepsFired + 1) <= target)) {
            const int64_t k = ++t.stepsFired;
            if (t.driver) ApplyCycle(t, k - 1, 1.0);
            Fire(t.onStepComplete);
            if (!current()) return;
        }
    }
    ApplyAt(t, target);
    if (mode == Mode::Rewind) return;
    Fire(t.onUpdate);
    if (!current()) return;
    const bool ends = forward && (finishHere || target >= total);
    if (ends && !t.completed) {
        t.completed = true;
        Fire(t.onComplete);
        if (!current()) return;
        if (!t.parent) KillWithCallback(t);
    }
}

void TweenSystem::GotoSequence(TweenData& s, double time, bool finishHere, Mode mode) {
    const uint32_t serial = ++s.gotoSerial;
    auto current = [&] { return s.gotoSerial == serial && s.Live(); };
    if (!s.started) {
        if (mode == Mode::Rewind) return;
        if (!s.finite() && s.duration <= 0) {
            Log::Warning("An empty sequence cannot loop forever; it plays once");
            s.loops = 1;
        }
        s.started = true;
        Fire(s.onStart);
        if (!current()) return;
    }
    const double d = s.duration;
    const double target = std::clamp(time, 0.0, s.total());

    if (target < s.time) {
        // Only an enclosing sequence takes a sequence back: on its yoyo returns and restarts.
        int64_t p = 0;
        double local = 0;
        if (d > 0) {
            double c = std::floor(target / d);
            p = static_cast<int64_t>(c);
            local = target - d * c;
            if (p > 0 && local <= 0) {
                --p;
                local = d;
            }
            if (s.finite() && p >= s.loops) {
                p = s.loops - 1;
                local = d;
            }
        }
        if (p != s.pass) {
            s.pass = p;
            s.passBegun = true;
        }
        s.time = target;
        MovePlayhead(s, PassPosition(s, p, local), mode, serial, false);
        if (!current() || mode == Mode::Rewind) return;
        Fire(s.onUpdate);
        return;
    }

    if (!s.finite() && d > 0 && (target - s.time) / d > static_cast<double>(kMaxLoopEndsPerMove)) {
        Log::Warning(
            Format("A sequence of {0} s per loop skipped loops after a frame of {1} s", d, target - s.time));
        const int64_t skip = static_cast<int64_t>(std::floor((target - s.time) / d)) - 1;
        s.pass += skip;
        s.stepsFired += skip;
        s.time += d * static_cast<double>(skip);
    }
    while (!(s.finite() && s.pass >= s.loops)) {
        const int64_t p = s.pass;
        const double passStart = d * static_cast<double>(p);
        const double passEnd = d * static_cast<double>(p + 1);
        if (!s.passBegun) {
            // Resting exactly on a boundary: the next pass begins once time moves past it.
            if (p > 0 && d > 0 && target <= passStart) break;
            BeginPass(s, p);
            if (!current()) return;
            s.passBegun = true;
        }
        const bool passEnds = target >= passEnd;
        MovePlayhead(s, PassPosition(s, p, passEnds ? d : target - passStart), mode, serial, true);
        if (!current()) return;
        s.time = passEnds ? passEnd : target;
        if (!passEnds) break;
        s.pass = p + 1;
        s.passBegun = false;
        if (mode == Mode::Play && s.stepsFired < p + 1) {
            s.stepsFired = p + 1;
            Fire(s.onStepComplete);
            if (!current()) return;
        }
        if (d > 0 && target <= passEnd) break;
    }
    if (mode == Mode::Rewind) return;
    Fire(s.onUpdate);
    if (!current()) return;
    const bool ends = finishHere || (s.finite() && s.pass >= s.loops);
    if (ends && !s.completed) {
        s.completed = true;
        Fire(s.onComplete);
        if (!current()) return;
        if (!s.parent) KillWithCallback(s);
    }
}

void TweenSystem::BeginPass(TweenData& s, int64_t pass) {
    const bool yoyo = s.loopType == LoopType::Yoyo;
    const bool forwardPass = !yoyo || pass % 2 == 0;
    if (pass > 0 && !yoyo) {
        // A restart puts every nested tween back to its start value, latest first.
        MovePlayhead(s, 0, Mode::Rewind, s.gotoSerial, false);
        if (!s.Live()) return;
    }
    for (auto& item : s.items) {
        item.fired = false;
        if (item.generation == 0) continue;
        if (TweenData* c = Lookup(item.index, item.generation)) ResetPassState(*c, forwardPass);
    }
}

void TweenSystem::ResetPassState(TweenData& t, bool forwardPass) {
    // A pass that plays forward reports every nested loop end and completion again; one that
    // plays backward only moves values.
    if (!forwardPass) return;
    t.completed = false;
    t.stepsFired = 0;
    if (t.isSequence) {
        t.pass = 0;
        t.passBegun = false;
        for (auto& item : t.items) item.fired = false;
    }
}

void TweenSystem::MovePlayhead(TweenData& s, double to, Mode mode, uint32_t serial, bool timeForward) {
    auto current = [&] { return s.gotoSerial == serial && s.Live(); };
    const double from = s.position;
    if (mode == Mode::Rewind) {
        s.position = to;
        for (size_t i = s.items.size(); i-- > 0;) {
            VisitChild(s, i, to, mode);
            if (!current()) return;
        }
        return;
    }
    if (!s.stopsReady) {
        // The timeline is fixed once the sequence plays.
        CollectStops(s, 0, s.stops, 0);
        std::sort(s.stops.begin(), s.stops.end());
        s.stops.erase(std::unique(s.stops.begin(), s.stops.end()), s.stops.end());
        s.stopsReady = true;
    }
    // Every time in between where something starts, ends or is called is visited in order, so
    // one long frame has the same effects in the same order as many short ones.
    const bool up = to >= from;
    std::vector<double> stops{from};
    if (up) {
        for (auto it = std::upper_bound(s.stops.begin(), s.stops.end(), from);
             it != s.stops.end() && *it < to; ++it)
            stops.push_back(*it);
    } else {
        auto it = std::lower_bound(s.stops.begin(), s.stops.end(), from);
        while (it != s.stops.begin() && *(it - 1) > to) stops.push_back(*--it);
    }
    if (to != from) stops.push_back(to);

    const bool passForward = !(s.loopType == LoopType::Yoyo && s.pass % 2 == 1);
    const size_t n = s.items.size();
    for (double at : stops) {
        s.position = at;
        for (size_t k = 0; k < n; ++k) {
            // Later items first when going back, so the earliest one's value is the one left.
            const size_t i = up ? k : n - 1 - k;
            SequenceItem& item = s.items[i];
            if (item.generation != 0) {
                VisitChild(s, i, at, mode);
            } else if (timeForward && !item.fired && (passForward ? item.at <= at : item.at >= at)) {
                item.fired = true;
                detail::CallbackPtr cb = item.callback;
                Fire(cb);
            }
            if (!current()) return;
        }
    }
}

void TweenSystem::VisitChild(TweenData& s, size_t index, double at, Mode mode) {
    const SequenceItem item = s.items[index];
    TweenData* c = Lookup(item.index, item.generation);
    if (!c || c->killed) return;
    if (!c->TargetsAlive()) {
        KillSilently(*c);
        return;
    }
    double inner = std::min(at - item.at, item.span) - c->delay;
    if (inner < 0) {
        if (!c->started) return;  // not reached yet: its target is left alone
        inner = 0;
    }
    inner = std::min(inner, c->total());
    // Unchanged and either finished or still running: nothing to do (a zero-length tween
    // that a restart put back is neither, and plays again).
    if (c->started && inner == c->time && (c->completed || inner < c->total())) return;
    if (c->isSequence)
        GotoSequence(*c, inner, false, mode);
    else
        GotoTweener(*c, inner, false, mode);
}

void TweenSystem::CollectStops(const TweenData& s, double offset, std::vector<double>& out, int depth) const {
    for (const auto& item : s.items) {
        const double start = offset + item.at;
        out.push_back(start);
        if (item.generation == 0) continue;
        const TweenData* c = Lookup(item.index, item.generation);
        if (!c) continue;
        const double begin = start + c->delay;
        out.push_back(begin);
        out.push_back(start + item.span);
        if (c->duration <= 0 || !c->finite() || c->loops > 64) continue;
        if (!c->isSequence) {
            for (int k = 1; k < c->loops; ++k) out.push_back(begin + c->duration * k);
        } else if (c->ease == Ease::Linear && depth < 4) {
            // A nested timeline's own points, so that its callbacks keep their order with ours.
            std::vector<double> inner;
            CollectStops(*c, 0, inner, depth + 1);
            for (int p = 0; p < c->loops; ++p) {
                const double base = begin + c->duration * p;
                const bool mirrored = c->loopType == LoopType::Yoyo && p % 2 == 1;
                for (double x : inner) out.push_back(base + (mirrored ? c->duration - x : x));
            }
        }
    }
}

void TweenSystem::Kill(TweenData& t, bool complete) {
    Busy busy(*this);
    if (t.killed) return;
    if (!t.Live()) {
        KillSilently(t);
        return;
    }
    if (complete && !t.completed) {
        if (t.isSequence)
            GotoSequence(t, EndTime(t), true, Mode::Play);
        else
            GotoTweener(t, EndTime(t), true, Mode::Play);
    }
    KillWithCallback(t);  // nothing when completing already ended it
}

void TweenSystem::KillWithCallback(TweenData& t) {
    if (t.killed) return;
    if (!t.Live()) {
        KillSilently(t);
        return;
    }
    // Nested tweens end with their sequence, innermost first.
    for (size_t i = 0; i < t.items.size(); ++i) {
        const SequenceItem item = t.items[i];
        if (item.generation == 0) continue;
        if (TweenData* c = Lookup(item.index, item.generation)) KillWithCallback(*c);
        if (t.killed) return;  // a nested OnKill ended the sequence itself
    }
    if (!t.Live()) {  // a nested OnKill destroyed the sequence's owner
        KillSilently(t);
        return;
    }
    t.killed = true;
    pendingFree_.push_back({t.index, t.generation});
    Fire(t.onKill);
}

void TweenSystem::KillSilently(TweenData& t) {
    if (t.killed) return;
    t.killed = true;
    pendingFree_.push_back({t.index, t.generation});
    for (const auto& item : t.items)
        if (item.generation != 0)
            if (TweenData* c = Lookup(item.index, item.generation)) KillSilently(*c);
}

void TweenSystem::Collect() {
    if (busy_ > 0) return;
    ++busy_;  // destructors of freed callbacks may call back into tweens
    bool freed = false;
    while (!pendingFree_.empty()) {
        std::vector<Id> ids = std::move(pendingFree_);
        pendingFree_.clear();
        for (Id id : ids) Free(id);
        freed = true;
    }
    // Entries of freed tweens, and of tweens since put in a sequence, are skipped by Step; they
    // are dropped when some were freed or the list has doubled, not at every call.
    if (freed || order_.size() > 2 * orderCompacted_ + 16) {
        std::erase_if(order_, [&](Id id) {
            TweenData* t = Lookup(id.index, id.generation);
            return !t || t->parent;
        });
        orderCompacted_ = order_.size();
    }
    --busy_;
}

void TweenSystem::Free(Id id) {
    if (id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.data) return;
    std::unique_ptr<TweenData> data = std::move(slot.data);
    data->killed = true;
    if (++slot.generation == 0) slot.generation = 1;  // 0 stays the empty handle
    freeSlots_.push_back(id.index);
    for (const auto& item : data->items)
        if (item.generation != 0) Free({item.index, item.generation});
}

int TweenSystem::KillMatching(bool (*match)(const TweenData&, const void*), const void* key, bool complete) {
    Busy busy(*this);
    std::vector<Id> hits;
    for (auto& slot : slots_)
        if (slot.data && slot.data->Live() && match(*slot.data, key))
            hits.push_back({slot.data->index, slot.data->generation});
    int killed = 0;
    for (Id id : hits) {
        // An earlier kill's callbacks may have ended this one already.
        TweenData* t = Lookup(id.index, id.generation);
        if (!t || !t->Live()) continue;
        Kill(*t, complete);
        ++killed;
    }
    return killed;
}

}  // namespace brindle
