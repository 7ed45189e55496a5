// A sequence: tweens, intervals and callbacks laid out on one timeline and played as a single
// tween, with its own loops, ease, delay and callbacks.
#pragma once

#include "platform/tween/tween.h"

namespace brindle {

// Build the timeline before the sequence starts playing (in the frame it was made); tweens put
// into a sequence are driven by it, not on their own, and their delay is part of their slot.
// When one big frame passes several points of the timeline, everything in between happens in
// time order: each nested tween starts after the ones that end before it (so it reads its start
// values from where they left the target), and each callback runs exactly once per pass.
class Sequence : public Tween {
public:
    Sequence() = default;

    // `owner` (optional): the sequence dies silently with it, nested tweens included.
    static Sequence Create(Object* owner = nullptr);

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the same time as the item added last.
    Sequence Join(Tween tween) const;
    // At `at` seconds; the timeline grows if the tween ends beyond it.
    Sequence Insert(float at, Tween tween) const;
    Sequence AppendInterval(float secs) const;
    // Shifts everything already placed later by `secs`.
    Sequence PrependInterval(float secs) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float at, TweenCallback callback) const;

    // The options of Tween, returning the sequence. The ease applies to the whole timeline.
    Sequence SetEase(Ease ease) const {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence SetDelay(float secs) const {
        Tween::SetDelay(secs);
        return *this;
    }
    // Incremental is not available for sequences and plays as Restart.
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence SetUpdate(bool unscaledTime) const {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence SetId(std::string id) const {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence SetOwner(Object& owner) const {
        Tween::SetOwner(owner);
        return *this;
    }
    Sequence OnStart(TweenCallback cb) const {
        Tween::OnStart(std::move(cb));
        return *this;
    }
    Sequence OnUpdate(TweenCallback cb) const {
        Tween::OnUpdate(std::move(cb));
        return *this;
    }
    Sequence OnStepComplete(TweenCallback cb) const {
        Tween::OnStepComplete(std::move(cb));
        return *this;
    }
    Sequence OnComplete(TweenCallback cb) const {
        Tween::OnComplete(std::move(cb));
        return *this;
    }
    Sequence OnKill(TweenCallback cb) const {
        Tween::OnKill(std::move(cb));
        return *this;
    }
    Sequence Pause() const {
        Tween::Pause();
        return *this;
    }
    Sequence Play() const {
        Tween::Play();
        return *this;
    }

private:
    explicit Sequence(const Tween& t) : Tween(t) {}
    Sequence Place(const char* what, double at, Tween tween) const;
    Sequence PlaceCallback(const char* what, double at, TweenCallback callback) const;
    detail::TweenData* Editable(const char* what) const;
};

}  // namespace brindle
