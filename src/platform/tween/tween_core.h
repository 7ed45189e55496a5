// Internal to the tween module: the state of one tween or sequence as the TweenSystem keeps it,
// and the value drivers that read and write the animated property.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace brindle::detail {

// Callbacks are shared so that a running one stays alive when it replaces itself.
using CallbackPtr = std::shared_ptr<const TweenCallback>;

inline CallbackPtr MakeCallback(TweenCallback cb) {
    return cb ? std::make_shared<const TweenCallback>(std::move(cb)) : nullptr;
}

// Reads and writes the animated property. Called only while the tween's target is alive.
class ValueDriver {
public:
    virtual ~ValueDriver() = default;
    // Reads the start value; called once, when the tween starts.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress `e` of loop `cycle`; `cycle` is non-zero only for
    // incremental loops, where each loop continues from the end of the previous one.
    virtual void Apply(int64_t cycle, float e) = 0;
};

struct SequenceItem {
    double at = 0;                       // start on the sequence's timeline
    double span = 0;                     // the nested tween's delay plus all its loops; 0 for a callback
    uint32_t index = 0, generation = 0;  // the nested tween; generation 0 for a callback
    CallbackPtr callback;
    bool fired = false;  // the callback already ran in this pass
};

struct TweenData {
    bool isSequence = false;
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Object> owner;
    bool hasOwner = false;
    std::unique_ptr<ValueDriver> driver;  // null for timers and sequences

    double duration = 0;  // one loop; for a sequence, its timeline
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool unscaled = false;
    std::string id;
    CallbackPtr onStart, onUpdate, onStepComplete, onComplete, onKill;

    uint32_t index = 0, generation = 0;  // own slot
    int64_t createdFrame = 0;
    bool playing = true;
    double pauseMark = 0;  // the system's clock when Pause stopped it (see TweenSystem::ClockMark)
    bool killed = false;
    bool started = false;
    bool completed = false;  // OnComplete ran in this pass of the enclosing sequence
    double delayElapsed = 0;
    double time = 0;          // seconds after the delay, all loops together
    int64_t stepsFired = 0;   // loop ends already reported by OnStepComplete
    uint32_t gotoSerial = 0;  // bumped by every move, so a callback that moves it again is noticed
    TweenData* parent = nullptr;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastItemAt = 0;  // where Join places the next tween
    double position = 0;    // the playhead within the current pass
    int64_t pass = 0;
    bool passBegun = false;
    std::vector<double> stops;  // sorted times where something on the timeline happens
    bool stopsReady = false;

    bool finite() const { return loops >= 0; }
    double total() const;
    bool TargetsAlive() const { return (!hasTarget || target.alive()) && (!hasOwner || owner.alive()); }
    bool Live() const {
        for (const TweenData* t = this; t; t = t->parent)
            if (t->killed || !t->TargetsAlive()) return false;
        return true;
    }
};

// How the builders register tweens with the system.
struct TweenAccess {
    static Tween Add(TweenSystem& system, std::unique_ptr<TweenData> data);
    static uint64_t NextShakeSeed(TweenSystem& system);
};

// Arithmetic on the animated value types, Color included.
inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// From the start value to the end value through a getter and a setter.
template <class V>
class PropertyDriver final : public ValueDriver {
public:
    PropertyDriver(std::function<V()> get, std::function<void(V)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? Add(start_, to_) : to_;
    }
    void Apply(int64_t cycle, float e) override {
        V a = start_, b = end_;
        if (cycle != 0) {
            V change = Sub(end_, start_);
            a = Add(start_, Mul(change, static_cast<float>(cycle)));
            b = Add(start_, Mul(change, static_cast<float>(cycle + 1)));
        }
        // The ends are written as they are, so a finished tween sits exactly on its end value.
        if (e == 0)
            set_(a);
        else if (e == 1)
            set_(b);
        else
            set_(Add(a, Mul(Sub(b, a), e)));
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V to_;
    V start_{}, end_{};
};

// Swings about the start value with a decaying envelope and comes to rest on it.
template <class V>
class PunchDriver final : public ValueDriver {
public:
    PunchDriver(std::function<V()> get, std::function<void(V)> set, V punch, int vibrato, float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          swings_(vibrato < 1 ? 1 : vibrato),
          elasticity_(mathf::Clamp01(elasticity)) {}
    void Capture(bool) override { start_ = get_(); }
    void Apply(int64_t, float e) override {
        if (e <= 0 || e >= 1) {
            set_(start_);
            return;
        }
        // `swings_` half waves: the first toward the punch, the next back past the start.
        float wave = std::sin(kPi * static_cast<float>(swings_) * e);
        if (wave < 0) wave *= elasticity_;
        set_(Add(start_, Mul(punch_, wave * (1 - e))));
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V punch_;
    int swings_;
    float elasticity_;
    V start_{};
};

// Jumps between random offsets that shrink to nothing; the offsets are made at the start from
// the tween's own seed, so a shake never draws from the game's random sequence.
template <class V>
class ShakeDriver final : public ValueDriver {
public:
    ShakeDriver(std::function<V()> get, std::function<void(V)> set, V strength, float secs, int vibrato,
                uint64_t seed)
        : get_(std::move(get)), set_(std::move(set)), strength_(strength), seed_(seed) {
        // Between 2 and 1000 offsets, whatever the duration (NaN and infinity included).
        double shakes = static_cast<double>(vibrato < 1 ? 1 : vibrato) * (secs > 0.1f ? secs : 0.1f);
        shakes_ = static_cast<int>(std::lround(std::clamp(shakes, 2.0, 1000.0)));
    }
    void Capture(bool) override;
    void Apply(int64_t, float e) override {
        if (e <= 0 || e >= 1) {
            set_(start_);
            return;
        }
        float pos = e * static_cast<float>(shakes_);
        size_t i = static_cast<size_t>(pos);
        if (i >= offsets_.size() - 1) i = offsets_.size() - 2;
        float f = pos - static_cast<float>(i);
        set_(Add(start_, Add(offsets_[i], Mul(Sub(offsets_[i + 1], offsets_[i]), f))));
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V strength_;
    uint64_t seed_;
    int shakes_ = 2;
    V start_{};
    std::vector<V> offsets_;
};

// A small, well-mixed generator for shake offsets (splitmix64).
class ShakeRandom {
public:
    explicit ShakeRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    }

private:
    uint64_t state_;
};

// One offset per shake: roughly opposite to the previous one, shrinking linearly to zero.
template <class V>
void ShakeDriver<V>::Capture(bool) {
    start_ = get_();
    ShakeRandom rng(seed_);
    offsets_.assign(static_cast<size_t>(shakes_) + 1, V{});
    float angle = rng.Range(0, 2 * kPi);
    for (int k = 1; k < shakes_; ++k) {
        float fade = 1 - static_cast<float>(k) / static_cast<float>(shakes_);
        float size = rng.Range(0.6f, 1.0f) * fade;
        angle += kPi + rng.Range(-kPi / 4, kPi / 4);
        float side = (k % 2 == 1) ? 1.0f : -1.0f;
        if constexpr (std::is_same_v<V, float>) {
            offsets_[static_cast<size_t>(k)] = strength_ * size * side;
        } else {
            offsets_[static_cast<size_t>(k)] =
                V{strength_.x * size * std::cos(angle), strength_.y * size * std::sin(angle),
                  strength_.z * size * side};
        }
    }
}

}  // namespace brindle::detail
