/*
 * Turns a BurstStyle into a particle system that throws all its pictures at once, then shrinks and
 * fades them while gravity acts.
 */
#include "minigames/burst.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/particles.h"

namespace minigames {

brindle::ParticleSystem* MakeBurst(brindle::Node* parent, const std::string& name, const BurstStyle& style) {
    brindle::Node* n = brindle::Node::Create(name, parent);
    auto* p = n->AddComponent<brindle::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    // Shorter than the drive over one tile, so every tile throws its own.
    p->duration = 0.1f;
    // No steady stream: the single burst at time 0 supplies all style.count pictures.
    p->emissionRate = 0;
    p->bursts = {{0.0f, style.count}};
    p->lifetime = style.lifetime;
    // A style speed of 2 gives launches between 1 and 2, so the pictures spread out instead of
    // moving as one ring.
    p->startSpeedMin = style.speed * 0.5f;
    p->startSpeedMax = style.speed;
    p->direction = 90;
    p->spread = style.spread;
    p->gravity = {0, style.gravity};
    p->startSize = style.size;
    p->endSize = style.size * 0.6f;
    p->startColor = brindle::Color::White();
    p->endColor = brindle::Color::White().WithAlpha(0);
    p->sprite = brindle::ArtBook::Get(style.picture);
    p->sortingOrder = style.sortingOrder;
    return p;
}

}  // namespace minigames
