/*
 * Keeps a list of voices in step with a back end that addresses them by id. Starts for a player
 * and for a loose sound meet in one function, which works out the volume, asks the back end and
 * only then lists the voice. A refresh once a frame drops ended voices and sends changed volumes,
 * so editing a player's field needs no call. Pausing has two sources, the game and the
 * application, and a voice is let run only when neither holds it.
 */
#include "platform/audio/audio_system.h"

#include <SDL_thread.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/deferred_audio_backend.h"
#include "platform/audio/mixer_group.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace brindle {

namespace {
// Non-finite values are caught first, since std::clamp would let a NaN through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      master_(MixerGroup::Create("Master")) {
    // Listed like any other group, so FindGroup finds the master by name and CreateGroup cannot
    // make a second one called that.
    groups_.push_back(master_);
}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_) backend_->Stop(v.id);
    voices_.clear();
}

std::unique_ptr<AudioBackend> AudioSystem::OpenDefaultBackend() {
    std::string error;
    if (auto device = SdlMixerBackend::Open(&error)) return device;
    Log::Warning("Audio device could not be opened (" + error + "); the game runs without sound");
    return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<AudioBackend> AudioSystem::OpenDefaultBackendLater() {
    return std::make_unique<DeferredAudioBackend>([] {
        auto backend = OpenDefaultBackend();
        // SDL keeps its error text per thread and frees it by itself only for its own threads.
        SDL_TLSCleanup();
        return backend;
    });
}

AudioSystem* AudioSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (!audio && engine) {
        // Once per engine.
        struct Warned {
            bool told = false;
        };
        // exchange returns the old flag while setting it, so only the first failed lookup warns.
        if (!std::exchange(engine->Owned<Warned>().told, true))
            Log::Warning("No audio system is running; sounds are not played");
    }
    return audio;
}

std::shared_ptr<MixerGroup> AudioSystem::CreateGroup(const std::string& name, std::shared_ptr<MixerGroup> parent) {
    if (auto existing = std::find_if(groups_.begin(), groups_.end(), [&](auto& g) { return g->name() == name; });
        existing != groups_.end()) {
        Log::Warning("Mixer group '" + name + "' already exists; using it");
        return *existing;
    }
    auto group = MixerGroup::Create(name, parent ? std::move(parent) : master_);
    groups_.push_back(group);
    return group;
}

std::shared_ptr<MixerGroup> AudioSystem::FindGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    Log::Warning("Mixer group '" + name + "' not found");
    return nullptr;
}

float AudioSystem::GroupVolume(const MixerGroup* group) const {
    float v = group ? group->effectiveVolume() : 1.0f;
    // A group made on its own (not under the master) still answers to the master.
    if (!group || !group->IsUnder(master_.get())) v *= master_->effectiveVolume();
    return v;
}

float AudioSystem::VolumeOf(const Voice& v) const {
    // `owned` tells a loose sound from one whose player has died, as both have a null owner: the
    // first uses its own group, the second falls silent below.
    if (!v.owned) return Clamp01(v.scale) * GroupVolume(v.group.get());
    AudioPlayer* p = v.owner.get();
    if (!p || p->mute) return 0.0f;
    // The scale may exceed 1 to lift a quiet player, and the product is clamped: volume 0.5 with
    // scale 3 gives 1, volume 0.2 with scale 3 gives 0.6. The group's volume is applied after
    // that.
    return Clamp01(Clamp01(p->volume) * std::max(0.0f, std::isfinite(v.scale) ? v.scale : 0.0f)) *
           GroupVolume(p->group.get());
}

VoiceId AudioSystem::Start(Voice voice) {
    voice.id = nextVoice_++;
    voice.sentVolume = VolumeOf(voice);
    // The volume is passed with the start, so the sound does not begin at a wrong level. A refused
    // voice is neither logged nor listed; its 0 cannot be mistaken for a voice because ids count
    // from 1.
    if (!backend_->Play(voice.id, voice.clip, voice.sentVolume, voice.loop)) return 0;
    // A sound started while the application is paused is held at once. Its userPaused stays false,
    // so returning to the application lets it run.
    if (appPaused_) backend_->SetPaused(voice.id, true);
    const MixerGroup* group = voice.owned ? voice.owner->group.get() : voice.group.get();
    // Recorded before the voice is moved into the list, since the move empties the clip pointer
    // read here.
    played_.push_back(PlayRecord{voice.clip->name(), group ? group->name() : std::string(), voice.sentVolume,
                                 voice.loop, voice.oneShot, Time::unscaledTimeAsDouble()});
    if (played_.size() > kPlayedLogLimit) played_.pop_front();
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

VoiceId AudioSystem::StartVoice(AudioPlayer& owner, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                                bool oneShot) {
    if (!clip) return 0;
    return Start(Voice{0, std::move(clip), Ref<AudioPlayer>(&owner), true, nullptr, scale, loop, oneShot});
}

VoiceId AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, std::shared_ptr<MixerGroup> group,
                                 float volume) {
    if (!clip) {
        Log::Warning("Audio: a one-shot was asked for with no clip");
        return 0;
    }
    return Start(Voice{0, std::move(clip), {}, false, std::move(group), volume, false, true});
}

void AudioSystem::StopVoice(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    backend_->Stop(it->id);
    voices_.erase(it);
}

void AudioSystem::StopVoicesOf(const AudioPlayer& owner) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (!v.owned || v.owner.get() != &owner) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void AudioSystem::SetVoicesPaused(const AudioPlayer& owner, bool paused) {
    for (auto& v : voices_) {
        if (!v.owned || v.owner.get() != &owner || v.userPaused == paused) continue;
        v.userPaused = paused;
        // While the application is paused only the flag changes; the device already holds the
        // voice, and OnApplicationPause reads the flag on return.
        if (!appPaused_) backend_->SetPaused(v.id, paused);
    }
}

bool AudioSystem::IsVoicePlaying(VoiceId voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return !v.userPaused && backend_->IsPlaying(v.id);
    return false;
}

bool AudioSystem::AnyVoicePlaying(const AudioPlayer& owner) const {
    for (auto& v : voices_)
        if (v.owned && v.owner.get() == &owner && !v.userPaused && backend_->IsPlaying(v.id)) return true;
    return false;
}

std::vector<VoiceInfo> AudioSystem::voices() const {
    std::vector<VoiceInfo> out;
    for (auto& v : voices_) out.push_back(VoiceInfo{v.id, v.clip->name(), v.sentVolume, v.loop, v.userPaused});
    return out;
}

void AudioSystem::Refresh() {
    backend_->Advance(Time::unscaledDeltaTime());
    // Ended voices go before volumes are compared, so none of them is sent a new volume.
    std::erase_if(voices_, [&](const Voice& v) {
        // A player that died without OnDisable (it cannot, but a voice must never outlive it).
        bool gone = (v.owned && !v.owner) || !backend_->IsPlaying(v.id);
        if (gone) backend_->Stop(v.id);
        return gone;
    });
    for (auto& v : voices_) {
        float target = VolumeOf(v);
        // The comparison is with the last volume sent, not last frame's target, so a slow fade is
        // not lost: steps of 0.00004 add up and are sent on the third frame, at 0.00012.
        if (std::fabs(target - v.sentVolume) > 1e-4f) {
            v.sentVolume = target;
            backend_->SetVolume(v.id, target);
        }
    }
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PostLateUpdate) Refresh();
}

void AudioSystem::OnApplicationPause(bool paused) {
    // A phone call or the home button silences the game; sounds the game paused itself stay paused.
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    // Pausing holds every voice; returning releases only those with userPaused false.
    for (auto& v : voices_) backend_->SetPaused(v.id, paused || v.userPaused);
}

void AudioSystem::OnShutdown() {
    for (auto& v : voices_) backend_->Stop(v.id);
    // Emptying the list means the destructor does not stop the same voices a second time.
    voices_.clear();
}

}  // namespace brindle
