// The town's sound effects and music: one player per sound. Effects play only while the
// town's sound-effects setting is on (always, with no town); the music follows PlayMusic and StopMusic
// whatever it is. Playing restarts that player's sound from the start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "toolkit/common_patterns/singleton_component.h"

namespace brindle {
class AudioPlayer;
class MixerGroup;
}  // namespace brindle

class AudioManager : public SingletonComponent<AudioManager> {
public:
    using Player = brindle::Ref<brindle::AudioPlayer>;

    Player backgroundMusic;
    Player clickAudioSource, tutorialGirlAudioSource, tutorialTextAudioSource, truckAudioSource,
        truckHonkAudioSource, buildAudioSource, finishBuildAudioSource, collectTaskAudioSource,
        unlockBiomeAudioSource, showPopupAudioSource, pieceUpAudioSource, piecePlacedAudioSource,
        pieceWrongUpAudioSource, tangramSuccesAudioSource, tangramSucces2AudioSource, levelUpAudioSource,
        slidePuzzleSuccesAudioSource, slidePuzzleSucces2AudioSource, slidePuzzleItemPopAudioSource,
        slidePuzzleItemPlaceAudioSource, slidePuzzleItemMoveAudioSource, mowerRun, coinPickup, diamondPickup,
        stoneHit, rankMoveAudioSource, rankPopAudioSource, newRankAudioSource;

    // Makes the players (CreatePlayers), so an AudioManager made anywhere has its sounds.
    void Awake() override;
    // One child node per sound with its player and synthesised clip, the music looping on the
    // "Music" group and the effects on "Effects". Players already set are kept.
    void CreatePlayers();
    // The player field of each sound, by the field's name.
    static std::vector<std::pair<const char*, Player AudioManager::*>> PlayerTable();

    void PlayMusic();
    void StopMusic();
    void PlayClick();
    void PlayGirlShow();
    void PlayTutorialText();
    void PlayTruckDrive();
    void PlayTruckHonk();
    void PlayBuild();
    void PlayFinishBuild();
    void PlayCollectTask();
    void PlayUnlockBiome();
    void PlayPopUp();
    void PlayTangramPieceUp();
    void PlayTangramPiecePlaced();
    void PlayTangramPiecePlacedBad();
    void PlayTangramSucces();
    void PlayLevelUp();
    void PlaySlidePuzzleSucces();
    void PlaySlidePuzzleItemPop();
    void PlaySlidePuzzleItemPlace();
    void PlaySlidePuzzleItemMove();
    void PlayMowerRun();
    void PlayCoinPickup();
    void PlayDiamondPickup();
    void PlayStoneHit();
    void PlayRankMove();
    void PlayRankPop();
    void PlayNewRank();

    // Earlier names the town's first code calls.
    void PlayPopup() { PlayPopUp(); }
    void PlayTruck() { PlayTruckDrive(); }
    void PlayHorn() { PlayTruckHonk(); }

    // The music was asked to play (and not stopped since).
    bool musicPlaying() const { return musicPlaying_; }

private:
    // Plays only with sound effects on.
    void PlayEffect(const Player& player);
    static void Restart(const Player& player);
    bool musicPlaying_ = false;
};
