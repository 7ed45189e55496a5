/*
 * Groups form a tree through shared pointers to their parents: a child keeps its ancestors alive,
 * and a parent knows nothing of its children. Every query walks up that chain to the root, which
 * ends only because SetParent refuses loops.
 */
#include "platform/audio/mixer_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace brindle {

std::shared_ptr<MixerGroup> MixerGroup::Create(std::string name, std::shared_ptr<MixerGroup> parent) {
    return std::make_shared<MixerGroup>(std::move(name), std::move(parent));
}

MixerGroup::MixerGroup(std::string name, std::shared_ptr<MixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

// The finite check comes first because clamp would let a NaN through; it also turns infinity into
// 0, not 1.
void MixerGroup::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

bool MixerGroup::SetParent(std::shared_ptr<MixerGroup> parent) {
    // The walk starts at the new parent itself, so a group cannot become its own parent. A null
    // parent skips the loop and makes this group a root.
    for (const MixerGroup* g = parent.get(); g; g = g->parent_.get()) {
        if (g == this) {
            Log::Error("Mixer group '" + name_ + "' cannot be placed under '" + parent->name() +
                       "': that group is already below it");
            return false;
        }
    }
    parent_ = std::move(parent);
    return true;
}

bool MixerGroup::IsUnder(const MixerGroup* ancestor) const {
    // A group counts as being under itself; a null ancestor gives false.
    for (const MixerGroup* g = this; g; g = g->parent_.get())
        if (g == ancestor) return true;
    return false;
}

float MixerGroup::effectiveVolume() const {
    float v = 1.0f;
    // Computed afresh on each call, so a change in a parent shows at once: 0.5 under a parent at
    // 0.5 gives 0.25.
    for (const MixerGroup* g = this; g; g = g->parent_.get()) {
        if (g->mute_) return 0.0f;
        v *= g->volume_;
    }
    return v;
}

}  // namespace brindle
