/*
 * Drives AudioPlayer, AudioSystem and MixerGroup through a real Engine whose audio ends in a
 * NullAudioBackend, so results can be read without sound hardware. A test builds a player, changes
 * its fields or groups, steps frames, then compares two views: the system's playedLog, which keeps
 * what was asked for at the moment of starting, and the device, which shows what its voices are
 * doing now. Time moves in fixed steps of 1/60 s, so clip lengths are picked to end between two
 * frame counts. The last test leaves the fixture aside and runs an engine that has no audio
 * system.
 */
#include "platform/audio/audio_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_group.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/synth.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"

using namespace brindle;

namespace {

// Gives each test its own engine, audio system and device, so voice counts and playedLog start
// from zero.
class AudioPlayerTest : public ::testing::Test {
protected:
    // The raw device pointer is taken before the backend is moved into the system; after the move
    // the local unique_ptr is null. The tests never own the device or the system, they just look
    // at them while the engine lives. Clearing the log last keeps setup messages out of the
    // Log::Contains checks.
    AudioPlayerTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        device = backend.get();
        audio = &engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        Log::ClearCapture();
    }
    // Steps are 1/60 s, so Frame(30) is half a second and a bare Frame() is just enough to carry
    // pending changes to the device.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
        return Synth::MakeClip(name, Synth::Tone(Waveform::Sine, 440, seconds));
    }
    // A player that does not start by itself, on a fresh node.
    AudioPlayer* Player(std::shared_ptr<const AudioClip> clip, const std::string& node = "speaker") {
        // The batch has to be open before AddComponent: the clip is already there and playOnAwake
        // starts out true, so without it the player would start before the next line could turn
        // that off. The batch closes when the function returns, after the field is set.
        ActivationBatch batch;
        auto* p = Node::Create(node)->AddComponent<AudioPlayer>(std::move(clip));
        p->playOnAwake = false;
        return p;
    }
    // The volume the device is using for the only voice.
    float DeviceVolume() {
        // Adds a failure unless exactly one voice exists, then reads that voice from the device.
        // An ASSERT can't be used in a function that returns a value, so an absent voice gives -1,
        // which no expected volume equals, instead of indexing an empty list.
        auto voices = audio->voices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? -1.0f : device->VolumeOf(voices[0].id).value_or(-1.0f);
    }

    Engine engine;
    NullAudioBackend* device = nullptr;
    AudioSystem* audio = nullptr;
};

// The logged volume is already multiplied out: player 0.8 times group 0.5 gives 0.4, and the
// one-shot's own 0.5 brings that to 0.2. The one-shot takes the player's group and volume but not
// its loop flag. Thirty frames before Play put the log time at 0.5 s.
TEST_F(AudioPlayerTest, PlaysAreRecordedWithClipVolumeLoopAndTime) {
    auto effects = audio->CreateGroup("Effects");
    effects->SetVolume(0.5f);
    AudioPlayer* p = Player(Clip("coin", 0.5f));
    p->group = effects;
    p->volume = 0.8f;
    p->loop = true;
    Frame(30);
    p->Play();
    p->PlayOneShot(Clip("pop", 0.1f), 0.5f);

    ASSERT_EQ(audio->playedLog().size(), 2u);
    const PlayRecord& a = audio->playedLog()[0];
    EXPECT_EQ(a.clip, "coin");
    EXPECT_EQ(a.group, "Effects");
    EXPECT_FLOAT_EQ(a.volume, 0.4f);
    EXPECT_TRUE(a.loop);
    EXPECT_FALSE(a.oneShot);
    EXPECT_NEAR(a.time, 0.5, 1e-6);
    const PlayRecord& b = audio->playedLog()[1];
    EXPECT_EQ(b.clip, "pop");
    EXPECT_FLOAT_EQ(b.volume, 0.2f);
    EXPECT_FALSE(b.loop);
    EXPECT_TRUE(b.oneShot);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(device->voiceCount(), 2u);
}

// Counts log entries to tell a start from a voice that merely went on: one for the radio, one for
// the built node, none for the quiet one, and a third when the radio is switched on again.
TEST_F(AudioPlayerTest, PlayOnAwakeStartsOnEveryEnable) {
    auto clip = Clip("music", 2.0f);
    Node* withClip = Node::Create("radio");
    auto* p = withClip->AddComponent<AudioPlayer>(clip);
    EXPECT_TRUE(p->isPlaying()) << "the clip came with the constructor, so it plays at once";

    Node* built = Node::Create("built");
    {
        ActivationBatch batch;  // a scene builder wires its fields before anything wakes
        auto* q = built->AddComponent<AudioPlayer>();
        q->clip = clip;
        q->loop = true;
    }
    // Fatal on purpose, since the next line indexes entry 1.
    ASSERT_EQ(audio->playedLog().size(), 2u);
    EXPECT_TRUE(audio->playedLog()[1].loop);

    auto* quiet = Node::Create("quiet")->AddComponent<AudioPlayer>();
    quiet->clip = clip;  // set after waking: like the engine it imitates, nothing starts by itself
    Frame();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(audio->playedLog().size(), 2u);

    // Deactivating the node ends the voice, and activating it plays the clip anew, which is why
    // the log grows instead of an old voice resuming.
    withClip->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    withClip->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(audio->playedLog().size(), 3u);
}

TEST_F(AudioPlayerTest, ClipEndsUnlessLooping) {
    AudioPlayer* once = Player(Clip("blip", 0.1f), "once");
    AudioPlayer* looped = Player(Clip("hum", 0.1f), "looped");
    looped->loop = true;
    once->Play();
    looped->Play();
    Frame(5);  // 0.083 s
    EXPECT_TRUE(once->isPlaying());
    Frame(2);  // 0.117 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    Frame(60);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(device->voiceCount(), 1u) << "the finished voice was let go";
}

// One way of silencing, with its undo. The flag is true to silence and false to restore, and each
// apply gets the system, the group and the player, though it touches one of them.
struct Silencer {
    const char* name;
    std::function<void(AudioSystem&, MixerGroup&, AudioPlayer&, bool)> apply;
};

TEST_F(AudioPlayerTest, EachMuteSilencesAndUnmutingRestoresTheVolume) {
    // The group volume case goes back to 0.5, not 1, because that is the level the loop below
    // gives its group; any other value would break the 0.4 it expects.
    const Silencer cases[] = {
        {"group mute", [](AudioSystem&, MixerGroup& g, AudioPlayer&, bool on) { g.SetMute(on); }},
        {"master mute", [](AudioSystem& a, MixerGroup&, AudioPlayer&, bool on) { a.master()->SetMute(on); }},
        {"player mute", [](AudioSystem&, MixerGroup&, AudioPlayer& p, bool on) { p.mute = on; }},
        {"group volume", [](AudioSystem&, MixerGroup& g, AudioPlayer&, bool on) { g.SetVolume(on ? 0.0f : 0.5f); }},
    };
    for (const Silencer& c : cases) {
        SCOPED_TRACE(c.name);
        auto music = audio->CreateGroup(std::string("Music ") + c.name);
        music->SetVolume(0.5f);
        AudioPlayer* p = Player(Clip("theme", 5.0f));
        p->group = music;
        p->volume = 0.8f;
        p->loop = true;

        // Silencing comes before Play so that the very first volume sent to the device is checked,
        // with no frame in between to correct it.
        c.apply(*audio, *music, *p, true);
        p->Play();
        EXPECT_FLOAT_EQ(audio->playedLog().back().volume, 0.0f) << "started while silenced";
        EXPECT_FLOAT_EQ(DeviceVolume(), 0.0f);
        EXPECT_TRUE(p->isPlaying()) << "muted is not stopped";

        // From here the voice is already running, so a change needs a frame to reach it. The
        // restored level is again 0.8 times 0.5, or 0.4.
        c.apply(*audio, *music, *p, false);
        Frame();
        EXPECT_FLOAT_EQ(DeviceVolume(), 0.4f);
        c.apply(*audio, *music, *p, true);
        Frame();
        EXPECT_FLOAT_EQ(DeviceVolume(), 0.0f);
        c.apply(*audio, *music, *p, false);  // the master is shared by the next case
        // The looping voice would never end by itself, and DeviceVolume fails on two voices, so
        // the player is destroyed and a frame stepped before the next case begins.
        Node::Destroy(&p->node());
        Frame();
    }
}

// The effective volume is the product along the parent chain: ambience 0.5, music 0.5 and master
// 0.5 give 0.125 while the player is still at full volume.
TEST_F(AudioPlayerTest, GroupVolumesMultiplyUpToTheMaster) {
    auto music = audio->CreateGroup("Music");
    auto ambience = audio->CreateGroup("Ambience", music);
    audio->master()->SetVolume(0.5f);
    music->SetVolume(0.5f);
    ambience->SetVolume(0.5f);
    AudioPlayer* p = Player(Clip("wind", 5.0f));
    p->group = ambience;
    p->Play();
    EXPECT_FLOAT_EQ(DeviceVolume(), 0.125f);

    p->volume = 0.5f;
    music->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(DeviceVolume(), 0.125f) << "changes reach the device at the end of the frame";
    Frame();
    EXPECT_FLOAT_EQ(DeviceVolume(), 0.125f * 2 * 0.5f);

    // A group made outside the system still answers to the master.
    auto loose = MixerGroup::Create("Loose");
    p->group = loose;
    Frame();
    // The loose group is at its default of 1, so what is left is the player's 0.5 times the
    // master's 0.5.
    EXPECT_FLOAT_EQ(DeviceVolume(), 0.25f);

    // The master already sits above music, and music above ambience, so hanging it under ambience
    // would close a ring. SetParent reports the refusal by returning false.
    EXPECT_FALSE(audio->master()->SetParent(ambience)) << "a loop of groups is refused";
    EXPECT_EQ(audio->FindGroup("Ambience"), ambience);
    EXPECT_EQ(audio->FindGroup("Nope"), nullptr);
    EXPECT_TRUE(Log::Contains("Mixer group 'Nope' not found"));
}

// The clip lengths are chosen around the frame counts. Before the pause 0.1 s is played, and the 2
// s spent paused count for nothing; 18 more frames make 0.4 s, past the 0.3 s clap but short of
// the 0.5 s song, and 7 more pass the song's end.
TEST_F(AudioPlayerTest, StopPauseAndUnPause) {
    AudioPlayer* p = Player(Clip("song", 0.5f));
    p->Play();
    p->PlayOneShot(Clip("clap", 0.3f));
    Frame(6);  // 0.1 s
    p->Pause();
    EXPECT_FALSE(p->isPlaying());
    // Pausing the player reaches its one-shots as well as its main clip, so both voices must be
    // paused.
    for (auto& v : audio->voices()) EXPECT_TRUE(device->IsPaused(v.id)) << v.clip;
    Frame(120);  // a paused clip does not run out
    EXPECT_EQ(device->voiceCount(), 2u);
    p->UnPause();
    EXPECT_TRUE(p->isPlaying());
    Frame(18);  // 0.4 s played: the one-shot is over, the song is not
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(audio->voices().size(), 1u);
    Frame(7);  // 0.517 s
    EXPECT_FALSE(p->isPlaying());

    p->Play();
    p->PlayOneShot(Clip("clap", 0.3f));
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(device->voiceCount(), 0u) << "Stop ends the one-shots too";

    // Play restarts rather than layering a second copy.
    p->Play();
    p->Play();
    EXPECT_EQ(device->voiceCount(), 1u);
}

// A player may lose its voices in two ways: being disabled, which takes effect at once, or having
// its node destroyed, checked after a frame. The clips loop or last a full second, so none could
// have ended alone by then.
TEST_F(AudioPlayerTest, DisabledOrDestroyedPlayerStops) {
    AudioPlayer* a = Player(Clip("loop", 1.0f), "a");
    a->loop = true;
    a->Play();
    a->SetEnabled(false);
    EXPECT_EQ(device->voiceCount(), 0u);
    // Play on a disabled player logs a message and starts no voice.
    a->Play();
    EXPECT_TRUE(Log::Contains("cannot play"));
    EXPECT_EQ(device->voiceCount(), 0u);

    AudioPlayer* b = Player(Clip("loop", 1.0f), "b");
    b->loop = true;
    b->Play();
    b->PlayOneShot(Clip("extra", 1.0f));
    Node::Destroy(&b->node());
    Frame();
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_TRUE(audio->voices().empty());
}

// Two kinds of pause overlap here, the app's and the player's own. A voice sounds when neither
// holds it, so resuming the app must free the first and third voices and leave the second paused.
TEST_F(AudioPlayerTest, AppPauseSilencesEverythingAndResumeKeepsPlayerPauses) {
    AudioPlayer* a = Player(Clip("a", 5.0f), "a");
    AudioPlayer* b = Player(Clip("b", 5.0f), "b");
    a->Play();
    b->Play();
    b->Pause();
    engine.SendPause(true);
    for (auto& v : audio->voices()) EXPECT_TRUE(device->IsPaused(v.id)) << v.clip;
    VoiceId started = audio->PlayOneShot(Clip("while away", 1.0f));
    EXPECT_TRUE(device->IsPaused(started)) << "nothing sounds while the app is in the background";
    engine.SendPause(false);
    auto voices = audio->voices();
    // The indices below rely on voices() listing a, b and the one-shot in the order they were
    // started.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(device->IsPaused(voices[0].id));
    EXPECT_TRUE(device->IsPaused(voices[1].id)) << "the game's own pause stays";
    EXPECT_FALSE(device->IsPaused(voices[2].id));
}

// A voice id of 0 means nothing was started. The click is logged at 0.25, its own 0.5 times the
// group's 0.5, and neither the null clip nor the player without a clip adds an entry, so the log
// stays at one.
TEST_F(AudioPlayerTest, SystemOneShotAndMissingInputs) {
    auto ui = audio->CreateGroup("UI");
    ui->SetVolume(0.5f);
    EXPECT_NE(audio->PlayOneShot(Clip("click", 0.05f), ui, 0.5f), 0u);
    EXPECT_FLOAT_EQ(audio->playedLog().back().volume, 0.25f);
    EXPECT_EQ(audio->PlayOneShot(nullptr), 0u);

    AudioPlayer* p = Player(nullptr);
    p->Play();
    EXPECT_TRUE(Log::Contains("has no clip"));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(audio->playedLog().size(), 1u);
}

// Playing is tried twice, on waking because the clip comes with the constructor, and by the
// explicit Play. The step afterwards shows that the player's frame work copes without a system
// too.
TEST(AudioPlayerWithoutSystemTest, PlayingWithNoAudioSystemIsHarmless) {
    Engine engine;
    auto* p = Node::Create("n")->AddComponent<AudioPlayer>(Synth::MakeClip("x", Synth::Tone(Waveform::Sine, 440, 0.1f)));
    p->Play();
    EXPECT_FALSE(p->isPlaying());
    engine.Step(1.0f / 60);
}

}  // namespace
