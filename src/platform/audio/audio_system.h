// The engine's audio: owns the back end (SDL_mixer device or the silent one), the mixer groups
// and every playing voice. Once a frame it lets finished voices go and pushes volume changes
// of players and groups to the device. It also keeps a log of what was played for tests.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace brindle {

class AudioClip;
class AudioPlayer;
class MixerGroup;

struct PlayRecord {
    std::string clip;
    std::string group;  // empty when the voice goes straight to the master
    float volume = 0;   // the effective volume when it started (0 when muted)
    bool loop = false;
    bool oneShot = false;
    double time = 0;    // unscaled seconds since the engine started
};

struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    float volume = 0;  // the volume last sent to the device
    bool loop = false;
    bool paused = false;
};

class AudioSystem : public EngineSystem {
public:
    static constexpr size_t kPlayedLogLimit = 4096;

    // The silent back end when none is given.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // The SDL_mixer device, or the silent back end with one warning when it cannot open.
    static std::unique_ptr<AudioBackend> OpenDefaultBackend();
    // The same, opened on a worker: sounds wait on the silent back end until it is there.
    static std::unique_ptr<AudioBackend> OpenDefaultBackendLater();
    // The audio system of the current engine, or null (logged once) when there is none.
    static AudioSystem* Find();

    AudioBackend& backend() { return *backend_; }

    // Groups. New groups go under the master unless given another parent.
    const std::shared_ptr<MixerGroup>& master() const { return master_; }
    std::shared_ptr<MixerGroup> CreateGroup(const std::string& name, std::shared_ptr<MixerGroup> parent = nullptr);
    // Null (logged) when no group has that name.
    std::shared_ptr<MixerGroup> FindGroup(const std::string& name) const;

    // Voices of a player (used by AudioPlayer). `scale` multiplies the player's own volume.
    VoiceId StartVoice(AudioPlayer& owner, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                       bool oneShot);
    // A sound with no player behind it (interface clicks and the like).
    VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, std::shared_ptr<MixerGroup> group = nullptr,
                        float volume = 1);
    void StopVoice(VoiceId voice);
    void StopVoicesOf(const AudioPlayer& owner);
    void SetVoicesPaused(const AudioPlayer& owner, bool paused);
    bool IsVoicePlaying(VoiceId voice) const;
    // A voice of the player that is sounding (started, not finished, not paused).
    bool AnyVoicePlaying(const AudioPlayer& owner) const;
    std::vector<VoiceInfo> voices() const;

    const std::deque<PlayRecord>& playedLog() const { return played_; }
    void ClearPlayedLog() { played_.clear(); }

    void OnPhase(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;
    void OnShutdown() override;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        Ref<AudioPlayer> owner;
        bool owned;
        std::shared_ptr<MixerGroup> group;  // for voices without a player
        float scale;
        bool loop;
        bool oneShot;
        bool userPaused = false;
        float sentVolume = 0;
    };
    VoiceId Start(Voice voice);
    float VolumeOf(const Voice& v) const;
    float GroupVolume(const MixerGroup* group) const;
    void Refresh();

    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<MixerGroup> master_;
    std::vector<std::shared_ptr<MixerGroup>> groups_;
    std::vector<Voice> voices_;
    std::deque<PlayRecord> played_;
    VoiceId nextVoice_ = 1;
    bool appPaused_ = false;
};

}  // namespace brindle
