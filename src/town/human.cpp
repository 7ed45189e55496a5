#include "town/human.h"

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
}  // namespace

void Human::Awake() {
    if (auto* b = bodyRenderer.get()) b->sprite = Pick(bodySprites);
    if (auto* h = headRenderer.get()) h->sprite = Pick(headSprites);
    scale = brindle::Random::Range(0.2f, 0.25f);
    transform().SetLocalScale(scale * sizePerScale);
}

void Human::OnEnable() {
    StartRoutine(Wander());
}

brindle::Routine Human::Wander() {
    for (;;) {
        target_ = {brindle::Random::Range(-xBound, xBound), brindle::Random::Range(-yBound, 0.0f), 0};
        walking_ = true;
        for (;;) {
            brindle::Vec3 p = transform().localPosition();
            brindle::Vec3 to = target_ - p;
            const float step = speed * brindle::Time::deltaTime();
            const float left = to.Length();
            if (left <= step) {
                transform().SetLocalPosition(target_);
                break;
            }
            transform().SetLocalPosition(p + to * (step / left));
            if (auto* b = bodyRenderer.get()) b->flipX = to.x < 0;
            co_await brindle::NextFrame();
        }
        walking_ = false;
        co_await brindle::Wait(brindle::Random::Range(0.5f, 3.0f));
    }
}

void Human::LateUpdate() {
    // Walkers lower on the screen pass in front of those above them, and of the house.
    const int order = town::DepthOrder(transform().position().y);
    if (auto* b = bodyRenderer.get()) b->sortingOrder = order;
    if (auto* h = headRenderer.get()) h->sortingOrder = order + 1;
}
