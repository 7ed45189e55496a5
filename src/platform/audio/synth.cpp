/*
 * Builds sounds as plain float vectors in stages: an oscillator or noise source fills the samples,
 * an envelope shapes them, and MixInto adds them into longer or layered results. MakeClip turns
 * the finished vector into a clip. Durations become sample counts through SampleCount, which keeps
 * lengths consistent and capped. Non-finite parameters are mostly replaced before use, since a
 * single NaN would spread through sums and filters.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace brindle {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// One period of `wave` at phase 0..1.
float Oscillator(Waveform wave, float phase) {
    // Phase 0 is where a sound starts: sine begins at 0, square and triangle at 1, saw at -1. The
    // triangle falls to -1 at phase 0.5 and climbs back.
    switch (wave) {
        case Waveform::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
    }
    return 0;
}

// Renders an oscillator whose frequency at sample i is freqAt(i); the phase is carried across
// so a changing frequency never clicks.
template <class F>
Synth::Samples Oscillate(Waveform wave, int n, float volume, F freqAt) {
    Synth::Samples out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(i)] = volume * Oscillator(wave, static_cast<float>(phase));
        // Advances by the fraction of a cycle one sample covers: at a quarter of the sample rate
        // the phase runs 0, 0.25, 0.5, 0.75, and a sine gives about 0, 1, 0, -1. A negative
        // frequency holds the phase still.
        phase += std::max(0.0, static_cast<double>(freqAt(i))) / kRate;
        phase -= std::floor(phase);
    }
    return out;
}

class XorShift {
public:
    // Xorshift never leaves state zero, so a zero seed is replaced by a fixed non-zero one.
    explicit XorShift(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Dividing 32 bits by 2^31 gives 0..2, then shifted to -1..1.
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t s_;
};

// The share of the remaining distance a one-pole filter covers per sample, from 0 at cutoff 0
// towards 1. A cutoff at a tenth of the sample rate gives 1 - exp(-0.628), about 0.47.
float OnePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kRate);
}

}  // namespace

int Synth::SampleCount(float seconds) {
    // Infinity becomes 0 here, so it yields no samples rather than the maximum length.
    seconds = Finite(seconds);
    if (seconds <= 0) return 0;
    if (seconds > kMaxSeconds) {
        Log::Warning(Format("Synth: {0:0.0} s requested, cut to {1:0} s", seconds, kMaxSeconds));
        seconds = kMaxSeconds;
    }
    return static_cast<int>(std::lround(seconds * kRate));
}

// Twelve semitones double the frequency: note 81 gives 880 Hz, note 60 about 261.6 Hz.
float Synth::NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69.0f) / 12.0f); }

Synth::Samples Synth::Silence(float seconds) { return Samples(static_cast<size_t>(SampleCount(seconds)), 0.0f); }

Synth::Samples Synth::Tone(Waveform wave, float hz, float seconds, float volume, Envelope env) {
    hz = Finite(hz);
    Samples out = Oscillate(wave, SampleCount(seconds), Finite(volume), [hz](int) { return hz; });
    ApplyEnvelope(out, env);
    return out;
}

Synth::Samples Synth::Sweep(Waveform wave, float fromHz, float toHz, float seconds, float volume, Envelope env) {
    fromHz = Finite(fromHz);
    toHz = Finite(toHz);
    const int n = SampleCount(seconds);
    // A ratio needs both ends above zero; otherwise the glide is linear. From 200 to 800 Hz the
    // ratio is 4, so halfway is 400 Hz, where a linear glide would be at 500.
    const bool exponential = fromHz > 0 && toHz > 0;
    const float ratio = exponential ? toHz / fromHz : 0;
    Samples out = Oscillate(wave, n, Finite(volume), [&](int i) {
        // Dividing by n - 1 makes the last sample land on toHz; a single sample would divide by
        // zero, so it stays at fromHz.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        return exponential ? fromHz * std::pow(ratio, t) : fromHz + (toHz - fromHz) * t;
    });
    ApplyEnvelope(out, env);
    return out;
}

Synth::Samples Synth::Chord(Waveform wave, std::span<const float> hz, float seconds, float volume, Envelope env) {
    Samples out = Silence(seconds);
    if (hz.empty()) return out;
    const float share = Finite(volume) / static_cast<float>(hz.size());
    // Each note gets a flat envelope, because env is applied once to the sum; using it here as
    // well would shape the sound twice.
    for (float f : hz) MixInto(out, Tone(wave, f, seconds, share, Envelope{0, 0, 1, 0}));
    ApplyEnvelope(out, env);
    return out;
}

Synth::Samples Synth::Noise(NoiseColor color, float seconds, float volume, Envelope env, NoiseFilter filter,
                            uint32_t seed) {
    Samples out(static_cast<size_t>(SampleCount(seconds)));
    XorShift rng(seed);
    // Pink noise by Paul Kellet's three-pole approximation: cheap and close enough for effects.
    float b0 = 0, b1 = 0, b2 = 0;
    for (float& s : out) {
        float w = rng.Next();
        if (color == NoiseColor::Pink) {
            b0 = 0.99765f * b0 + w * 0.0990460f;
            b1 = 0.96300f * b1 + w * 0.2965164f;
            b2 = 0.57000f * b2 + w * 1.0526913f;
            s = b0 + b1 + b2 + w * 0.1848f;
        } else {
            s = w;
        }
    }
    if (Finite(filter.lowPassHz) > 0) {
        float a = OnePoleCoefficient(filter.lowPassHz), y = 0;
        // y trails the input by the fraction a, and each sample is replaced by it.
        for (float& s : out) s = y += a * (s - y);
    }
    // Runs on the low-passed signal: it tracks the slow part and subtracts it, leaving the faster
    // changes.
    if (Finite(filter.highPassHz) > 0) {
        float a = OnePoleCoefficient(filter.highPassHz), low = 0;
        for (float& s : out) {
            low += a * (s - low);
            s -= low;
        }
    }
    // Filters change the level a lot; bring it back so `volume` means the same for every colour.
    Normalize(out, 1.0f);
    for (float& s : out) s *= Finite(volume);
    // Comes after normalising, so the envelope cannot alter the peak that was measured.
    ApplyEnvelope(out, env);
    return out;
}

Synth::Samples Synth::Sequence(std::span<const SynthNote> notes, Envelope env) {
    Samples out;
    for (const SynthNote& note : notes) {
        // The negated tests also skip notes whose length or start is NaN.
        if (!(note.length > 0) || !(note.start >= 0)) continue;
        // The envelope shapes each note by itself. A 0.25 s note starting at 0.5 s stretches the
        // result to 0.75 s, with silence in any gap.
        MixInto(out, Tone(note.wave, note.frequency, note.length, note.volume, env), note.start);
    }
    return out;
}

void Synth::MixInto(Samples& dst, std::span<const float> src, float atSeconds, float gain) {
    // The offset goes through SampleCount, so a start time is capped at kMaxSeconds as well.
    const size_t offset = static_cast<size_t>(SampleCount(std::max(0.0f, Finite(atSeconds))));
    // Growing may move the storage, so src must not be a view into dst. Sums are not clamped here.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    gain = Finite(gain);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

Synth::Samples Synth::Mix(std::initializer_list<std::span<const float>> parts) {
    Samples out;
    for (auto part : parts) MixInto(out, part);
    return out;
}

void Synth::Normalize(Samples& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Near silence is left alone, as dividing by such a peak would blow up rounding noise.
    if (loudest <= 1e-9f) return;
    // Works in both directions: a loudest sample of 0.5 with a peak of 0.9 scales by 1.8.
    const float k = std::clamp(Finite(peak), 0.0f, 1.0f) / loudest;
    for (float& s : samples) s *= k;
}

void Synth::ApplyEnvelope(Samples& samples, Envelope env) {
    const float len = static_cast<float>(samples.size()) / kRate;
    if (len <= 0) return;
    float a = std::max(0.0f, Finite(env.attack)), d = std::max(0.0f, Finite(env.decay));
    float r = std::max(0.0f, Finite(env.release));
    const float sustain = std::clamp(Finite(env.sustain, 1.0f), 0.0f, 1.0f);
    if (a + d + r > len) {
        // Shrinks the stages in proportion: 0.1 s of attack and 0.1 s of release in a 0.1 s sound
        // become 0.05 s each.
        const float k = len / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float level;
        // With a zero attack or decay its branch is never taken, so neither division meets a zero.
        if (t < a) level = t / a;
        else if (t < a + d) level = 1.0f - (1.0f - sustain) * (t - a) / d;
        else level = sustain;
        // Samples are at t = i/rate, so the last one sits one step before the end; count the
        // release to the next step so that the final sample is exactly silent.
        const float left = len - t - 1.0f / kRate;
        // The release multiplies the current level, so it also fades a sound still in its attack
        // or decay. The max catches a slightly negative remainder from rounding.
        if (r > 0 && left < r) level *= std::max(0.0f, left / r);
        samples[i] *= level;
    }
}

std::shared_ptr<const AudioClip> Synth::MakeClip(std::string name, Samples samples) {
    return AudioClip::Create(std::move(name), std::move(samples));
}

}  // namespace brindle
