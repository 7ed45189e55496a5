// Plays a sound only while a collider with a given tag is near (a fountain that gurgles
// while the camera's probe passes by). The sound starts paused and is tested every 0.2 s.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace brindle {
class AudioPlayer;
}

namespace VAdiva::Modules::Misc {

class PlayAudioSourceInTriggerWithTag : public brindle::Component {
public:
    static constexpr float kTestInterval = 0.2f;  // seconds of game time

    std::string _tag;
    brindle::Ref<brindle::AudioPlayer> _audioSource;
    float _testRadius = 1;

    // Starts the sound and pauses it at once, after every component of the node is enabled
    // (so a player that plays on awake is paused too).
    void Start() override;
    // The test runs while this behaviour is enabled; it resumes when enabled again.
    void OnEnable() override;

private:
    brindle::Routine TestLoop();
    void Apply(bool near);
};

}  // namespace VAdiva::Modules::Misc
