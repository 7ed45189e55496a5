/*
 * Simulates playback by moving a position along each voice's clip length, without producing sound.
 * Time passes only in Advance, and a voice that has ended keeps its entry until it is stopped or
 * played again.
 */
#include "platform/audio/null_audio_backend.h"

#include <cmath>

#include "platform/audio/audio_clip.h"

namespace brindle {

bool NullAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return false;
    // Playing a voice again replaces its entry, so it restarts at position 0, unpaused.
    voices_[voice] = Voice{clip->length(), 0.0, volume, loop, false};
    return true;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A loop ends only by Stop, unless its clip is empty. Pausing does not matter here: a paused
    // voice still counts as playing.
    return v.loop ? v.length > 0 : v.position < v.length;
}

void NullAudioBackend::Advance(float seconds) {
    // Written as a negation so that a NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        v.position += seconds;
        // Keeps the overshoot: in a 2 s loop, 1.9 + 0.3 becomes 0.2, not 0.
        if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
    }
}

std::optional<float> NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.volume;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

}  // namespace brindle
