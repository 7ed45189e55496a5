// Every sound of the town, made in code with the synthesiser the first time it is asked for:
// short enveloped tones, chords and noise bursts for the effects, and a looping tune for the
// music. No audio file ships with the game.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace brindle {
class AudioClip;
}

class TownSounds {
public:
    static constexpr const char* kMusic = "backgroundMusic";
    // Made once per process (clips are immutable and shared); keyed by the player they are for.
    static const std::map<std::string, std::shared_ptr<const brindle::AudioClip>>& Clips();
    // Null (logged) for a name that has no sound.
    static std::shared_ptr<const brindle::AudioClip> Get(const std::string& name);
};
