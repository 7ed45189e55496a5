/*
 * Drives the mower over the lawn one straight run at a time. An accepted swipe sets only a
 * direction; LateUpdate turns that into velocity for the physics body and marks the mower as
 * moving. The run ends when the solid collider hits something, which clears the direction, snaps
 * the mower to the grid and sets the obstacle shaking. Grass is a trigger, so it does not stop the
 * run: entering a tile mows it and reports it to the level controller.
 */
#include "minigames/mower.h"

#include <algorithm>
#include <cmath>

#include "minigames/burst.h"
#include "minigames/grass.h"
#include "minigames/level_controler.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/art_book.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"

using namespace brindle;

// The level controller is not wired here; whoever creates the mower sets it. Without one the mower
// still drives and mows, but nothing is counted.
Mower* Mower::Create(Node* parent) {
    // Its components wake once they are wired to each other.
    ActivationBatch batch;
    Node* n = Node::Create("Mower", parent);
    auto* body = n->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->gravityScale = 0;
    // Hits would otherwise spin the body; the driving direction shows only on the child picture.
    body->freezeRotation = true;
    auto* collider = n->AddComponent<CircleCollider2D>(kRadius);
    Node* picture = Node::Create("Picture", n);
    auto* sprite = picture->AddComponent<SpriteRenderer>();
    sprite->sprite = ArtBook::Get("mowing/mower");
    sprite->sortingOrder = kPictureOrder;
    auto* mower = n->AddComponent<Mower>();
    mower->rb = body;
    mower->body = collider;
    mower->mowerSprite = picture;
    const int effects = kPictureOrder + 20;
    mower->grassParticles =
        minigames::MakeBurst(n, "Clippings", {"mowing/clipping", 7, 2.2f, 360, -3, 0.16f, 0.45f, effects});
    mower->coinParticle =
        minigames::MakeBurst(n, "Coin", {"icon/coin", 1, 2.4f, 20, -5, 0.32f, 0.55f, effects});
    return mower;
}

Vec2 Mower::SnapToGrid(Vec2 p) {
    // nearbyint rounds halfway cases to even under the default rounding mode.
    return {std::nearbyint(p.x / kCell) * kCell, std::nearbyint(p.y / kCell) * kCell};
}

// Needs body to be set already, which is why Create holds activation back until the wiring is
// done.
void Mower::OnEnable() {
    if (Collider2D* c = body.get())
        hitConnection_ = c->onCollisionEnter2D.Connect(*this, [this](const Collision2D& hit) { OnHit(hit); });
}

void Mower::OnDisable() {
    hitConnection_.Disconnect();
}

// An entry counts only while its collider is off; once it is on again the ray in Move sees the
// obstacle itself. The limit on the squared distance means within 0.01 units, far less than the
// 0.78 between cells, so only the same cell matches.
bool Mower::ShakingObstacleAhead(Vec3 dir) const {
    const Vec2 next = SnapToGrid(transform().position().xy() + dir.xy() * kCell);
    return std::any_of(shaking_.begin(), shaking_.end(), [&](const Shaking& s) {
        const Collider2D* c = s.collider.get();
        return c && !c->enabled() && (s.cell - next).LengthSquared() < 1e-4f;
    });
}

void Mower::Move(Vec3 dir) {
    LevelControler* level = levelControler.get();
    // moving is set in LateUpdate, not here, so a second swipe in the same frame still replaces
    // the first.
    if (moving || (level && level->finished)) return;
    const RaycastHit2D hit = Physics2D::Raycast(transform().position().xy(), dir.xy(), kLookAhead, layermask);
    const bool blocked = hit || ShakingObstacleAhead(dir);
    if (!blocked) {
        if (Node* picture = mowerSprite.get()) {
            // The angles take the picture to face up when unturned: 90 is left, 180 down and 270
            // right. A blocked swipe leaves the picture as it was.
            float angle = dir.y > 0 ? 0.0f : dir.y < 0 ? 180.0f : dir.x < 0 ? 90.0f : 270.0f;
            picture->transform().SetLocalRotation(angle);
        }
    }
    if (blocked) {
        moveDir = {};
        return;
    }
    moveDir = dir;
    if (AudioManager* audio = AudioManager::Find()) audio->PlayMowerRun();
}

void Mower::LateUpdate() {
    Rigidbody2D* r = rb.get();
    if (!r) return;
    // Written anew each frame from moveDir, so the run keeps its speed whatever physics did to the
    // velocity in between.
    r->velocity = moveDir.xy() * kSpeed;
    // Set only here and cleared only in OnHit, so a started run takes no swipes until it hits
    // something.
    if (r->velocity.LengthSquared() >= 1e-10f) moving = true;
}

void Mower::OnHit(const Collision2D& hit) {
    moveDir = {};
    moving = false;
    if (Rigidbody2D* r = rb.get()) r->velocity = {};
    if (LevelControler* level = levelControler.get()) level->DisplayTutorialText();
    // Undoes the small offset left by stopping against a collider: x = 2.05 is 2.63 cells, which
    // rounds to 3 and gives 2.34. The next run then starts in the middle of its lane.
    const Vec2 snapped = SnapToGrid(transform().position().xy());
    transform().SetPosition({snapped, 0});
    if (AudioManager* audio = AudioManager::Find()) audio->PlayStoneHit();

    Collider2D* obstacle = hit.collider;
    if (!obstacle) return;
    // The obstacle shakes off the hit; its collider rests meanwhile, so the shake cannot knock
    // the mower again.
    std::erase_if(shaking_, [](const Shaking& s) { return !s.collider.get() || s.collider->enabled(); });
    // Added after the clean-up above, which drops entries with an enabled collider and would
    // remove this one too. The cell is read before the shake moves the obstacle.
    shaking_.push_back({Ref<Collider2D>(obstacle), SnapToGrid(obstacle->transform().position().xy())});
    obstacle->SetEnabled(false);
    // The obstacle may be destroyed before the shake ends, so the callback looks it up again.
    Ref<Collider2D> again(obstacle);
    Tween::ShakePosition(&obstacle->node(), kShakeTime, kShakeStrength, kShakeVibrato).OnComplete([again] {
        if (Collider2D* c = again.get()) c->SetEnabled(true);
    });
}

void Mower::OnTriggerEnter2D(Collider2D& other) {
    Grass* grass = other.node().GetComponent<Grass>();
    // A tile whose Mow returns false is neither removed nor counted, which keeps the progress
    // equal to the tiles really mowed.
    if (!grass || !grass->Mow(moveDir)) return;
    Node::Destroy(&grass->node());
    if (ParticleSystem* p = grassParticles.get()) p->Play();
    if (ParticleSystem* p = coinParticle.get()) p->Play();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayCoinPickup();
    if (LevelControler* level = levelControler.get()) level->CollectGrass(transform().position());
}
