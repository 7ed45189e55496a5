/*
 * Checks the sound generator by measuring its output rather than comparing it with stored
 * waveforms. Small helpers reduce a run of samples to its peak, its RMS level, its zero crossings
 * or its share of fast change, and the tests hold these against values worked out from the
 * requested length, pitch and envelope. Mixing and normalizing are checked on tiny hand-made
 * buffers, where exact sample values can be predicted.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

using namespace brindle;
using Samples = Synth::Samples;

namespace {

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}
// The end is clamped to the buffer, so the default means up to the last sample, and an empty range
// gives 0 instead of dividing by zero. The sum is kept in double so that long buffers don't lose
// small squares.
float Rms(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}
// Sign changes in [from, to): twice the frequency times the duration for a clean tone.
int Crossings(const Samples& s, size_t from, size_t to) {
    int n = 0;
    // Zero counts as positive, so a wave passing through an exact 0 on its way down is counted
    // once, not twice.
    for (size_t i = from + 1; i < std::min(to, s.size()); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}
// How much of the signal is fast change: the RMS of the first difference over the RMS.
float Roughness(const Samples& s) {
    // The size check matters because size_t is unsigned: 0 - 1 would ask for an enormous buffer.
    // Dividing by the RMS cancels loudness, so sounds of different levels can be compared.
    Samples d(s.size() > 1 ? s.size() - 1 : 0);
    for (size_t i = 1; i < s.size(); ++i) d[i - 1] = s[i] - s[i - 1];
    return Rms(d) / Rms(s);
}

struct Generated {
    const char* name;
    Samples samples;
    // Seconds times 44100, so 0.25 s is 11025 samples. The sequence runs to the end of its last
    // note, 0.25 + 0.5 = 0.75 s, which is 33075.
    size_t expectedCount;
};

std::vector<Generated> AllGenerators() {
    return {
        {"sine", Synth::Tone(Waveform::Sine, 440, 0.25f), 11025},
        {"square", Synth::Tone(Waveform::Square, 220, 0.1f, 0.5f), 4410},
        {"triangle", Synth::Tone(Waveform::Triangle, 330, 0.2f), 8820},
        {"saw", Synth::Tone(Waveform::Saw, 110, 0.3f, 1, Envelope{0.01f, 0.05f, 0.6f, 0.1f}), 13230},
        {"sweep", Synth::Sweep(Waveform::Sine, 200, 1200, 0.1f), 4410},
        {"chord", Synth::Chord(Waveform::Triangle, {261.6f, 329.6f, 392.0f}, 0.5f), 22050},
        {"white", Synth::Noise(NoiseColor::White, 0.2f), 8820},
        {"pink lowpass", Synth::Noise(NoiseColor::Pink, 0.15f, 0.7f, {}, NoiseFilter{0, 2000}), 6615},
        {"sequence",
         Synth::Sequence({SynthNote{0, 0.25f, 523.3f}, SynthNote{0.25f, 0.5f, 659.3f, Waveform::Square, 0.5f}}),
         33075},
    };
}

TEST(SynthTest, EveryGeneratorHasTheRequestedLengthAndAudibleBoundedContent) {
    for (const Generated& g : AllGenerators()) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.samples.size(), g.expectedCount);
        EXPECT_GT(Peak(g.samples), 0.2f) << "not silent";
        EXPECT_GT(Rms(g.samples), 0.05f);
        EXPECT_LE(Peak(g.samples), 1.0f) << "never beyond full scale";
        // The first sample must be exactly 0, while the last may miss it by a rounding error.
        EXPECT_EQ(g.samples.front(), 0.0f) << "the attack starts from silence (no click)";
        EXPECT_NEAR(g.samples.back(), 0.0f, 1e-6f) << "the release ends in silence (no click)";
    }
    auto clip = Synth::MakeClip("jingle", AllGenerators()[0].samples);
    EXPECT_EQ(clip->name(), "jingle");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
}

// Zero, negative and NaN lengths give an empty buffer, and an overlong one is cut to kMaxSeconds.
// A NaN pitch or infinite volume must still yield finite samples.
TEST(SynthTest, DurationsOutsideTheRangeAreSafe) {
    EXPECT_TRUE(Synth::Tone(Waveform::Sine, 440, 0).empty());
    EXPECT_TRUE(Synth::Tone(Waveform::Sine, 440, -1).empty());
    EXPECT_TRUE(Synth::Tone(Waveform::Sine, 440, NAN).empty());
    EXPECT_EQ(Synth::Silence(100).size(), size_t(Synth::kMaxSeconds * 44100)) << "capped, not gigabytes";
    Samples odd = Synth::Tone(Waveform::Sine, NAN, 0.01f, INFINITY);
    for (float v : odd) ASSERT_TRUE(std::isfinite(v));
    // One note starts before zero and the other has no length; both are skipped, which leaves
    // nothing to size a buffer by.
    EXPECT_TRUE(Synth::Sequence({SynthNote{-1, 0.1f, 440}, SynthNote{0, 0, 440}}).empty());
}

TEST(SynthTest, PitchIsWhatWasAskedFor) {
    // The flat envelope, with no attack, decay or release, keeps the level constant. A tone
    // crosses zero twice per cycle, so 441 Hz for 1 s gives 882, with 2 to spare for the ends.
    Samples a = Synth::Tone(Waveform::Sine, 441, 1.0f, 1, Envelope{0, 0, 1, 0});
    EXPECT_NEAR(Crossings(a, 0, a.size()), 882, 2);
    Samples sq = Synth::Tone(Waveform::Square, 100, 1.0f, 1, Envelope{0, 0, 1, 0});
    EXPECT_NEAR(Crossings(sq, 0, sq.size()), 200, 2);
    EXPECT_NEAR(Synth::NoteHz(69), 440.0f, 1e-3f);
    // Twelve notes up doubles the frequency, and 60 lies nine below 69: 440 / 2^(9/12) is about
    // 261.63.
    EXPECT_NEAR(Synth::NoteHz(81), 880.0f, 1e-2f);
    EXPECT_NEAR(Synth::NoteHz(60), 261.63f, 1e-2f);

    Samples up = Synth::Sweep(Waveform::Sine, 200, 1600, 1.0f, 1, Envelope{0, 0, 1, 0});
    // Each window is 4410 samples, or 0.1 s. The pitch moves within it, so the expected counts use
    // a frequency slightly inside the range: 2 * 0.1 * 220 = 44 at the start and 2 * 0.1 * 1500 =
    // 300 at the end.
    int first = Crossings(up, 0, 4410), last = Crossings(up, up.size() - 4410, up.size());
    EXPECT_NEAR(first, 2 * 0.1 * 220, 10) << "starts near 200 Hz";
    EXPECT_NEAR(last, 2 * 0.1 * 1500, 40) << "ends near 1600 Hz";
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    Envelope env{0.1f, 0.1f, 0.5f, 0.1f};
    // A square wave suits this because its magnitude equals the envelope, so peak and RMS both
    // read the level directly. The attack spans 4410 samples: after 441 it has reached 0.1, and
    // the window from 4300 to 4500 straddles its top. In the last tenth of the release the sustain
    // of 0.5 is down to 0.05 or less.
    Samples s = Synth::Tone(Waveform::Square, 1000, 1.0f, 1, env);
    EXPECT_NEAR(Peak(Samples(s.begin(), s.begin() + 441)), 0.1f, 0.02f) << "10 ms into a 100 ms attack";
    EXPECT_NEAR(Peak(Samples(s.begin() + 4300, s.begin() + 4500)), 1.0f, 0.03f) << "top of the attack";
    EXPECT_NEAR(Rms(s, 22050, 26460), 0.5f, 0.01f) << "sustain level";
    EXPECT_LT(Peak(Samples(s.end() - 441, s.end())), 0.06f) << "last 10 ms of the release";

    // Stages longer than the note are squeezed into it rather than cut off.
    Samples shortNote = Synth::Tone(Waveform::Sine, 440, 0.05f, 1, Envelope{0.5f, 0, 1, 0.5f});
    EXPECT_EQ(shortNote.size(), 2205u);
    EXPECT_GT(Peak(shortNote), 0.9f);
}

TEST(SynthTest, NoiseIsSeededAndFiltered) {
    Samples a = Synth::Noise(NoiseColor::White, 0.1f, 1, {}, {}, 7);
    EXPECT_EQ(a, Synth::Noise(NoiseColor::White, 0.1f, 1, {}, {}, 7)) << "the same seed, the same sound";
    EXPECT_NE(a, Synth::Noise(NoiseColor::White, 0.1f, 1, {}, {}, 8));

    // A flat envelope keeps fades out of the roughness figures. In NoiseFilter the first number is
    // the high-pass cutoff and the second the low-pass one, with 0 leaving that side off.
    const Envelope flat{0, 0, 1, 0};
    float white = Roughness(Synth::Noise(NoiseColor::White, 0.5f, 1, flat));
    float pink = Roughness(Synth::Noise(NoiseColor::Pink, 0.5f, 1, flat));
    float low = Roughness(Synth::Noise(NoiseColor::White, 0.5f, 1, flat, NoiseFilter{0, 500}));
    float high = Roughness(Synth::Noise(NoiseColor::Pink, 0.5f, 1, flat, NoiseFilter{4000, 0}));
    EXPECT_LT(pink, white * 0.7f) << "pink noise has less treble than white";
    EXPECT_LT(low, white * 0.3f) << "a low-pass takes the treble out";
    EXPECT_GT(high, pink * 1.5f) << "a high-pass takes the bass out";
}

TEST(SynthTest, SequenceMixAndNormalize) {
    Samples seq = Synth::Sequence({SynthNote{0.5f, 0.25f, 440}});
    EXPECT_EQ(seq.size(), 33075u);
    EXPECT_EQ(Peak(Samples(seq.begin(), seq.begin() + 22050)), 0.0f) << "silent until the note starts";
    EXPECT_GT(Peak(Samples(seq.begin() + 22050, seq.end())), 0.5f);

    Samples dst(10, 0.25f);
    Samples src(4, 0.5f);
    // The offset is 8 samples and the gain 2, so src adds 1.0 to samples 8 to 11. Samples 8 and 9
    // overlap the old 0.25 and become 1.25, showing that mixing doesn't clip; 10 and 11 are new
    // and hold 1.0.
    Synth::MixInto(dst, src, 8.0f / 44100.0f, 2.0f);
    ASSERT_EQ(dst.size(), 12u) << "grown to hold the tail";
    EXPECT_FLOAT_EQ(dst[7], 0.25f);
    EXPECT_FLOAT_EQ(dst[8], 1.25f);
    EXPECT_FLOAT_EQ(dst[11], 1.0f);
    EXPECT_EQ(Synth::Mix({src, dst}).size(), 12u);

    Samples loud = {0.1f, -2.0f, 1.0f};
    // The peak is the largest magnitude, here 2.0 from a negative sample, so everything is scaled
    // by 0.5 / 2 = 0.25 and keeps its sign.
    Synth::Normalize(loud, 0.5f);
    EXPECT_FLOAT_EQ(loud[1], -0.5f);
    EXPECT_FLOAT_EQ(loud[0], 0.025f);
    Samples quiet(5, 0.0f);
    // Silence has a peak of 0 and must come back unchanged, not as NaN from a division by zero.
    Synth::Normalize(quiet);
    EXPECT_EQ(quiet, Samples(5, 0.0f));

    // The clip replaces non-finite samples with 0 on construction and keeps their places, so its
    // length doesn't change.
    AudioClip clip("bad", {0.5f, NAN, INFINITY, -0.5f});
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 0, 0, -0.5f}));
    EXPECT_NE(clip.id(), AudioClip("other", {}).id());
}

}  // namespace
