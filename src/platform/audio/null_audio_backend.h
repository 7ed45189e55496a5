// The silent back end for tests and headless runs: it keeps time for each voice (so clips end
// when they would have) and lets tests read what each voice is doing.
#pragma once

#include <map>
#include <optional>

#include "platform/audio/audio_backend.h"

namespace brindle {

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(float seconds) override;

    // What the device would be doing now, for tests.
    std::optional<float> VolumeOf(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::map<VoiceId, Voice> voices_;
};

}  // namespace brindle
