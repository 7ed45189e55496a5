/*
 * Walks a figure between random points with a random rest at each one. Update feeds Advance one
 * frame's time and Wake feeds it the whole time slept, so both follow the same walk and rest
 * rules. Awake must seed the generator before the first target is drawn, and LateUpdate derives
 * the draw order from the final position.
 */
#include "town/human.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"
#include "town/town_scene_world.h"

namespace {
brindle::SpriteRef Pick(const std::vector<brindle::SpriteRef>& set) {
    if (set.empty()) return nullptr;
    return set[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(set.size())))];
}
// A sleep longer than this many legs leaves the walker anywhere on its walk: it is not followed
// leg by leg further.
constexpr int kMaxLegs = 20000;
}  // namespace

void Human::Awake() {
    if (auto* b = bodyRenderer.get()) b->sprite = Pick(bodySprites);
    if (auto* h = headRenderer.get()) h->sprite = Pick(headSprites);
    scale = brindle::Random::Range(0.2f, 0.25f);
    transform().SetLocalScale(scale * sizePerScale);
    // The range starts at 1 because xorshift started from zero yields only zeros.
    rng_ = static_cast<uint32_t>(brindle::Random::Range(1, 0x7fffffff));
}

float Human::Next(float lo, float hi) {
    // xorshift32: a small, fast generator of the walker's own.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the fraction runs from 0 to just below 1; a shifted
    // value of 1 << 23 gives 0.5, midway between the bounds.
    return lo + (hi - lo) * (static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24));
}

void Human::PickTarget() {
    target_ = {Next(-xBound, xBound), Next(-yBound, 0.0f), 0};
    walking_ = true;
}

void Human::Update() {
    if (!started_) {
        started_ = true;
        PickTarget();
    }
    const brindle::Vec3 p = transform().localPosition();
    Advance(brindle::Time::deltaTime());
    const brindle::Vec3 now = transform().localPosition();
    // An unchanged x keeps the last facing, so a resting walker does not turn.
    if (now.x != p.x)
        if (auto* b = bodyRenderer.get()) b->flipX = now.x < p.x;
}

// Spends the time on alternating walks and rests, carrying the remainder over. At speed 1 with 2
// units to go, 5 seconds leave 3 on arrival; a rest of 1.5 then leaves 1.5 for the next walk.
void Human::Advance(double seconds) {
    if (!started_) {
        started_ = true;
        PickTarget();
    }
    brindle::Vec3 p = transform().localPosition();
    for (int legs = 0; seconds > 0 && legs < kMaxLegs; ++legs) {
        if (walking_) {
            const brindle::Vec3 to = target_ - p;
            const float left = to.Length();
            // A speed of zero or below gives no travel time, so the walker jumps to its target. A
            // distance of 0 also gives 0, which keeps the division by left below from being
            // reached.
            const double arrive = speed > 0 ? left / speed : 0;
            if (seconds < arrive) {
                p = p + to * static_cast<float>(seconds * speed / left);
                break;
            }
            seconds -= arrive;
            p = target_;
            walking_ = false;
            rest_ = Next(0.5f, 3.0f);
        } else {
            if (seconds < rest_) {
                rest_ -= static_cast<float>(seconds);
                break;
            }
            seconds -= rest_;
            rest_ = 0;
            PickTarget();
        }
    }
    transform().SetLocalPosition(p);
}

void Human::Sleep() {
    // A repeated call must not move sleptAt_ forward, or the time already slept would be lost.
    if (asleep_) return;
    asleep_ = true;
    sleptAt_ = brindle::Time::timeAsDouble();
    SetEnabled(false);
}

void Human::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    Advance(std::max(0.0, brindle::Time::timeAsDouble() - sleptAt_));
    // Advance leaves the facing alone, so it is set here from the side the target lies on.
    if (auto* b = bodyRenderer.get(); b && walking_) b->flipX = target_.x < transform().localPosition().x;
    SetEnabled(true);
    // Refreshes the draw order at once for the position just reached.
    LateUpdate();
}

void Human::LateUpdate() {
    // Walkers lower on the screen pass in front of those above them, and of the house.
    const int order = town::DepthOrder(transform().position().y);
    if (auto* b = bodyRenderer.get()) b->sortingOrder = order;
    if (auto* h = headRenderer.get()) h->sortingOrder = order + 1;
}
