// Sound effects and jingles made in code at start, so the game ships no audio files: tones with
// ADSR envelopes, sweeps, chords, filtered noise bursts, a tiny note sequencer, mixing, normalising.
// Everything is mono at AudioClip::kSampleRate and deterministic (noise takes its own seed).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brindle {

class AudioClip;

enum class Waveform { Sine, Square, Triangle, Saw };
enum class NoiseColor { White, Pink };

// Attack, decay and release in seconds, sustain as a level 0..1. The release ends with the
// sound: a tone of N seconds lasts N seconds in all. Stages longer than the sound are scaled down.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

// One-pole filters; 0 turns a side off. Both together make a band-pass.
struct NoiseFilter {
    float highPassHz = 0;
    float lowPassHz = 0;
};

struct SynthNote {
    float start = 0;   // seconds from the start of the sequence
    float length = 0;  // seconds
    float frequency = 440;
    Waveform wave = Waveform::Sine;
    float volume = 1;
};

class Synth {
public:
    using Samples = std::vector<float>;
    // Longer requests are cut to this (and logged): these are effects, not music tracks.
    static constexpr float kMaxSeconds = 30.0f;

    static int SampleCount(float seconds);
    // Equal temperament, MIDI numbering: 69 is A4 = 440 Hz, 60 is middle C.
    static float NoteHz(int midiNote);

    static Samples Silence(float seconds);
    static Samples Tone(Waveform wave, float hz, float seconds, float volume = 1, Envelope env = {});
    // Glides from `fromHz` to `toHz` (exponentially, as pitch is heard).
    static Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds, float volume = 1, Envelope env = {});
    // Notes sounding together; each gets an equal share of `volume`, so the chord never clips.
    static Samples Chord(Waveform wave, std::span<const float> hz, float seconds, float volume = 1, Envelope env = {});
    static Samples Chord(Waveform wave, std::initializer_list<float> hz, float seconds, float volume = 1,
                         Envelope env = {}) {
        return Chord(wave, std::span<const float>(hz.begin(), hz.size()), seconds, volume, env);
    }
    static Samples Noise(NoiseColor color, float seconds, float volume = 1, Envelope env = {}, NoiseFilter filter = {},
                         uint32_t seed = 1);
    // Notes placed on a timeline; the result lasts until the last note ends.
    static Samples Sequence(std::span<const SynthNote> notes, Envelope env = {});
    static Samples Sequence(std::initializer_list<SynthNote> notes, Envelope env = {}) {
        return Sequence(std::span<const SynthNote>(notes.begin(), notes.size()), env);
    }

    // Adds `src` into `dst` starting at `atSeconds`, growing `dst` as needed.
    static void MixInto(Samples& dst, std::span<const float> src, float atSeconds = 0, float gain = 1);
    static Samples Mix(std::initializer_list<std::span<const float>> parts);
    // Scales so the loudest sample is `peak`; silence stays silent.
    static void Normalize(Samples& samples, float peak = 0.9f);
    static void ApplyEnvelope(Samples& samples, Envelope env);

    static std::shared_ptr<const AudioClip> MakeClip(std::string name, Samples samples);
};

}  // namespace brindle
