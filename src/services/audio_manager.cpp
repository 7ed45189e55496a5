#include "services/audio_manager.h"

void AudioManager::PlayMusic() { musicPlaying_ = true; }
void AudioManager::StopMusic() { musicPlaying_ = false; }
void AudioManager::PlayClick() {}
void AudioManager::PlayPopup() {}
void AudioManager::PlayTruck() {}
void AudioManager::PlayHorn() {}
