// What the audio system needs from a sound device: voices started, stopped, paused and
// re-volumed by id. Implemented by the SDL_mixer device and by the silent recording back end.
#pragma once

#include <cstdint>
#include <memory>

namespace brindle {

class AudioClip;

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts `clip` on a new voice; false (logged) when the device cannot take it.
    virtual bool Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // True until the voice ends or is stopped; a paused voice is still playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Called once a frame with the real seconds that passed.
    virtual void Advance(float seconds) {}
};

}  // namespace brindle
