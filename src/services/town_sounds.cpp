/*
 * Builds the town's sounds from recipes: functions that layer tones, sweeps, chords and noise into
 * a sample buffer and set its final level with Finish. Recipes() maps each player name to its
 * function, and Clips() wraps these in clips that put off the synthesis until their samples are
 * wanted. The first call of Clips(), directly or through Get(), also starts a worker thread that
 * renders the clips in the background. The clip map and the worker are static, and their order of
 * construction matters at exit.
 */
#include "services/town_sounds.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"

using brindle::Envelope;
using brindle::NoiseColor;
using brindle::NoiseFilter;
using brindle::Synth;
using brindle::SynthNote;
using brindle::Waveform;
using Samples = Synth::Samples;

namespace {

// Takes MIDI note numbers, where 60 is middle C and 12 steps make an octave.
float N(int midi) {
    return Synth::NoteHz(midi);
}

// Envelopes shared by the recipes; a sound that needs another shape spells out its own.
constexpr Envelope kPluck{0.004f, 0.05f, 0.5f, 0.05f};
constexpr Envelope kTick{0.001f, 0.0f, 1.0f, 0.02f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.7f, 0.15f};

// Notes one after another, each `step` seconds apart and `length` long.
Samples Arpeggio(Waveform wave, std::initializer_list<int> notes, float step, float length, float volume,
                 Envelope env = kPluck) {
    // The start times run 0, step, 2 * step and so on, whatever the length. A length above the
    // step makes notes overlap: with step 0.07 and length 0.22 the second note starts while the
    // first still sounds.
    std::vector<SynthNote> seq;
    float t = 0;
    for (int n : notes) {
        seq.push_back({t, length, N(n), wave, volume});
        t += step;
    }
    return Synth::Sequence(std::span<const SynthNote>(seq.data(), seq.size()), env);
}

// Despite the name, `at` counts from the start of `first`, not from its end: 0 layers the two
// sounds, and a value below the first one's length overlaps them. `first` is taken by value, so
// the caller's buffer stays as it was.
Samples Then(Samples first, const Samples& second, float at) {
    Synth::MixInto(first, second, at);
    return first;
}

// Comes last in each recipe, because layers add up as they are mixed. The volumes inside a recipe
// set the balance between its layers; `peak` sets how loud the result is next to other sounds.
Samples Finish(Samples s, float peak = 0.8f) {
    Synth::Normalize(s, peak);
    return s;
}

// Four bars of C, A minor, F and G, twice: 16 s at 120 beats a minute, ending on the bar line
// so the loop closes without a gap.
Samples Tune() {
    constexpr float beat = 0.5f;
    const int roots[4] = {48, 45, 41, 43};  // C3 A2 F2 G2
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Eighth notes of the melody for each bar (MIDI, 0 = rest).
    const int melody[4][8] = {{72, 0, 76, 79, 76, 0, 74, 72},
                              {69, 0, 72, 76, 74, 72, 71, 69},
                              {65, 69, 72, 0, 72, 74, 72, 69},
                              {67, 71, 74, 0, 74, 72, 71, 67}};
    std::vector<SynthNote> notes;
    Samples pads;
    for (int rep = 0; rep < 2; ++rep) {
        for (int bar = 0; bar < 4; ++bar) {
            // A bar is 4 * 0.5 = 2 s, so the third bar of the second round (rep 1, bar 2) starts
            // at 6 * 2 = 12 s.
            const float barStart = static_cast<float>(rep * 4 + bar) * 4 * beat;
            for (int b = 0; b < 4; ++b)
                notes.push_back({barStart + static_cast<float>(b) * beat, beat * 0.9f, N(roots[bar]),
                                 Waveform::Sine, 0.55f});
            for (int e = 0; e < 8; ++e) {
                // The second round lifts the first and fifth eighths by an octave, so the opening
                // 72 becomes 84. The test for a nonzero note keeps a rest a rest: 0 + 12 would
                // otherwise sound as note 12.
                const int m = melody[bar][e] + (rep == 1 && e % 4 == 0 && melody[bar][e] ? 12 : 0);
                if (m)
                    notes.push_back({barStart + static_cast<float>(e) * beat / 2, beat * 0.45f, N(m),
                                     Waveform::Triangle, 0.4f});
            }
            // The chords go into a buffer of their own because Sequence applies one envelope to
            // all its notes, and these need a slower one than the bass and melody.
            float hz[3] = {N(chords[bar][0]), N(chords[bar][1]), N(chords[bar][2])};
            Synth::MixInto(pads,
                           Synth::Chord(Waveform::Sine, std::span<const float>(hz, 3), 4 * beat, 0.25f,
                                        {0.2f, 0.3f, 0.6f, 0.3f}),
                           barStart);
        }
    }
    Samples tune =
        Synth::Sequence(std::span<const SynthNote>(notes.data(), notes.size()), {0.005f, 0.08f, 0.6f, 0.06f});
    Synth::MixInto(tune, pads);
    // 32 beats are 16 s. Any tail past that point is cut and any shortfall is filled with silence,
    // so the loop length stays exact whatever the last notes do.
    tune.resize(static_cast<size_t>(Synth::SampleCount(32 * beat)), 0.0f);
    return Finish(std::move(tune), 0.6f);
}

// Holds functions, not samples, so building the map synthesises nothing. The keys must match the
// names that callers pass to TownSounds::Get.
std::map<std::string, std::function<Samples()>> Recipes() {
    return {
        {"clickAudioSource", [] { return Finish(Synth::Tone(Waveform::Square, 1200, 0.05f, 0.5f, kTick)); }},
        {"tutorialGirlAudioSource",
         [] {
             return Finish(Arpeggio(Waveform::Triangle, {79, 84, 88}, 0.09f, 0.14f, 0.7f));
         }},
        {"tutorialTextAudioSource",
         [] {
             // The noise lasts 0.03 s and the tone enters at 0.01 s, so the two blend into a
             // single tick.
             Samples s = Synth::Noise(NoiseColor::White, 0.03f, 0.6f, kTick, NoiseFilter{2000, 6000}, 7);
             return Finish(Then(s, Synth::Tone(Waveform::Triangle, 880, 0.04f, 0.5f, kTick), 0.01f), 0.5f);
         }},
        {"truckAudioSource",
         [] {
             Samples engine = Synth::Tone(Waveform::Saw, 70, 1.6f, 0.5f, {0.2f, 0.0f, 1.0f, 0.4f});
             return Finish(Then(
                 engine,
                 Synth::Noise(NoiseColor::Pink, 1.6f, 0.4f, {0.2f, 0, 1, 0.4f}, NoiseFilter{0, 300}, 11), 0));
         }},
        {"truckHonkAudioSource",
         [] {
             return Finish(
                 Synth::Chord(Waveform::Square, {370.0f, 466.0f}, 0.45f, 0.6f, {0.01f, 0.05f, 0.8f, 0.08f}));
         }},
        {"buildAudioSource",
         [] {
             Samples s;
             for (int i = 0; i < 3; ++i) {
                 // Three blows at 0, 0.18 and 0.36 s, each a noise burst with a falling sweep at
                 // the same moment. MixInto has to lengthen the buffer, which starts out empty.
                 const float t = static_cast<float>(i) * 0.18f;
                 Synth::MixInto(
                     s, Synth::Noise(NoiseColor::White, 0.08f, 0.6f, kTick, NoiseFilter{200, 2000}, 20 + i),
                     t);
                 Synth::MixInto(s, Synth::Sweep(Waveform::Sine, 160, 70, 0.1f, 0.8f, kTick), t);
             }
             return Finish(std::move(s));
         }},
        {"finishBuildAudioSource",
         [] {
             // The notes start at 0, 0.1 and 0.2 s, and the chord at 0.3 s falls on the next step,
             // adding the octave (72 + 12 = 84).
             Samples s = Arpeggio(Waveform::Triangle, {72, 76, 79}, 0.1f, 0.12f, 0.7f);
             return Finish(Then(
                 s, Synth::Chord(Waveform::Triangle, {N(72), N(76), N(79), N(84)}, 0.6f, 0.8f, kSoft), 0.3f));
         }},
        {"collectTaskAudioSource",
         [] {
             return Finish(Arpeggio(Waveform::Triangle, {84, 91}, 0.07f, 0.22f, 0.8f));
         }},
        {"unlockBiomeAudioSource",
         [] {
             Samples s = Synth::Sweep(Waveform::Saw, 200, 800, 0.9f, 0.5f, {0.05f, 0.1f, 0.8f, 0.2f});
             Samples chord = Synth::Chord(Waveform::Sine, {N(72), N(76), N(79), N(83)}, 0.9f, 0.9f, kSoft);
             // Mixed into the chord before the chord is placed, so both shift to 0.8 s together.
             // The sweep runs to 0.9 s and overlaps them by 0.1 s.
             Synth::MixInto(chord,
                            Synth::Noise(NoiseColor::White, 0.6f, 0.2f, kSoft, NoiseFilter{6000, 0}, 33));
             return Finish(Then(s, chord, 0.8f));
         }},
        {"showPopupAudioSource",
         [] { return Finish(Synth::Sweep(Waveform::Sine, 300, 700, 0.15f, 0.7f, kPluck), 0.6f); }},
        {"pieceUpAudioSource",
         [] { return Finish(Synth::Sweep(Waveform::Triangle, 500, 900, 0.08f, 0.7f, kTick), 0.6f); }},
        {"piecePlacedAudioSource",
         [] {
             Samples s = Synth::Sweep(Waveform::Sine, 180, 120, 0.12f, 0.9f, kTick);
             return Finish(
                 Then(s, Synth::Noise(NoiseColor::White, 0.02f, 0.4f, kTick, NoiseFilter{3000, 0}, 41), 0));
         }},
        {"pieceWrongUpAudioSource",
         [] {
             // The lower tone starts at 0.12 s, just as the first one's length is up, which gives
             // a falling pair.
             Samples s = Synth::Tone(Waveform::Square, 220, 0.12f, 0.5f, kTick);
             return Finish(Then(s, Synth::Tone(Waveform::Square, 175, 0.18f, 0.5f, kTick), 0.12f), 0.6f);
         }},
        {"tangramSuccesAudioSource",
         [] {
             return Finish(Arpeggio(Waveform::Square, {72, 76, 79, 84}, 0.11f, 0.16f, 0.4f));
         }},
        {"tangramSucces2AudioSource",
         [] {
             // The noise runs from 0.1 to 0.9 s, inside the 1.1 s of the chord, so it does not
             // lengthen the sound.
             Samples s = Synth::Chord(Waveform::Sine, {N(60), N(64), N(67), N(72)}, 1.1f, 0.9f, kSoft);
             return Finish(
                 Then(s, Synth::Noise(NoiseColor::White, 0.8f, 0.15f, kSoft, NoiseFilter{7000, 0}, 52), 0.1f),
                 0.7f);
         }},
        {"levelUpAudioSource",
         [] {
             // Six notes 0.07 s apart start between 0 and 0.35 s; the chord at 6 * 0.07 = 0.42 s
             // keeps the beat and holds the top three.
             Samples s = Arpeggio(Waveform::Triangle, {67, 71, 74, 79, 83, 86}, 0.07f, 0.1f, 0.7f);
             return Finish(
                 Then(s, Synth::Chord(Waveform::Triangle, {N(79), N(83), N(86)}, 0.7f, 0.8f, kSoft), 0.42f));
         }},
        {"slidePuzzleSuccesAudioSource",
         [] {
             return Finish(Arpeggio(Waveform::Triangle, {77, 81, 84, 89}, 0.12f, 0.15f, 0.7f));
         }},
        {"slidePuzzleSucces2AudioSource",
         [] {
             return Finish(Synth::Chord(Waveform::Saw, {N(65), N(69), N(72)}, 0.9f, 0.5f, kSoft), 0.5f);
         }},
        {"slidePuzzleItemPopAudioSource",
         [] { return Finish(Synth::Sweep(Waveform::Sine, 800, 1600, 0.06f, 0.8f, kTick), 0.6f); }},
        {"slidePuzzleItemPlaceAudioSource",
         [] {
             Samples s = Synth::Noise(NoiseColor::Pink, 0.07f, 0.6f, kTick, NoiseFilter{0, 800}, 63);
             return Finish(Then(s, Synth::Tone(Waveform::Sine, 300, 0.06f, 0.6f, kTick), 0), 0.6f);
         }},
        {"slidePuzzleItemMoveAudioSource",
         [] {
             return Finish(Synth::Noise(NoiseColor::White, 0.22f, 0.6f, {0.09f, 0.0f, 1.0f, 0.12f},
                                        NoiseFilter{1000, 4000}, 71),
                           0.4f);
         }},
        {"mowerRun",
         [] {
             // The second tone is an octave lower (55 against 110 Hz). All layers share one length
             // and envelope, so they swell and fade as one.
             Samples s = Synth::Tone(Waveform::Saw, 110, 1.2f, 0.4f, {0.1f, 0, 1, 0.2f});
             Synth::MixInto(s, Synth::Tone(Waveform::Square, 55, 1.2f, 0.3f, {0.1f, 0, 1, 0.2f}));
             return Finish(Then(s,
                                Synth::Noise(NoiseColor::White, 1.2f, 0.2f, {0.1f, 0, 1, 0.2f},
                                             NoiseFilter{500, 3000}, 83),
                                0),
                           0.6f);
         }},
        {"coinPickup",
         [] {
             return Finish(Arpeggio(Waveform::Square, {83, 88}, 0.06f, 0.2f, 0.5f), 0.6f);
         }},
        {"diamondPickup",
         [] {
             // Frequencies in Hz, not MIDI numbers: G6, C7 and E7.
             Samples s = Synth::Chord(Waveform::Sine, {1568.0f, 2093.0f, 2637.0f}, 0.4f, 0.8f, kPluck);
             return Finish(Then(s, Synth::Sweep(Waveform::Triangle, 2000, 4000, 0.15f, 0.3f, kTick), 0.05f),
                           0.6f);
         }},
        {"stoneHit",
         [] {
             Samples s = Synth::Noise(NoiseColor::Pink, 0.1f, 0.8f, kTick, NoiseFilter{0, 1500}, 91);
             return Finish(Then(s, Synth::Sweep(Waveform::Sine, 120, 60, 0.14f, 0.9f, kTick), 0));
         }},
        {"rankMoveAudioSource",
         [] {
             // The first sweep lasts 0.1 s and the second starts at 0.12 s and 100 Hz higher, so
             // they are heard as two steps.
             Samples s = Synth::Sweep(Waveform::Triangle, 600, 900, 0.1f, 0.6f, kTick);
             return Finish(Then(s, Synth::Sweep(Waveform::Triangle, 700, 1000, 0.1f, 0.6f, kTick), 0.12f),
                           0.6f);
         }},
        {"rankPopAudioSource",
         [] {
             // The noise enters at 0.08 s, just before the 0.09 s sweep ends, and closes the sound
             // with a click.
             Samples s = Synth::Sweep(Waveform::Sine, 400, 1200, 0.09f, 0.8f, kTick);
             return Finish(
                 Then(s, Synth::Noise(NoiseColor::White, 0.015f, 0.4f, kTick, NoiseFilter{4000, 0}, 97),
                      0.08f),
                 0.6f);
         }},
        {"newRankAudioSource",
         [] {
             Samples s = Arpeggio(Waveform::Square, {74, 78, 81}, 0.1f, 0.12f, 0.4f);
             return Finish(Then(
                 s, Synth::Chord(Waveform::Triangle, {N(74), N(78), N(81), N(86)}, 0.8f, 0.8f, kSoft), 0.3f));
         }},
        {TownSounds::kMusic, Tune},
    };
}

}  // namespace

const std::map<std::string, std::shared_ptr<const brindle::AudioClip>>& TownSounds::Clips() {
    // Must be declared before `maker`: statics are destroyed in reverse order, so the worker is
    // joined while the map it reads still exists.
    static const std::map<std::string, std::shared_ptr<const brindle::AudioClip>> clips = [] {
        std::map<std::string, std::shared_ptr<const brindle::AudioClip>> out;
        for (auto& [name, make] : Recipes()) out.emplace(name, brindle::AudioClip::Later(name, make));
        return out;
    }();
    // The sounds are made on a worker while the town starts (the music first, as it plays at
    // once); a sound asked for before its turn is made by whoever asks. At exit the worker
    // stops after the sound in hand and is joined, so no clip dies under it.
    static struct Maker {
        // Declared before `worker`, since members are initialised in order and the thread may read
        // the flag as soon as it starts.
        std::atomic<bool> stop{false};
        std::thread worker;
        explicit Maker(const std::map<std::string, std::shared_ptr<const brindle::AudioClip>>& all)
            : worker([this, &all] {
                  // The loop below meets the music again in name order; its samples exist by then,
                  // so that costs nothing.
                  if (auto it = all.find(kMusic); it != all.end()) it->second->samples();
                  for (const auto& [name, clip] : all) {
                      // Tested between clips only, and not before the music, so an exit during the
                      // tune waits until the tune is finished.
                      if (stop) return;
                      clip->samples();
                  }
              }) {}
        ~Maker() {
            // Set before the join; otherwise exit would wait for every remaining clip to be
            // rendered.
            stop = true;
            if (worker.joinable()) worker.join();
        }
    } maker(clips);
    return clips;
}

std::shared_ptr<const brindle::AudioClip> TownSounds::Get(const std::string& name) {
    // Goes through Clips(), so whichever lookup comes first also starts the worker.
    const auto& clips = Clips();
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    brindle::Log::Warning("The town has no sound '" + name + "'");
    return nullptr;
}
