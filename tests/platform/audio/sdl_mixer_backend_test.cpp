/*
 * Runs the SDL_mixer backend on SDL's dummy driver, so that no sound hardware is needed, and on a
 * driver name that doesn't exist to force the fallback. The first test works on the backend
 * directly and follows its voices and converted clips; the other two go through
 * AudioSystem::OpenDefaultBackend and check which backend comes out. The driver is picked by an
 * environment variable, which has to be set before the device is opened.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"

using namespace brindle;

namespace {

// Points SDL at a given audio driver for one test and puts the old setting back.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        // Copied into a string because the pointer from getenv may go stale once setenv runs. An
        // empty saved_ means the variable was not set, so the destructor removes it instead of
        // setting it to nothing.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (saved_) ::setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

TEST(SdlMixerBackendTest, PlaysStopsAndConvertsEachClipOnce) {
    AudioDriver dummy("dummy");
    std::string error;
    auto device = SdlMixerBackend::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_GT(device->deviceFrequency(), 0);

    auto clip = Synth::MakeClip("drone", Synth::Tone(Waveform::Saw, 110, 2.0f));
    ASSERT_TRUE(device->Play(1, clip, 0.5f, true));
    ASSERT_TRUE(device->Play(2, clip, 1.0f, false));
    // Both voices share one converted copy, as they play the same clip.
    EXPECT_EQ(device->convertedClipCount(), 1u);
    EXPECT_TRUE(device->IsPlaying(1));
    EXPECT_TRUE(device->IsPlaying(2));

    device->SetPaused(1, true);
    EXPECT_TRUE(device->IsPlaying(1)) << "paused is not ended";
    device->SetVolume(1, 0.0f);
    device->Stop(1);
    EXPECT_FALSE(device->IsPlaying(1));
    EXPECT_TRUE(device->IsPlaying(2));
    EXPECT_FALSE(device->IsPlaying(99));

    // More voices than the first channel allotment: the device grows instead of dropping sounds.
    for (VoiceId v = 10; v < 40; ++v) EXPECT_TRUE(device->Play(v, clip, 0.1f, false)) << v;
    for (VoiceId v = 10; v < 40; ++v) EXPECT_TRUE(device->IsPlaying(v)) << v;

    auto other = Synth::MakeClip("tick", Synth::Tone(Waveform::Sine, 880, 0.05f));
    clip.reset();  // only the voices hold it now
    // With voice 1 already stopped, ending voice 2 and the thirty others drops the last users of
    // the drone. The count is read after another Play, and the 1 it finds is the tick's own copy.
    device->Stop(2);
    for (VoiceId v = 10; v < 40; ++v) device->Stop(v);
    ASSERT_TRUE(device->Play(50, other, 1.0f, false));
    EXPECT_EQ(device->convertedClipCount(), 1u) << "the dropped clip's copy was freed";

    std::string second;
    // The first device is still held by this test, so the second Open must return null and give
    // its reason in the string.
    EXPECT_EQ(SdlMixerBackend::Open(&second), nullptr) << "one device per process";
    EXPECT_NE(second.find("already open"), std::string::npos);
}

TEST(SdlMixerBackendTest, UnavailableDeviceFallsBackToSilenceWithOneWarning) {
    AudioDriver missing("no-such-driver");
    Log::ClearCapture();
    auto backend = AudioSystem::OpenDefaultBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->name(), "null");
    // One matching message, and one message in total, so the fallback neither repeats itself nor
    // logs anything else.
    EXPECT_EQ(Log::Count("Audio device could not be opened"), 1);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST(SdlMixerBackendTest, DefaultBackendIsTheDeviceWhenOneOpens) {
    AudioDriver dummy("dummy");
    auto backend = AudioSystem::OpenDefaultBackend();
    EXPECT_STREQ(backend->name(), "sdl_mixer");
}

}  // namespace
