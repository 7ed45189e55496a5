/*
 * Builds the timeline of a sequence, itself a tween whose items pair a start time with a child
 * tween or a callback. The public builders take that time from an argument or from two running
 * marks, duration (the end of the timeline) and lastItemAt (where the newest item begins); Place
 * and PlaceCallback then check, store and move the marks. Edits pass through Editable, so building
 * must be done before the sequence starts or is nested. A refused call logs and returns the same
 * handle, so chains carry on.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_system.h"

namespace brindle {

using detail::TweenData;

namespace {

double CheckedTime(const char* what, float secs) {
    if (std::isfinite(secs) && secs >= 0) return secs;
    Log::Warning(Format("Sequence.{0}: {1} is not a usable number of seconds; 0 is used", what, secs));
    return 0;
}

}  // namespace

Sequence Sequence::Create(Object* owner) {
    if (owner && owner->IsDestroyPending()) {
        Log::Warning("Sequence.Create: the owner is being destroyed, so no sequence was made");
        return {};
    }
    TweenSystem* system = TweenSystem::Get();
    if (!system) return {};
    auto data = std::make_unique<TweenData>();
    data->isSequence = true;
    data->ease = Ease::Linear;
    if (owner) {
        // KillAll by target looks only at tweens with hasTarget set, so it finds a sequence by its
        // owner and passes over one made without.
        data->target = Ref<Object>(owner);
        data->hasTarget = true;
    }
    return Sequence(system->Add(std::move(data)));
}

TweenData* Sequence::Editable(const char* what) const {
    TweenData* s = Data();
    if (!s) {
        // Generation 0 is a handle that never had a tween; any other number here belongs to one
        // that is gone.
        if (generation_ == 0)
            Log::Error(
                Format("Sequence.{0}: this sequence was never made; start one with Sequence::Create", what));
        else
            Log::Warning(Format("Sequence.{0}: the sequence is no longer active", what));
        return nullptr;
    }
    if (s->started) {
        Log::Error(Format("Sequence.{0}: the sequence has already started; build it before it plays", what));
        return nullptr;
    }
    if (s->parent) {
        Log::Error(
            Format("Sequence.{0}: the sequence is nested in another one, whose timeline is fixed", what));
        return nullptr;
    }
    return s;
}

Sequence Sequence::Place(const char* what, double at, Tween tween) const {
    TweenData* s = Editable(what);
    if (!s) return *this;
    TweenData* c = tween.Data();
    if (!c) {
        Log::Error(Format("Sequence.{0}: the tween is not active (finished, killed or never made)", what));
        return *this;
    }
    // Only a sequence that is not nested can be added to, so this is the one possible cycle.
    if (c == s) {
        Log::Error(Format("Sequence.{0}: a sequence cannot contain itself", what));
        return *this;
    }
    if (c->parent) {
        Log::Error(Format("Sequence.{0}: the tween is already inside a sequence", what));
        return *this;
    }
    if (c->started) {
        Log::Error(Format("Sequence.{0}: the tween has already started on its own", what));
        return *this;
    }
    if (!c->finite()) {
        Log::Warning(
            Format("Sequence.{0}: a tween inside a sequence cannot loop forever; it plays once", what));
        // Changed before the span is taken, because a slot needs a finite length.
        c->loops = 1;
    }
    detail::SequenceItem item;
    item.at = at;
    // The slot covers the delay and all loops: a 0.5 s delay and two loops of 1 s span 2.5 s, so
    // placed at 1 it puts the end at 3.5 or later.
    item.span = c->delay + c->total();
    item.index = c->index;
    item.generation = c->generation;
    s->items.push_back(item);
    s->duration = std::max(s->duration, at + item.span);
    s->lastItemAt = at;
    // From here on SetDelay and SetLoops refuse the child, which keeps the span just stored true.
    c->parent = s;
    return *this;
}

Sequence Sequence::PlaceCallback(const char* what, double at, TweenCallback callback) const {
    TweenData* s = Editable(what);
    if (!s) return *this;
    if (!callback) {
        Log::Warning(Format("Sequence.{0}: the callback is empty; nothing was added", what));
        return *this;
    }
    detail::SequenceItem item;
    item.at = at;
    item.callback = detail::MakeCallback(std::move(callback));
    s->items.push_back(std::move(item));
    // A callback takes no time, but one past the end still lengthens the timeline: placed at 5 in
    // a 3 s sequence, it makes it 5 s.
    s->duration = std::max(s->duration, at);
    s->lastItemAt = at;
    return *this;
}

Sequence Sequence::Append(Tween tween) const {
    const TweenData* s = Data();
    return Place("Append", s ? s->duration : 0, tween);
}

// After appending a 1 s and then a 2 s tween, duration is 3 and lastItemAt is 1, so Join starts at
// 1, beside the second.
Sequence Sequence::Join(Tween tween) const {
    const TweenData* s = Data();
    return Place("Join", s ? s->lastItemAt : 0, tween);
}

Sequence Sequence::Insert(float at, Tween tween) const {
    return Place("Insert", CheckedTime("Insert", at), tween);
}

Sequence Sequence::AppendInterval(float secs) const {
    TweenData* s = Editable("AppendInterval");
    if (!s) return *this;
    // Taken before the end moves, so a Join that follows starts together with the interval and an
    // Append starts after it.
    s->lastItemAt = s->duration;
    s->duration += CheckedTime("AppendInterval", secs);
    return *this;
}

Sequence Sequence::PrependInterval(float secs) const {
    TweenData* s = Editable("PrependInterval");
    if (!s) return *this;
    const double shift = CheckedTime("PrependInterval", secs);
    for (auto& item : s->items) item.at += shift;
    s->duration += shift;
    s->lastItemAt = 0;  // the interval is now the item added last
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    const TweenData* s = Data();
    return PlaceCallback("AppendCallback", s ? s->duration : 0, std::move(callback));
}

Sequence Sequence::InsertCallback(float at, TweenCallback callback) const {
    return PlaceCallback("InsertCallback", CheckedTime("InsertCallback", at), std::move(callback));
}

}  // namespace brindle
