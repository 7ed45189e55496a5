// A named volume bus ("Music", "Effects"): players routed to it get its volume, and the
// volumes of its parents, multiplied in; a muted group (or parent) silences them.
#pragma once

#include <memory>
#include <string>

namespace brindle {

class MixerGroup {
public:
    static std::shared_ptr<MixerGroup> Create(std::string name, std::shared_ptr<MixerGroup> parent = nullptr);
    explicit MixerGroup(std::string name, std::shared_ptr<MixerGroup> parent = nullptr);

    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    // Clamped to 0..1; a non-number reads as 0.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    MixerGroup* parent() const { return parent_.get(); }
    // Refuses (and logs) a parent that would make a loop.
    bool SetParent(std::shared_ptr<MixerGroup> parent);
    bool IsUnder(const MixerGroup* ancestor) const;

    // This group's volume times its parents', or 0 when any of them is muted.
    float effectiveVolume() const;

private:
    std::string name_;
    std::shared_ptr<MixerGroup> parent_;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace brindle
