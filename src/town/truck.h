// The delivery truck: drives in from the side to a plot, triggers the step that was paid for
// on arrival, sounds its horn and drives off the other side.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/sequence.h"

namespace brindle {
class ParticleSystem;
}

class Truck : public brindle::Component {
public:
    brindle::Ref<brindle::ParticleSystem> exhaustParticles;
    float startingX = 0;

    void Start() override;
    // Drives to `targetPos` and calls `callback` on arrival. A new drive while one is under
    // way restarts the truck toward the new target; the earlier delivery was paid for, so its
    // step runs at once instead of being dropped.
    void Play(brindle::Vec3 targetPos, std::function<void()> callback);
    bool driving() const { return sc.IsActive(); }

    brindle::Sequence sc;

private:
    std::function<void()> pending_;
    bool started_ = false;
};
