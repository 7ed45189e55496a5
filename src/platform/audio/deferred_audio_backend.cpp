/*
 * Sends each voice call to the opened device or, until there is one, to a silent back end while
 * waiting_ records what a restart would need. Only the opener runs on the worker; its result is
 * collected in Advance or WaitForDevice on the caller's thread, so the voice state needs no lock
 * as long as the calls share one thread. Collecting it empties opening_, so the hand-over happens
 * at most once.
 */
#include "platform/audio/deferred_audio_backend.h"

#include <chrono>

namespace brindle {

DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, [open = std::move(open)]() -> std::unique_ptr<AudioBackend> {
          return open ? open() : nullptr;
      })) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // Once get() has taken the result the future is invalid, and waiting on an invalid future is
    // undefined.
    if (opening_.valid()) opening_.wait();
}

const char* DeferredAudioBackend::name() const {
    return device_ ? device_->name() : "opening";
}

bool DeferredAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
    if (device_) return device_->Play(voice, clip, volume, loop);
    // The silent back end refuses a null clip, so waiting_ never holds one.
    if (!silent_.Play(voice, clip, volume, loop)) return false;
    waiting_[voice] = Voice{clip, volume, loop, false};
    return true;
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    if (device_) return device_->Stop(voice);
    silent_.Stop(voice);
    waiting_.erase(voice);
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (device_) return device_->SetVolume(voice, volume);
    silent_.SetVolume(voice, volume);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
}

void DeferredAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (device_) return device_->SetPaused(voice, paused);
    silent_.SetPaused(voice, paused);
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = paused;
}

bool DeferredAudioBackend::IsPlaying(VoiceId voice) const {
    return device_ ? device_->IsPlaying(voice) : silent_.IsPlaying(voice);
}

void DeferredAudioBackend::Advance(float seconds) {
    // The zero timeout only polls, so a frame is not held up by a slow opening.
    if (!device_ && opening_.valid() &&
        opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeDevice(opening_.get());
    if (device_)
        device_->Advance(seconds);
    else
        silent_.Advance(seconds);
}

void DeferredAudioBackend::WaitForDevice() {
    if (opening_.valid()) TakeDevice(opening_.get());
}

void DeferredAudioBackend::TakeDevice(std::unique_ptr<AudioBackend> device) {
    if (!device) return;  // stays on the silent back end
    // A sound that has already ended stays unheard; the others start on the device, a little
    // late rather than never.
    for (auto& [id, v] : waiting_) {
        // A paused voice still counts as playing, so it is handed over too and paused again below.
        // Play takes no position, so the time already elapsed is not passed on.
        if (!silent_.IsPlaying(id) || !device->Play(id, v.clip, v.volume, v.loop)) continue;
        if (v.paused) device->SetPaused(id, true);
    }
    waiting_.clear();
    silent_ = NullAudioBackend();
    device_ = std::move(device);
}

}  // namespace brindle
