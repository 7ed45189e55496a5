// A sound source on a node: plays its clip through a mixer group, optionally looping, and
// stops when its node is deactivated or destroyed. Setting the fields while it plays changes
// the volume at the end of the frame; `loop` and `clip` take effect at the next Play().
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/engine/component.h"

namespace brindle {

class AudioClip;
class MixerGroup;

class AudioPlayer : public Component {
public:
    AudioPlayer() = default;
    explicit AudioPlayer(std::shared_ptr<const AudioClip> clip, std::shared_ptr<MixerGroup> group = nullptr)
        : clip(std::move(clip)), group(std::move(group)) {}

    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<MixerGroup> group;  // null: straight to the master group
    float volume = 1.0f;                // 0..1
    bool loop = false;
    bool mute = false;                  // keeps playing, silently
    // Plays the clip each time the player becomes enabled on an active node. For the first
    // time that is inside AddComponent, so pass the clip to the constructor or build the node
    // inside an ActivationBatch.
    bool playOnAwake = true;

    // Starts the clip from the beginning (restarting it if it was playing).
    void Play();
    // Stops the clip and every one-shot of this player.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip or a one-shot of this player sounds (false when paused or ended).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    VoiceId main_ = 0;
};

}  // namespace brindle
