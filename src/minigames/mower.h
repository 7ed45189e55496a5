// The lawn mower: it drives straight in the swiped direction until an obstacle stops it, then
// snaps to the cell grid; every grass trigger it enters is mowed. It moves on its Box2D body,
// so walls, stones and beds stop it where they really are.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"

namespace brindle {
class Collider2D;
class Node;
class ParticleSystem;
class Rigidbody2D;
struct Collision2D;
}  // namespace brindle
class LevelControler;

class Mower : public brindle::Component {
public:
    static constexpr float kSpeed = 5;         // world units per second
    static constexpr float kLookAhead = 0.5f;  // an obstacle this close blocks a start
    static constexpr float kCell = 0.78f;      // the grid it snaps to
    static constexpr float kShakeTime = 0.1f, kShakeStrength = 0.1f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kRadius = 0.3f;  // its collider: clear of the lanes beside it
    static constexpr int kPictureOrder = 40;

    // A mower under `parent`: its Dynamic body with a round collider, its picture and the
    // clippings and coin that fly off each mowed tile.
    static Mower* Create(brindle::Node* parent);

    brindle::Vec3 moveDir;  // zero when standing
    brindle::Ref<LevelControler> levelControler;
    brindle::Ref<brindle::Rigidbody2D> rb;
    bool moving = false;
    brindle::Ref<brindle::Node> mowerSprite;  // turned to face the driving direction
    unsigned layermask = 64;                  // obstacle layers for the look-ahead (layer 6)
    brindle::Ref<brindle::ParticleSystem> grassParticles, coinParticle;
    brindle::Ref<brindle::Collider2D> body;  // its own solid collider, whose hits stop it

    // dir is one of the four unit vectors. Ignored while driving or once the lawn is finished.
    void Move(brindle::Vec3 dir);
    // x and y to the nearest multiples of the cell size (halfway to the even one).
    static brindle::Vec2 SnapToGrid(brindle::Vec2 p);

    void OnEnable() override;
    void OnDisable() override;
    // The velocity of the next physics step, after this frame's swipes.
    void LateUpdate() override;
    void OnTriggerEnter2D(brindle::Collider2D& other) override;

private:
    void OnHit(const brindle::Collision2D& hit);
    bool ShakingObstacleAhead(brindle::Vec3 dir) const;

    // An obstacle shaking after a hit has its collider off, so the look-ahead ray would miss
    // it; its cell is remembered until it stands still again.
    struct Shaking {
        brindle::Ref<brindle::Collider2D> collider;
        brindle::Vec2 cell;
    };
    std::vector<Shaking> shaking_;
    brindle::ScopedConnection hitConnection_;
};
