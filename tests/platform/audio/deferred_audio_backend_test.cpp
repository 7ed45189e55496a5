#include "platform/audio/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_backend.h"

using namespace brindle;

namespace {

// The samples are a constant level, since just the length matters here: 0.05 s is long enough to
// be a voice and short enough to end in one Advance.
std::shared_ptr<const AudioClip> Clip(float seconds) {
    return AudioClip::Create("clip",
                             std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

// A device whose opening the test lets finish when it chooses; it records what it plays.
struct SlowDevice {
    std::promise<void> go;
    // Built from go, so it has to stay declared after it. get_future may be called once per
    // promise; the shared future it becomes can be waited on repeatedly.
    std::shared_future<void> started = go.get_future().share();
    // Written on the worker thread, so tests read it after audio.device() has turned non-null.
    NullAudioBackend* device = nullptr;
    DeferredAudioBackend::Opener Opener(bool fails = false) {
        // The lambda keeps a pointer to this object, so a SlowDevice must be declared before the
        // backend that uses it and thereby outlive it.
        return [this, fails]() -> std::unique_ptr<AudioBackend> {
            started.wait();
            if (fails) return nullptr;
            auto d = std::make_unique<NullAudioBackend>();
            device = d.get();
            return d;
        };
    }
};

// Four voices cover the cases: 1 has its volume changed, 2 runs out, 3 is paused and 4 is stopped.
// Voices 1 and 3 should arrive, under the same ids.
TEST(DeferredAudioBackend, VoicesStartedWhileOpeningMoveToTheDeviceWithTheirState) {
    SlowDevice slow;
    DeferredAudioBackend audio(slow.Opener());
    auto music = Clip(2), click = Clip(0.05f), chime = Clip(1), gone = Clip(1);
    ASSERT_TRUE(audio.Play(1, music, 0.4f, true));
    ASSERT_TRUE(audio.Play(2, click, 1, false));
    ASSERT_TRUE(audio.Play(3, chime, 0.7f, false));
    ASSERT_TRUE(audio.Play(4, gone, 1, false));
    audio.SetVolume(1, 0.6f);
    audio.SetPaused(3, true);
    audio.Stop(4);
    audio.Advance(0.1f);  // the click ends while the device is still opening
    EXPECT_EQ(audio.device(), nullptr);
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_FALSE(audio.IsPlaying(2));
    EXPECT_FALSE(audio.IsPlaying(4));

    // The promise must be fulfilled before WaitForDevice, or the worker and the test would wait
    // forever.
    slow.go.set_value();
    audio.WaitForDevice();
    ASSERT_NE(audio.device(), nullptr);
    NullAudioBackend& device = *slow.device;
    EXPECT_EQ(device.voiceCount(), 2u) << "only the voices still sounding are handed over";
    // The last volume set, not the 0.4 it was started with.
    EXPECT_EQ(device.VolumeOf(1), 0.6f);
    EXPECT_FALSE(device.IsPaused(1));
    EXPECT_EQ(device.VolumeOf(3), 0.7f);
    EXPECT_TRUE(device.IsPaused(3));
    EXPECT_FALSE(device.VolumeOf(2).has_value());
    EXPECT_FALSE(device.VolumeOf(4).has_value());

    // From now on everything goes to the device.
    ASSERT_TRUE(audio.Play(5, click, 0.3f, false));
    EXPECT_EQ(device.VolumeOf(5), 0.3f);
    audio.Stop(1);
    EXPECT_FALSE(device.IsPlaying(1));
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.SetPaused(3, false);
    EXPECT_FALSE(device.IsPaused(3));
}

TEST(DeferredAudioBackend, TheFrameAfterTheOpeningTakesTheDeviceOver) {
    SlowDevice slow;
    DeferredAudioBackend audio(slow.Opener());
    ASSERT_TRUE(audio.Play(1, Clip(5), 1, true));
    audio.Advance(0.016f);
    EXPECT_EQ(audio.device(), nullptr);
    slow.go.set_value();
    // The worker finishes on its own; a later frame notices without anyone waiting for it.
    for (int i = 0; i < 2500 && !audio.device(); ++i) {
        // Up to 2500 rounds of 2 ms give the worker about five seconds. The voice loops, so it
        // can't run out however many rounds are needed.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        audio.Advance(0.002f);
    }
    ASSERT_NE(audio.device(), nullptr);
    EXPECT_TRUE(slow.device->IsPlaying(1));
}

TEST(DeferredAudioBackend, NoDeviceLeavesTheSilentBackEndPlaying) {
    SlowDevice slow;
    DeferredAudioBackend audio(slow.Opener(/*fails=*/true));
    ASSERT_TRUE(audio.Play(1, Clip(0.5f), 1, false));
    slow.go.set_value();
    audio.WaitForDevice();
    EXPECT_EQ(audio.device(), nullptr);
    EXPECT_TRUE(audio.IsPlaying(1)) << "the voice keeps its time on the silent back end";
    // 0.6 s is past the end of the 0.5 s clip, so the silent side still lets voices finish.
    audio.Advance(0.6f);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_FALSE(audio.Play(2, nullptr, 1, false));
}

TEST(DeferredAudioBackend, GoingAwayWhileOpeningWaitsForTheWorker) {
    SlowDevice slow;
    bool opened = false;
    {
        DeferredAudioBackend audio([&]() -> std::unique_ptr<AudioBackend> {
            slow.started.wait();
            // The delay makes the check meaningful: a destructor that did not wait would very
            // likely leave the scope while opened is still false. The plain bool needs no lock
            // because it is read after that wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            opened = true;
            return std::make_unique<NullAudioBackend>();
        });
        // Released inside the scope, since the destructor at its end waits for a worker that is
        // itself waiting for this.
        slow.go.set_value();
    }
    EXPECT_TRUE(opened) << "the device was not left opening behind a destroyed back end";
}

}  // namespace
