/*
 * Checks which sounds the town's audio manager plays, on which mixer group, and when the two sound
 * settings silence them. A table pairs play calls with the clip names they must leave in the audio
 * system's played log, and two tests run through it, once with effects on and once with them off.
 * The fixture loads the town from a save with music off and then clears the log, so a test sees
 * just the sounds it asks for. The last test needs no scene and examines the clips' sample data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/mixer_group.h"
#include "services/audio_manager.h"
#include "services/town_sounds.h"
#include "services_test_support.h"

using namespace services_test;

namespace {

// One row of the effects table. The method name serves failure messages, while the players are
// clip names in the order they must appear in the log.
struct EffectCase {
    const char* method;
    std::function<void(AudioManager&)> play;
    std::vector<std::string> players;
};

// The table is built on first use and then shared by both tests. PlayTangramSucces and
// PlaySlidePuzzleSucces name two players each, so one call must log both clips, in the order given
// here. The other rows name one.
const std::vector<EffectCase>& Effects() {
    static const std::vector<EffectCase> cases = {
        {"PlayClick", [](AudioManager& a) { a.PlayClick(); }, {"clickAudioSource"}},
        {"PlayGirlShow", [](AudioManager& a) { a.PlayGirlShow(); }, {"tutorialGirlAudioSource"}},
        {"PlayTutorialText", [](AudioManager& a) { a.PlayTutorialText(); }, {"tutorialTextAudioSource"}},
        {"PlayTruckDrive", [](AudioManager& a) { a.PlayTruckDrive(); }, {"truckAudioSource"}},
        {"PlayTruckHonk", [](AudioManager& a) { a.PlayTruckHonk(); }, {"truckHonkAudioSource"}},
        {"PlayBuild", [](AudioManager& a) { a.PlayBuild(); }, {"buildAudioSource"}},
        {"PlayFinishBuild", [](AudioManager& a) { a.PlayFinishBuild(); }, {"finishBuildAudioSource"}},
        {"PlayCollectTask", [](AudioManager& a) { a.PlayCollectTask(); }, {"collectTaskAudioSource"}},
        {"PlayUnlockBiome", [](AudioManager& a) { a.PlayUnlockBiome(); }, {"unlockBiomeAudioSource"}},
        {"PlayPopUp", [](AudioManager& a) { a.PlayPopUp(); }, {"showPopupAudioSource"}},
        {"PlayTangramPieceUp", [](AudioManager& a) { a.PlayTangramPieceUp(); }, {"pieceUpAudioSource"}},
        {"PlayTangramPiecePlaced",
         [](AudioManager& a) { a.PlayTangramPiecePlaced(); },
         {"piecePlacedAudioSource"}},
        {"PlayTangramPiecePlacedBad",
         [](AudioManager& a) { a.PlayTangramPiecePlacedBad(); },
         {"pieceWrongUpAudioSource"}},
        {"PlayTangramSucces",
         [](AudioManager& a) { a.PlayTangramSucces(); },
         {"tangramSuccesAudioSource", "tangramSucces2AudioSource"}},
        {"PlayLevelUp", [](AudioManager& a) { a.PlayLevelUp(); }, {"levelUpAudioSource"}},
        {"PlaySlidePuzzleSucces",
         [](AudioManager& a) { a.PlaySlidePuzzleSucces(); },
         {"slidePuzzleSuccesAudioSource", "slidePuzzleSucces2AudioSource"}},
        {"PlaySlidePuzzleItemPop",
         [](AudioManager& a) { a.PlaySlidePuzzleItemPop(); },
         {"slidePuzzleItemPopAudioSource"}},
        {"PlaySlidePuzzleItemPlace",
         [](AudioManager& a) { a.PlaySlidePuzzleItemPlace(); },
         {"slidePuzzleItemPlaceAudioSource"}},
        {"PlaySlidePuzzleItemMove",
         [](AudioManager& a) { a.PlaySlidePuzzleItemMove(); },
         {"slidePuzzleItemMoveAudioSource"}},
        {"PlayMowerRun", [](AudioManager& a) { a.PlayMowerRun(); }, {"mowerRun"}},
        {"PlayCoinPickup", [](AudioManager& a) { a.PlayCoinPickup(); }, {"coinPickup"}},
        {"PlayDiamondPickup", [](AudioManager& a) { a.PlayDiamondPickup(); }, {"diamondPickup"}},
        {"PlayStoneHit", [](AudioManager& a) { a.PlayStoneHit(); }, {"stoneHit"}},
        {"PlayRankMove", [](AudioManager& a) { a.PlayRankMove(); }, {"rankMoveAudioSource"}},
        {"PlayRankPop", [](AudioManager& a) { a.PlayRankPop(); }, {"rankPopAudioSource"}},
        {"PlayNewRank", [](AudioManager& a) { a.PlayNewRank(); }, {"newRankAudioSource"}},
    };
    return cases;
}

class AudioManagerTest : public TownServicesTest {
protected:
    // The save has to be written before the town loads, since the scene starts from it. The log is
    // cleared last, so sounds made while loading don't count against a test.
    void SetUp() override {
        TownServicesTest::SetUp();
        GameData d = Finished(brindle::DateTime::Now());
        // With music off in the save, the tune stays out of the log until a test asks for it, and
        // the first ToggleMusic in the music test turns it on rather than off.
        d.music = false;
        WriteSave(d);
        LoadTown();
        am = AudioManager::Find();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(am, nullptr);
        audio->ClearPlayedLog();
    }
    // Clip names in the order played. Comparing the whole list makes an extra, missing or
    // misordered sound fail, not just a wrong one.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& r : audio->playedLog()) out.push_back(r.clip);
        return out;
    }
    AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, TheSceneHasOnePlayerPerSoundOnItsGroup) {
    auto table = AudioManager::PlayerTable();
    // The effects table has 26 rows, two of them with two players, which makes 28 effect players.
    // The music player is the 29th.
    EXPECT_EQ(table.size(), 29u);
    for (auto& [name, field] : table) {
        // The table maps a name to a pointer to member, so each player is reached through this
        // scene's manager. The null checks are ASSERTs because the lines after them dereference
        // the pointers.
        brindle::AudioPlayer* p = (am->*field).get();
        ASSERT_NE(p, nullptr) << name;
        ASSERT_NE(p->clip, nullptr) << name;
        EXPECT_EQ(p->clip->name(), name);
        EXPECT_FALSE(p->playOnAwake) << name;
        ASSERT_NE(p->group, nullptr) << name;
        // The tune is the one exception in the table: it sits on the Music group and loops. The
        // rest belong to Effects and play once.
        const bool music = std::string(name) == TownSounds::kMusic;
        EXPECT_EQ(p->group->name(), music ? "Music" : "Effects") << name;
        EXPECT_EQ(p->loop, music) << name;
    }
}

TEST_F(AudioManagerTest, EachEffectPlaysItsOwnPlayersFromTheStart) {
    // With effects off, every comparison below would fail for a reason that has nothing to do with
    // the players.
    ASSERT_TRUE(gc->SFX());
    for (const EffectCase& c : Effects()) {
        audio->ClearPlayedLog();
        c.play(*am);
        EXPECT_EQ(Played(), c.players) << c.method;
        for (auto& r : audio->playedLog()) EXPECT_EQ(r.group, "Effects") << c.method;
    }
    // Playing again restarts the sound rather than layering a second copy.
    audio->ClearPlayedLog();
    am->PlayClick();
    am->PlayClick();
    int voices = 0;
    // The log would show both plays, so the voices are counted instead. A layered second copy
    // would make this 2.
    for (auto& v : audio->voices()) voices += v.clip == "clickAudioSource" ? 1 : 0;
    EXPECT_EQ(voices, 1);
}

TEST_F(AudioManagerTest, WithSoundEffectsOffEveryEffectIsSilentButTheMusicStillFollows) {
    // This flips the setting rather than setting it, so the next line confirms that it ended up
    // off.
    gc->ToggleSfx();
    ASSERT_FALSE(gc->SFX());
    for (const EffectCase& c : Effects()) c.play(*am);
    // These three calls are not in the effects table, so they are made by hand to cover the
    // setting too.
    am->PlayPopup();
    am->PlayTruck();
    am->PlayHorn();
    EXPECT_TRUE(Played().empty());

    am->PlayMusic();
    EXPECT_EQ(Played(), std::vector<std::string>{TownSounds::kMusic});
    // The EXPECT above lets the test go on after a failure, and back() needs at least one entry.
    ASSERT_FALSE(audio->playedLog().empty());
    EXPECT_TRUE(audio->playedLog().back().loop);
    EXPECT_TRUE(am->backgroundMusic->isPlaying());
    am->StopMusic();
    EXPECT_FALSE(am->backgroundMusic->isPlaying());
    EXPECT_FALSE(am->musicPlaying());
}

TEST_F(AudioManagerTest, TheMusicSettingStartsAndStopsTheTune) {
    gc->ToggleMusic();
    ASSERT_TRUE(gc->Music());
    EXPECT_TRUE(am->backgroundMusic->isPlaying());
    gc->ToggleMusic();
    EXPECT_FALSE(am->backgroundMusic->isPlaying());
}

TEST(TownSoundsTest, EverySoundIsMadeDistinctShortAndAudible) {
    const auto& clips = TownSounds::Clips();
    ASSERT_EQ(clips.size(), AudioManager::PlayerTable().size());
    // Identical sample vectors collapse into one entry, so the set reaches the clip count only if
    // no two sounds match sample for sample.
    std::set<std::vector<float>> distinct;
    for (auto& [name, clip] : clips) {
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Peak(), 0.3f) << name << " is audible";
        EXPECT_LE(clip->Peak(), 1.0f) << name << " never clips";
        if (name == TownSounds::kMusic) {
            EXPECT_NEAR(clip->length(), 16.0f, 0.01f) << "whole bars, so the loop closes without a gap";
        } else {
            EXPECT_GT(clip->length(), 0.03f) << name;
            EXPECT_LT(clip->length(), 2.5f) << name << " is an effect, not a track";
        }
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), clips.size()) << "no two sounds are the same";
    // Comparing addresses shows that a second call returns the same table, not an equal copy.
    EXPECT_EQ(&TownSounds::Clips(), &clips) << "made once";
    EXPECT_EQ(TownSounds::Get("noSuchSound"), nullptr);
}

}  // namespace
