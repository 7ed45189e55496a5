/*
 * Builds one audio player per sound from a table and starts them on request. The table ties a name
 * to a member field, and CreatePlayers walks it to make a child node, fetch the clip and fill the
 * field. The effect methods then go through PlayEffect, which asks the town's setting, and on to
 * Restart, which checks the player itself; the music skips the setting and calls Restart directly.
 * Until the players exist the fields are null and the Play methods make no sound.
 */
#include "services/audio_manager.h"

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_group.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "services/town_hooks.h"
#include "services/town_sounds.h"

// Each string is both the child node's name and the key given to TownSounds::Get, so renaming one
// here also changes which clip is asked for. A new sound needs a field and a row: without the row
// CreatePlayers leaves the field null and its Play method stays silent.
std::vector<std::pair<const char*, AudioManager::Player AudioManager::*>> AudioManager::PlayerTable() {
    return {{"backgroundMusic", &AudioManager::backgroundMusic},
            {"clickAudioSource", &AudioManager::clickAudioSource},
            {"tutorialGirlAudioSource", &AudioManager::tutorialGirlAudioSource},
            {"tutorialTextAudioSource", &AudioManager::tutorialTextAudioSource},
            {"truckAudioSource", &AudioManager::truckAudioSource},
            {"truckHonkAudioSource", &AudioManager::truckHonkAudioSource},
            {"buildAudioSource", &AudioManager::buildAudioSource},
            {"finishBuildAudioSource", &AudioManager::finishBuildAudioSource},
            {"collectTaskAudioSource", &AudioManager::collectTaskAudioSource},
            {"unlockBiomeAudioSource", &AudioManager::unlockBiomeAudioSource},
            {"showPopupAudioSource", &AudioManager::showPopupAudioSource},
            {"pieceUpAudioSource", &AudioManager::pieceUpAudioSource},
            {"piecePlacedAudioSource", &AudioManager::piecePlacedAudioSource},
            {"pieceWrongUpAudioSource", &AudioManager::pieceWrongUpAudioSource},
            {"tangramSuccesAudioSource", &AudioManager::tangramSuccesAudioSource},
            {"tangramSucces2AudioSource", &AudioManager::tangramSucces2AudioSource},
            {"levelUpAudioSource", &AudioManager::levelUpAudioSource},
            {"slidePuzzleSuccesAudioSource", &AudioManager::slidePuzzleSuccesAudioSource},
            {"slidePuzzleSucces2AudioSource", &AudioManager::slidePuzzleSucces2AudioSource},
            {"slidePuzzleItemPopAudioSource", &AudioManager::slidePuzzleItemPopAudioSource},
            {"slidePuzzleItemPlaceAudioSource", &AudioManager::slidePuzzleItemPlaceAudioSource},
            {"slidePuzzleItemMoveAudioSource", &AudioManager::slidePuzzleItemMoveAudioSource},
            {"mowerRun", &AudioManager::mowerRun},
            {"coinPickup", &AudioManager::coinPickup},
            {"diamondPickup", &AudioManager::diamondPickup},
            {"stoneHit", &AudioManager::stoneHit},
            {"rankMoveAudioSource", &AudioManager::rankMoveAudioSource},
            {"rankPopAudioSource", &AudioManager::rankPopAudioSource},
            {"newRankAudioSource", &AudioManager::newRankAudioSource}};
}

void AudioManager::Awake() {
    CreatePlayers();
}

void AudioManager::CreatePlayers() {
    // Both stay null when there is no engine or no audio system; the players are still made, just
    // without a group.
    std::shared_ptr<brindle::MixerGroup> music, effects;
    if (brindle::Engine::TryCurrent() && brindle::Engine::Current().GetSystem<brindle::AudioSystem>()) {
        brindle::AudioSystem& audio = *brindle::Engine::Current().GetSystem<brindle::AudioSystem>();
        music = audio.CreateGroup("Music");
        effects = audio.CreateGroup("Effects");
    }
    for (auto& [name, field] : PlayerTable()) {
        // A player set beforehand keeps its own clip, loop and group, and a repeated call adds no
        // second node for it.
        if ((this->*field).get()) continue;
        brindle::Node* n = brindle::Node::Create(name, &node());
        auto* player = n->AddComponent<brindle::AudioPlayer>();
        // Set before the clip, or the player would start the moment it becomes active.
        player->playOnAwake = false;
        player->clip = TownSounds::Get(name);
        // Compares member pointers, so the music is recognised by its field, whatever its row's
        // name says.
        const bool isMusic = field == &AudioManager::backgroundMusic;
        player->loop = isMusic;
        player->group = isMusic ? music : effects;
        this->*field = player;
    }
}

// A missing player is passed over silently. An inactive or disabled one is skipped too, and the
// request is not remembered for when it becomes active.
void AudioManager::Restart(const Player& player) {
    brindle::AudioPlayer* p = player.get();
    if (!p) return;
    if (p->isActiveAndEnabled()) p->Play();
}

// The setting is read on each call, so a change counts from the next effect; a sound already
// playing is not stopped here. A hook that is not set counts as effects on.
void AudioManager::PlayEffect(const Player& player) {
    const services::TownHooks& town = services::Town();
    if (town.soundEffectsOn && !town.soundEffectsOn()) return;
    Restart(player);
}

void AudioManager::PlayMusic() {
    // Recorded even when no player can start, so musicPlaying() tells what was asked for, not what
    // is heard.
    musicPlaying_ = true;
    Restart(backgroundMusic);
}

void AudioManager::StopMusic() {
    musicPlaying_ = false;
    if (brindle::AudioPlayer* p = backgroundMusic.get()) p->Stop();
}

// This and the other one-line methods below differ just in the player they pass; the setting and
// the null check are handled further down, in PlayEffect and Restart.
void AudioManager::PlayClick() {
    PlayEffect(clickAudioSource);
}
void AudioManager::PlayGirlShow() {
    PlayEffect(tutorialGirlAudioSource);
}
void AudioManager::PlayTutorialText() {
    PlayEffect(tutorialTextAudioSource);
}
void AudioManager::PlayTruckDrive() {
    PlayEffect(truckAudioSource);
}
void AudioManager::PlayTruckHonk() {
    PlayEffect(truckHonkAudioSource);
}
void AudioManager::PlayBuild() {
    PlayEffect(buildAudioSource);
}
void AudioManager::PlayFinishBuild() {
    PlayEffect(finishBuildAudioSource);
}
void AudioManager::PlayCollectTask() {
    PlayEffect(collectTaskAudioSource);
}
void AudioManager::PlayUnlockBiome() {
    PlayEffect(unlockBiomeAudioSource);
}
void AudioManager::PlayPopUp() {
    PlayEffect(showPopupAudioSource);
}
void AudioManager::PlayTangramPieceUp() {
    PlayEffect(pieceUpAudioSource);
}
void AudioManager::PlayTangramPiecePlaced() {
    PlayEffect(piecePlacedAudioSource);
}
void AudioManager::PlayTangramPiecePlacedBad() {
    PlayEffect(pieceWrongUpAudioSource);
}

// Two players are used because one player restarts instead of overlapping itself; started in the
// same call, both clips sound together.
void AudioManager::PlayTangramSucces() {
    PlayEffect(tangramSuccesAudioSource);
    PlayEffect(tangramSucces2AudioSource);
}

void AudioManager::PlayLevelUp() {
    PlayEffect(levelUpAudioSource);
}

// A pair as for the tangram: each half checks the setting and its own player, so one still plays
// if the other is missing.
void AudioManager::PlaySlidePuzzleSucces() {
    PlayEffect(slidePuzzleSuccesAudioSource);
    PlayEffect(slidePuzzleSucces2AudioSource);
}

void AudioManager::PlaySlidePuzzleItemPop() {
    PlayEffect(slidePuzzleItemPopAudioSource);
}
void AudioManager::PlaySlidePuzzleItemPlace() {
    PlayEffect(slidePuzzleItemPlaceAudioSource);
}
void AudioManager::PlaySlidePuzzleItemMove() {
    PlayEffect(slidePuzzleItemMoveAudioSource);
}
// Plays its clip once, since CreatePlayers loops the music alone; a longer run needs further
// calls, and each of them starts the clip again.
void AudioManager::PlayMowerRun() {
    PlayEffect(mowerRun);
}
// Pickups in quick succession share one player: a second coin cuts the first one's sound short and
// starts it afresh.
void AudioManager::PlayCoinPickup() {
    PlayEffect(coinPickup);
}
void AudioManager::PlayDiamondPickup() {
    PlayEffect(diamondPickup);
}
void AudioManager::PlayStoneHit() {
    PlayEffect(stoneHit);
}
void AudioManager::PlayRankMove() {
    PlayEffect(rankMoveAudioSource);
}
void AudioManager::PlayRankPop() {
    PlayEffect(rankPopAudioSource);
}
void AudioManager::PlayNewRank() {
    PlayEffect(newRankAudioSource);
}
