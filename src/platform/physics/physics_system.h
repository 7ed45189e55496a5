// The 2D physics world (Box2D behind a pimpl): keeps bodies in step with their nodes, steps the
// world once a frame, reports trigger and collision contacts, and answers the queries.
//
// Body rules. Every Rigidbody2D is one body holding the colliders on its node and below it (the
// nearest Rigidbody2D up the hierarchy wins); a collider without one is a static body of its own.
// Box2D only makes contacts when one side is dynamic, so Kinematic and Dynamic rigidbodies are
// both Box2D dynamic bodies (a Kinematic one is very heavy, never sleeps, and its solid contacts
// are solved only against Dynamic ones). A trigger pair therefore needs at least one collider
// with a Kinematic or Dynamic Rigidbody2D; two loose colliders never report each other.
//
// Contacts. Trigger enter and exit go once each to every enabled component of both colliders'
// nodes (and of the node of the rigidbody each is attached to); solid contacts with a Dynamic
// body raise Collider2D::onCollisionEnter2D/Exit2D on both colliders. Disabling or destroying a
// collider reports its exits at once. Contacts are worked out after the step, so a pair that
// touches and parts again within one frame is not reported.
//
// Nodes lead: before a step (and before any query) every body is moved to its node's world
// transform where that has changed; a shape is rebuilt when the node's scale or the collider's
// own shape changes. After the step, bodies that moved by velocity write their place back.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/physics2d.h"

namespace brindle {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem : public EngineSystem {
public:
    // Picks up the colliders and rigidbodies that are already enabled in the loaded scenes.
    PhysicsSystem();
    ~PhysicsSystem() override;

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Brings every body up to date with its node; queries call it themselves.
    void SyncTransforms();
    // Sync, step the world by `dt` seconds and report contacts; the Physics phase calls it with
    // the frame's scaled time.
    void Simulate(float dt);

    void OverlapPoint(Vec2 point, unsigned layerMask, std::vector<Collider2D*>& out);
    void OverlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<Collider2D*>& out);
    void Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask, bool nearestOnly,
                 std::vector<RaycastHit2D>& out);
    bool ColliderOverlapPoint(const Collider2D& collider, Vec2 point);

    // Registration, called by the components. Unregistering ends the collider's contacts and
    // reports their exits (unless told not to: a collider being destroyed outside the lifecycle).
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider, bool reportExits = true);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    // Counts for tests and diagnostics: Box2D bodies and fixtures in the world.
    int bodyCount() const;
    int fixtureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brindle
