/*
 * Switches a particle system on and off from a repeating routine. Each pass probes around the
 * node's current position and hands the answer to Apply, which acts only when it differs from what
 * the system reports.
 */
#include "toolkit/misc/play_particles_in_trigger_with_tag.h"

#include "platform/engine/transform.h"
#include "platform/render/particles.h"
#include "toolkit/misc/tagged_collider_probe.h"

namespace VAdiva::Modules::Misc {

void PlayParticlesInTriggerWithTag::Start() {
    if (brindle::ParticleSystem* particles = _particleSystem.get()) particles->Stop();
}

void PlayParticlesInTriggerWithTag::OnEnable() {
    StartRoutine(TestLoop());
}

brindle::Routine PlayParticlesInTriggerWithTag::TestLoop() {
    for (;;) {
        // Waiting first puts the first test 0.2 s after enabling, not in the same frame.
        co_await brindle::Wait(kTestInterval);
        Apply(TaggedColliderProbe::AnyNear(transform().position().xy(), _testRadius, _tag));
    }
}

void PlayParticlesInTriggerWithTag::Apply(bool near) {
    brindle::ParticleSystem* particles = _particleSystem.get();
    if (!particles) return;
    // Stopping lets the live particles finish their lives instead of vanishing.
    if (near && !particles->isPlaying()) particles->Play();
    if (!near && particles->isPlaying()) particles->Stop();
}

}  // namespace VAdiva::Modules::Misc
