/*
 * Builds clips from samples handed over or computed on demand. Both kinds pass through the same
 * clean-up once, guarded by the once-flag, and the samples stay unchanged afterwards.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <cmath>

namespace brindle {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Later(std::string name, std::function<std::vector<float>()> make,
                                                  int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), MadeLater{}, std::move(make), sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      id_(g_nextClipId++) {
    // There is no function to call here, so this only cleans the samples; it also uses up the
    // flag, so samples() finds nothing left to do.
    std::call_once(made_, [this] { Make(); });
}

AudioClip::AudioClip(std::string name, MadeLater, std::function<std::vector<float>()> make, int sampleRate)
    : name_(std::move(name)),
      make_(std::move(make)),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      id_(g_nextClipId++) {}

void AudioClip::Make() const {
    if (make_) {
        // If the function throws, it stays set and the once-flag stays open, so the next caller
        // tries again.
        samples_ = make_();
        make_ = nullptr;
    }
    for (float& s : samples_)
        if (!std::isfinite(s)) s = 0.0f;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace brindle
