// A sound device opened on a worker thread, so that start-up never waits for it (opening one
// can take a tenth of a second, even to find there is none). Until the device is there the
// voices run on the silent back end, which keeps their time; on the first frame after it has
// opened, the voices still sounding start on the device with their volume and pause state.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/null_audio_backend.h"

namespace brindle {

class DeferredAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    // Starts `open` on a worker at once. A null device from it leaves the game silent.
    explicit DeferredAudioBackend(Opener open);
    // Waits for an opening still under way, so the device is never closed while it opens.
    ~DeferredAudioBackend() override;

    const char* name() const override;
    bool Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    // Takes the device over once it has opened, then advances whichever back end plays.
    void Advance(float seconds) override;

    // The opened device, or null while it is opening (or when it could not be made).
    AudioBackend* device() const { return device_.get(); }
    // Waits for the opening and hands the voices over now (tests, and anything that must not
    // wait for the next frame).
    void WaitForDevice();

private:
    void TakeDevice(std::unique_ptr<AudioBackend> device);

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::future<std::unique_ptr<AudioBackend>> opening_;
    std::unique_ptr<AudioBackend> device_;
    NullAudioBackend silent_;
    std::map<VoiceId, Voice> waiting_;  // the voices the silent back end plays, to hand over
};

}  // namespace brindle
