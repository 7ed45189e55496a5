// Emits particles only while a collider with a given tag is near; tested every 0.2 s with
// the same proximity test as PlayAudioSourceInTriggerWithTag.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {
class ParticleSystem;
}

namespace VAdiva::Modules::Misc {

class PlayParticlesInTriggerWithTag : public brindle::Component {
public:
    static constexpr float kTestInterval = 0.2f;  // seconds of game time

    std::string _tag;
    brindle::Ref<brindle::ParticleSystem> _particleSystem;
    float _testRadius = 1;

    // Stops the emitter after every component of the node is enabled (one that plays on
    // awake included), so nothing is emitted before a tagged collider comes near.
    void Start() override;
    void OnEnable() override;

private:
    brindle::Routine TestLoop();
    void Apply(bool near);
};

}  // namespace VAdiva::Modules::Misc
