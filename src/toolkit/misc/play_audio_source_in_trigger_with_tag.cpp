#include "toolkit/misc/play_audio_source_in_trigger_with_tag.h"

#include "platform/audio/audio_player.h"
#include "platform/engine/transform.h"
#include "toolkit/misc/tagged_collider_probe.h"

namespace VAdiva::Modules::Misc {

void PlayAudioSourceInTriggerWithTag::Start() {
    if (brindle::AudioPlayer* source = _audioSource.get()) {
        source->Play();
        source->Pause();
    }
}

void PlayAudioSourceInTriggerWithTag::OnEnable() {
    StartRoutine(TestLoop());
}

brindle::Routine PlayAudioSourceInTriggerWithTag::TestLoop() {
    for (;;) {
        co_await brindle::Wait(kTestInterval);
        Apply(TaggedColliderProbe::AnyNear(transform().position().xy(), _testRadius, _tag));
    }
}

void PlayAudioSourceInTriggerWithTag::Apply(bool near) {
    brindle::AudioPlayer* source = _audioSource.get();
    if (!source) return;
    // Read from the player, not remembered here: re-enabling a player that plays on awake
    // starts it behind this behaviour's back.
    bool playing = source->isPlaying();
    if (near && !playing) source->UnPause();
    if (!near && playing) source->Pause();
}

}  // namespace VAdiva::Modules::Misc
