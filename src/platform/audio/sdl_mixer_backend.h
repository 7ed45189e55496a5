// The real sound device through SDL_mixer: each clip is converted once to the device format,
// and each playing voice gets a mixer channel of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace brindle {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the device; null with the reason in `error` when it cannot (no device, or one
    // already open: SDL_mixer has a single device per process).
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    bool Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;

    // Clips held in the device format: each is converted once, and its copy is freed at a later
    // conversion once nothing holds the clip any more.
    size_t convertedClipCount() const;
    int deviceFrequency() const;
    int deviceChannels() const;

    struct Impl;
    explicit SdlMixerBackend(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace brindle
