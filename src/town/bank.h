// The bank building: tapping it offers a bank upgrade for diamonds; an upgrade puts up
// scaffolding for three seconds and reveals the bigger bank.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace brindle {
class Node;
class ParticleSystem;
class SpriteRenderer;
}  // namespace brindle

class Bank : public brindle::Component {
public:
    static constexpr float kBuildSeconds = 3.0f;
    static constexpr int32_t kPictures = 5;  // town/bank/0..4; higher levels keep the last

    brindle::Ref<brindle::SpriteRenderer> spriteRenderer;
    brindle::Ref<brindle::Node> buildAnimation;
    float buildAnimationScale = 1.1f;  // the scaffolding's full size
    brindle::Ref<brindle::ParticleSystem> completeParticles;
    int32_t lvl = 0;

    // Shows the bank of that level at once.
    void Setup(int32_t level);
    // One level up, behind the build animation.
    void Upgrade();
    // The scaffolding at full size for three seconds, then shrinking away; the particles, and
    // the bank at its level.
    void PlayBuildAnimation();
    bool animating() const { return animating_; }

private:
    void ShowPicture();
    brindle::Routine BuildAnimation();
    brindle::Tween shrink_;
    bool animating_ = false;
};
