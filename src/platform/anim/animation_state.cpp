#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/skeleton.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/tween/ease.h"

namespace brindle {

namespace {
// A frame that spans more passes of a short loop than this plays only the last ones' events:
// a stalled frame must not replay hundreds of footsteps.
constexpr int kMaxPassesPerUpdate = 16;
// Queued entries that may start within one update (very short animations back to back).
constexpr int kMaxStartsPerUpdate = 16;
// A loop shorter than this plays as an animation played once: it would fire its keys thousands of
// times a second, and its passes could not be counted.
constexpr float kShortestLoop = 1.0f / 1000;

}  // namespace

namespace detail {

struct AnimationEntryData {
    uint32_t generation = 1;
    bool inUse = false;
    const AnimationData* anim = nullptr;
    bool loop = false;
    float trackTime = 0;
    float startAt = 0;  // queued: the trackTime of the entry before it at which it starts
    float mixDuration = 0;
    bool fresh = true;  // nothing played yet, so keys at its start are still due
    bool completed = false;
    int next = -1;
    AnimationCallback onComplete;
    AnimationEventCallback onEvent;
    std::weak_ptr<LifeToken> owner;
    bool owned = false;

    bool loops() const { return loop && anim->duration >= kShortestLoop; }

    bool CallbacksLive() const {
        if (!owned) return true;
        auto t = owner.lock();
        return t && t->target && !t->destroyPending;
    }
};

struct AnimationCore {
    Skeleton* skeleton = nullptr;
    std::weak_ptr<LifeToken> host;
    bool hosted = false;
    std::vector<std::unique_ptr<AnimationEntryData>> entries;
    std::vector<int> free;
    std::vector<int> retired;  // let go during an update: recycled after it, as a callback may run in one
    int current = -1;
    bool canMix = false;  // a pose was taken when the current entry started, to fade from
    bool mixing = false;
    float mixTime = 0, mixDuration = 0;
    std::vector<BonePose> mixFromBones;
    std::vector<Color> mixFromColors;
    int updating = 0;
    Signal<const AnimationEvent&> onEvent;

    AnimationEntryData* At(int i) const {
        return i >= 0 && static_cast<size_t>(i) < entries.size() ? entries[static_cast<size_t>(i)].get()
                                                                 : nullptr;
    }

    bool HostAlive() const {
        if (!hosted) return true;
        auto t = host.lock();
        return t && t->target && !t->destroyPending;
    }

    int Allocate() {
        int i;
        if (!free.empty()) {
            i = free.back();
            free.pop_back();
        } else {
            entries.push_back(std::make_unique<AnimationEntryData>());
            i = static_cast<int>(entries.size()) - 1;
        }
        AnimationEntryData& e = *entries[static_cast<size_t>(i)];
        const uint32_t generation = e.generation;
        e = AnimationEntryData{};
        e.generation = generation;
        e.inUse = true;
        return i;
    }

    // Handles go inert at once; the storage waits until no update is running.
    void Retire(int i) {
        AnimationEntryData* e = At(i);
        if (!e || !e->inUse) return;
        e->inUse = false;
        ++e->generation;
        retired.push_back(i);
        if (updating == 0) Recycle();
    }

    void RetireChain(int i) {
        while (AnimationEntryData* e = At(i)) {
            const int next = e->next;
            if (!e->inUse) break;
            Retire(i);
            i = next;
        }
    }

    void Recycle() {
        for (int i : retired) {
            AnimationEntryData& e = *entries[static_cast<size_t>(i)];
            e.onComplete = nullptr;
            e.onEvent = nullptr;
            free.push_back(i);
        }
        retired.clear();
    }

    // The pose shown now becomes the start of a cross-fade.
    void SnapshotPose() {
        const auto& pose = skeleton->pose();
        const auto& slots = skeleton->slots();
        std::copy(pose.begin(), pose.end(), mixFromBones.begin());
        for (size_t i = 0; i < slots.size() && i < mixFromColors.size(); ++i)
            mixFromColors[i] = slots[i].color;
    }

    void StartMix(float duration) {
        SnapshotPose();
        canMix = true;
        mixing = duration > 0;
        mixDuration = duration;
        mixTime = 0;
    }

    void ApplyEntry(const AnimationEntryData* e);
    bool Fire(int index, float t0, float t1);
    bool StillPlaying(int index, uint32_t generation) const {
        const AnimationEntryData* e = At(index);
        return skeleton && HostAlive() && current == index && e && e->inUse && e->generation == generation;
    }
};

}  // namespace detail

using detail::AnimationCore;
using detail::AnimationEntryData;

namespace {

template <class V, class Lerp>
V Sample(const std::vector<Keyframe<V>>& keys, float t, Lerp&& lerp) {
    if (t <= keys.front().time) return keys.front().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Keyframe<V>& k) { return time < k.time; });
    if (after == keys.end()) return keys.back().value;
    const Keyframe<V>& k = *(after - 1);
    const float span = after->time - k.time;
    if (k.curve.stepped || span <= 0) return k.value;
    return lerp(k.value, after->value, Evaluate(k.curve.ease, (t - k.time) / span));
}

float LerpF(float a, float b, float p) {
    return a + (b - a) * p;
}
Vec2 LerpV(Vec2 a, Vec2 b, float p) {
    return a + (b - a) * p;
}
Color LerpC(Color a, Color b, float p) {
    return Color::Lerp(a, b, p);
}

// The angle from `from` toward `to` the short way round, so a wheel that has turned far does
// not spin back through every turn while the pose fades.
float LerpAngle(float from, float to, float p) {
    return from + std::remainder(to - from, 360.0f) * p;
}

float AnimationTime(const AnimationEntryData& e) {
    const float d = e.anim->duration;
    const float t = std::max(0.0f, e.trackTime);
    if (d <= 0) return 0;
    if (!e.loops()) return std::min(t, d);
    return std::fmod(t, d);
}

}  // namespace

void AnimationCore::ApplyEntry(const AnimationEntryData* e) {
    const RigData& rig = *skeleton->data();
    auto& pose = skeleton->pose();
    const float a = mixing && mixDuration > 0 ? std::min(1.0f, mixTime / mixDuration) : 1.0f;
    const bool mix = mixing && a < 1;
    const AnimationData* anim = e ? e->anim : nullptr;
    const float t = e ? AnimationTime(*e) : 0;

    for (size_t i = 0; i < pose.size(); ++i) {
        const BoneData& setup = rig.bones[i];
        BonePose target{setup.position, setup.rotation, setup.scale};
        const int tl = anim ? anim->boneTimelineOf[i] : -1;
        if (tl >= 0) {
            const BoneTimeline& timeline = anim->bones[static_cast<size_t>(tl)];
            if (!timeline.rotate.empty()) target.rotation += Sample(timeline.rotate, t, LerpF);
            if (!timeline.translate.empty()) target.position += Sample(timeline.translate, t, LerpV);
            if (!timeline.scale.empty())
                target.scale = Vec2::Scale(target.scale, Sample(timeline.scale, t, LerpV));
        }
        if (mix) {
            const BonePose& from = mixFromBones[i];
            target = {LerpV(from.position, target.position, a), LerpAngle(from.rotation, target.rotation, a),
                      LerpV(from.scale, target.scale, a)};
        }
        pose[i] = target;
    }

    auto& slots = skeleton->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotData& setup = rig.slots[i];
        Color color = setup.color;
        int attachment = setup.attachment;
        const int tl = anim ? anim->slotTimelineOf[i] : -1;
        if (tl >= 0) {
            const SlotTimeline& timeline = anim->slots[static_cast<size_t>(tl)];
            if (!timeline.color.empty()) color = Sample(timeline.color, t, LerpC);
            // Attachments switch at their keys; before the first key the setup one shows.
            if (!timeline.attachment.empty() && t >= timeline.attachment.front().time)
                attachment = Sample(timeline.attachment, t, [](int x, int, float) { return x; });
        }
        slots[i].color = mix ? LerpC(mixFromColors[i], color, a) : color;
        skeleton->SetAttachment(static_cast<int>(i), attachment);
    }
    if (mixing && !mix) mixing = false;
}

// Fires, in time order, the events and pass ends of entry `index` that fall in (t0, t1] of its
// track time (t0 included for an entry that has not played yet). False when the caller must
// stop: a callback destroyed the host or replaced the entry.
bool AnimationCore::Fire(int index, float t0, float t1) {
    AnimationEntryData* e = At(index);
    const uint32_t generation = e->generation;
    const AnimationData& anim = *e->anim;
    const bool inclusive = e->fresh;
    e->fresh = false;
    auto due = [&](float at) { return (at > t0 || (inclusive && at >= t0)) && at <= t1; };

    auto event = [&](const AnimationEvent& ev) {
        if (e->CallbacksLive() && e->onEvent) {
            AnimationEventCallback cb = e->onEvent;  // the callback may replace itself
            cb(ev);
            if (!StillPlaying(index, generation)) return false;
        }
        onEvent.Emit(ev);
        return StillPlaying(index, generation);
    };
    auto complete = [&] {
        e->completed = true;
        if (e->CallbacksLive() && e->onComplete) {
            AnimationCallback cb = e->onComplete;
            cb();
        }
        return StillPlaying(index, generation);
    };

    const float d = anim.duration;
    if (!e->loops()) {
        for (const AnimationEvent& ev : anim.events)
            if (due(ev.time) && !event(ev)) return false;
        if (!e->completed && t1 >= d && !complete()) return false;
        return true;
    }

    float from = t0;
    bool include = inclusive;
    if ((t1 - from) / d > kMaxPassesPerUpdate) {
        from = t1 - kMaxPassesPerUpdate * d;
        include = false;
    }
    auto dueIn = [&](float at) { return (at > from || (include && at >= from)) && at <= t1; };
    const double first = std::max(0.0, std::floor(static_cast<double>(from) / d));
    for (int k = 0; k <= kMaxPassesPerUpdate + 1; ++k) {
        const float base = static_cast<float>((first + k) * d);
        if (base > t1) break;
        for (const AnimationEvent& ev : anim.events)
            if (dueIn(base + ev.time) && !event(ev)) return false;
        if (dueIn(base + d) && !complete()) return false;
    }
    return true;
}

// ---- AnimationEntry ----

AnimationEntryData* AnimationEntry::Get() const {
    auto core = core_.lock();
    if (!core) return nullptr;
    AnimationEntryData* e = core->At(index_);
    return e && e->inUse && e->generation == generation_ ? e : nullptr;
}

AnimationEntry AnimationEntry::OnComplete(AnimationCallback callback) const {
    if (auto* e = Get()) e->onComplete = std::move(callback);
    return *this;
}

AnimationEntry AnimationEntry::OnEvent(AnimationEventCallback callback) const {
    if (auto* e = Get()) e->onEvent = std::move(callback);
    return *this;
}

AnimationEntry AnimationEntry::SetOwner(const Object& owner) const {
    if (auto* e = Get()) {
        e->owner = owner.lifeToken();
        e->owned = true;
    }
    return *this;
}

AnimationEntry AnimationEntry::SetMixDuration(float secs) const {
    auto* e = Get();
    if (!e || !e->fresh) return *this;
    e->mixDuration = std::max(0.0f, secs);
    // The current entry has not played yet: its fade is still to come.
    if (auto core = core_.lock(); core->current == index_ && core->canMix) {
        core->mixDuration = e->mixDuration;
        core->mixing = e->mixDuration > 0;
    }
    return *this;
}

bool AnimationEntry::IsActive() const {
    return Get() != nullptr;
}

bool AnimationEntry::IsCurrent() const {
    auto core = core_.lock();
    return Get() && core->current == index_;
}

bool AnimationEntry::IsComplete() const {
    auto* e = Get();
    return e && e->completed;
}

float AnimationEntry::trackTime() const {
    auto* e = Get();
    return e ? e->trackTime : 0;
}

const std::string& AnimationEntry::animationName() const {
    static const std::string kNone;
    auto* e = Get();
    return e ? e->anim->name : kNone;
}

// ---- AnimationState ----

AnimationState::AnimationState(Skeleton& skeleton, const Object* host)
    : core_(std::make_shared<AnimationCore>()) {
    core_->skeleton = &skeleton;
    if (host) {
        core_->host = host->lifeToken();
        core_->hosted = true;
    }
    Reset();
}

AnimationState::~AnimationState() {
    // An update holds its own reference to the core: nothing it still runs reaches this state.
    core_->skeleton = nullptr;
}

void AnimationState::Reset() {
    AnimationCore& c = *core_;
    c.RetireChain(c.current);
    c.current = -1;
    c.canMix = false;
    c.mixing = false;
    c.mixFromBones.assign(c.skeleton->pose().size(), BonePose{});
    c.mixFromColors.assign(c.skeleton->slots().size(), Color::White());
}

AnimationEntry AnimationState::SetAnimation(std::string_view animation, bool loop) {
    AnimationCore& c = *core_;
    const RigData* rig = c.skeleton->data().get();
    const AnimationData* anim = rig ? rig->FindAnimation(animation) : nullptr;
    if (!anim) {
        Log::Error(rig ? Format("Rig '{0}' has no animation '{1}'", rig->name, animation)
                       : Format("A skeleton without a rig cannot play '{0}'", animation));
        return {};
    }
    const AnimationEntryData* previous = c.At(c.current);
    const float mix = previous ? rig->MixDuration(previous->anim, anim) : 0;
    c.RetireChain(c.current);
    const int i = c.Allocate();
    AnimationEntryData& e = *c.entries[static_cast<size_t>(i)];
    e.anim = anim;
    e.loop = loop;
    e.mixDuration = mix;
    // The fade starts from the pose on screen, so replacing an animation mid-fade never jumps.
    if (previous) {
        c.StartMix(mix);
    } else {
        c.canMix = false;
        c.mixing = false;
    }
    c.current = i;
    AnimationEntry handle;
    handle.core_ = core_;
    handle.index_ = i;
    handle.generation_ = e.generation;
    return handle;
}

AnimationEntry AnimationState::AddAnimation(std::string_view animation, bool loop, float delay) {
    AnimationCore& c = *core_;
    if (c.current < 0) {
        AnimationEntry handle = SetAnimation(animation, loop);
        if (auto* e = handle.Get()) e->trackTime = -std::max(0.0f, delay);
        return handle;
    }
    const RigData* rig = c.skeleton->data().get();
    const AnimationData* anim = rig->FindAnimation(animation);
    if (!anim) {
        Log::Error(Format("Rig '{0}' has no animation '{1}'", rig->name, animation));
        return {};
    }
    int last = c.current;
    while (c.At(last)->next >= 0) last = c.At(last)->next;
    AnimationEntryData* before = c.At(last);
    const float d = before->anim->duration;
    float end = d;
    if (before->loops())  // the end of the pass it is in
        end = static_cast<float>((std::floor(std::max(0.0, static_cast<double>(before->trackTime)) / d) + 1) *
                                 d);
    const int i = c.Allocate();
    before = c.At(last);  // Allocate may have grown the list
    AnimationEntryData& e = *c.entries[static_cast<size_t>(i)];
    e.anim = anim;
    e.loop = loop;
    e.startAt = end + delay;
    e.mixDuration = rig->MixDuration(before->anim, anim);
    before->next = i;
    AnimationEntry handle;
    handle.core_ = core_;
    handle.index_ = i;
    handle.generation_ = e.generation;
    return handle;
}

void AnimationState::ClearTrack() {
    AnimationCore& c = *core_;
    c.RetireChain(c.current);
    c.current = -1;
    c.canMix = false;
    c.mixing = false;
}

AnimationEntry AnimationState::current() const {
    AnimationEntry handle;
    if (const AnimationEntryData* e = core_->At(core_->current); e && e->inUse) {
        handle.core_ = core_;
        handle.index_ = core_->current;
        handle.generation_ = e->generation;
    }
    return handle;
}

Signal<const AnimationEvent&>& AnimationState::onEvent() {
    return core_->onEvent;
}

void AnimationState::Update(float secs) {
    // Held for the whole update: a callback may destroy this state's owner.
    std::shared_ptr<AnimationCore> keep = core_;
    AnimationCore& c = *keep;
    if (c.current < 0 || !c.HostAlive()) return;
    const float step = std::max(0.0f, secs * timeScale);
    if (!std::isfinite(step)) return;
    // The rig stays alive while its animations are in use, whatever a callback swaps in.
    std::shared_ptr<const RigData> rig = c.skeleton->data();
    ++c.updating;
    float remaining = step;
    for (int starts = 0; starts <= kMaxStartsPerUpdate; ++starts) {
        const int index = c.current;
        AnimationEntryData* e = c.At(index);
        const float t0 = e->trackTime, t1 = t0 + remaining;
        AnimationEntryData* next = c.At(e->next);
        const bool switching = next && next->startAt <= t1;
        const float stop = switching ? std::max(t0, next->startAt) : t1;
        e->trackTime = stop;
        if (c.mixing) c.mixTime += stop - t0;
        if (!c.Fire(index, t0, stop) || !switching) break;

        // The next entry takes over at `stop`, with what is left of the step to play, fading
        // from the pose the old one shows at that moment.
        remaining = t1 - stop;
        const int nextIndex = e->next;
        c.ApplyEntry(e);
        next = c.At(nextIndex);
        c.StartMix(next->mixDuration);
        c.current = nextIndex;
        e->next = -1;
        c.Retire(index);
        next->trackTime = 0;
    }
    if (--c.updating == 0) c.Recycle();
}

void AnimationState::Apply() {
    AnimationCore& c = *core_;
    if (!c.skeleton || c.skeleton->empty()) return;
    const AnimationEntryData* e = c.At(c.current);
    c.ApplyEntry(e && e->inUse ? e : nullptr);
}

}  // namespace brindle
