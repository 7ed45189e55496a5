/*
 * Turns a player's fields into voices of the audio system. Only the main voice's id is kept here,
 * so that playing again can replace it; one-shots are found through their owner. Starting and
 * resuming require an enabled player on an active node, while stopping and pausing do not.
 */
#include "platform/audio/audio_player.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace brindle {

bool AudioPlayer::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("AudioPlayer on '") + name() + "' cannot " + what + ": it is disabled or inactive");
        return false;
    }
    return true;
}

void AudioPlayer::Play() {
    if (!CanPlay("play")) return;
    if (!clip) {
        Log::Warning("AudioPlayer on '" + name() + "' has no clip to play");
        return;
    }
    AudioSystem* audio = AudioSystem::Find();
    if (!audio) return;
    // An id whose voice has already ended is ignored by StopVoice, so no check is needed first.
    if (main_) audio->StopVoice(main_);
    main_ = audio->StartVoice(*this, clip, 1.0f, loop, false);
}

void AudioPlayer::Stop() {
    main_ = 0;
    // Avoids Find(), which would warn when no audio system runs: disabling a silent player should
    // not log anything.
    if (auto* audio = Engine::TryCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr)
        audio->StopVoicesOf(*this);
}

void AudioPlayer::Pause() {
    if (auto* audio = AudioSystem::Find()) audio->SetVoicesPaused(*this, true);
}

void AudioPlayer::UnPause() {
    if (!CanPlay("resume")) return;
    if (auto* audio = AudioSystem::Find()) audio->SetVoicesPaused(*this, false);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("play")) return;
    if (!oneShot) {
        Log::Warning("AudioPlayer on '" + name() + "' was given no clip for a one-shot");
        return;
    }
    if (auto* audio = AudioSystem::Find()) audio->StartVoice(*this, std::move(oneShot), volumeScale, false, true);
}

bool AudioPlayer::isPlaying() const {
    auto* audio = Engine::TryCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
    return audio && audio->AnyVoicePlaying(*this);
}

void AudioPlayer::OnEnable() {
    // The clip is tested first because Play() would log a warning for a player that simply has
    // none yet.
    if (playOnAwake && clip) Play();
}

void AudioPlayer::OnDisable() { Stop(); }

}  // namespace brindle
