/*
 * Builds one-shot particle bursts that stay idle until they are played. Sparkle and Confetti both
 * set up their emitters through Burst and then add their own speeds, with confetti also getting a
 * direction and gravity. Confetti returns the emitter on its root node, so PlayWithChildren, given
 * that one, reaches the other colours below it.
 */
#include "minigames/puzzle_effects.h"

#include "platform/engine/node.h"
#include "platform/render/particles.h"

using brindle::Color;
using brindle::ParticleSystem;

namespace {

ParticleSystem* Burst(brindle::Node* node, int count, float lifetime, Color from, Color to, float size,
                      int sortingOrder) {
    auto* p = node->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = lifetime;
    p->emissionRate = 0;
    // The emission rate is zero, so the particles come from this single burst and each play gives
    // a fixed count.
    p->bursts = {{0, count}};
    p->lifetime = lifetime;
    p->spread = 360;
    p->startColor = from;
    p->endColor = to;
    p->startSize = size;
    p->endSize = size * 0.3f;
    p->sortingOrder = sortingOrder;
    return p;
}

}  // namespace

ParticleSystem* PuzzleEffects::Sparkle(brindle::Node* parent, int sortingOrder) {
    brindle::Node* n = brindle::Node::Create("Sparkle", parent);
    auto* p = Burst(n, 18, 0.55f, Color::Rgb(0xfff3a0), Color::Rgb(0xffc640, 0), 0.16f, sortingOrder);
    p->startSpeedMin = 0.8f;
    p->startSpeedMax = 2.0f;
    return p;
}

ParticleSystem* PuzzleEffects::Confetti(brindle::Node* parent, const std::string& name, int sortingOrder) {
    const Color colours[] = {Color::Rgb(0xffd23f), Color::Rgb(0xff6b8b), Color::Rgb(0x4fc3f7),
                             Color::Rgb(0x7bd389), Color::Rgb(0xffffff)};
    brindle::Node* root = brindle::Node::Create(name, parent);
    ParticleSystem* first = nullptr;
    for (const Color& c : colours) {
        // The first colour sits on the root itself and the other four on children of it, 5 x 26 =
        // 130 pieces together.
        brindle::Node* n = first ? brindle::Node::Create("Colour", root) : root;
        ParticleSystem* p = Burst(n, 26, 2.2f, c, c.WithAlpha(0), 0.14f, sortingOrder);
        p->direction = 90;
        p->spread = 110;
        p->startSpeedMin = 3.0f;
        p->startSpeedMax = 6.5f;
        p->gravity = {0, -5.5f};
        if (!first) first = p;
    }
    return first;
}

void PuzzleEffects::PlayWithChildren(ParticleSystem& effect) {
    for (auto* p : effect.node().GetComponentsInChildren<ParticleSystem>()) p->Play();
}
