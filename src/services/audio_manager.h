// The town's sound effects and music; effects play only while the sound setting is on.
#pragma once

#include "toolkit/common_patterns/singleton_component.h"

class AudioManager : public SingletonComponent<AudioManager> {
public:
    void PlayMusic();
    void StopMusic();
    void PlayClick();
    void PlayPopup();
    void PlayTruck();
    void PlayHorn();
    bool musicPlaying() const { return musicPlaying_; }

private:
    bool musicPlaying_ = false;
};
