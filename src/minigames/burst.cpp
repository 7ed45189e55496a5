#include "minigames/burst.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/particles.h"

namespace minigames {

brindle::ParticleSystem* MakeBurst(brindle::Node* parent, const std::string& name, const BurstSpec& spec) {
    brindle::Node* n = brindle::Node::Create(name, parent);
    auto* p = n->AddComponent<brindle::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    // Shorter than the drive over one tile, so every tile throws its own.
    p->duration = 0.1f;
    p->emissionRate = 0;
    p->bursts = {{0.0f, spec.count}};
    p->lifetime = spec.lifetime;
    p->startSpeedMin = spec.speed * 0.5f;
    p->startSpeedMax = spec.speed;
    p->direction = 90;
    p->spread = spec.spread;
    p->gravity = {0, spec.gravity};
    p->startSize = spec.size;
    p->endSize = spec.size * 0.6f;
    p->startColor = brindle::Color::White();
    p->endColor = brindle::Color::White().WithAlpha(0);
    p->sprite = brindle::ArtBook::Get(spec.picture);
    p->sortingOrder = spec.sortingOrder;
    return p;
}

}  // namespace minigames
