// Physics queries (points, circles, rays) on the current engine's PhysicsSystem, in the static
// vocabulary game code uses. Without a PhysicsSystem they log a warning and find nothing.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

class Collider2D;
class PhysicsSystem;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};   // of the surface hit; for a ray that starts inside, the reverse of its direction
    float distance = 0;
    float fraction = 0;  // distance / the ray's length (the longest ray cast when it is infinite)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr unsigned AllLayers = ~0u;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The topmost collider at the point: lowest world z (nearest the viewer), then the most
    // recently created. The *All forms return every hit in that order.
    static Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, unsigned layerMask = AllLayers);
    static int OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results, unsigned layerMask = AllLayers);

    static Collider2D* OverlapCircle(Vec2 center, float radius, unsigned layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, unsigned layerMask = AllLayers);
    // Fills `results` with up to its size hits, in the order above; returns how many.
    static int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                     unsigned layerMask = AllLayers);

    // The nearest hit along the ray (none: a hit whose collider is null). A zero direction or a
    // zero distance makes it a point query when queriesStartInColliders is on.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                                unsigned layerMask = AllLayers);
    // Every collider the ray hits, once each, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                                unsigned layerMask = AllLayers);
    static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                               float distance = Infinity, unsigned layerMask = AllLayers);

    // Whether queries and rays report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether a ray that starts inside a collider reports it at distance 0 (on by default).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool hit);
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    // Moves every body to its node now; queries do this by themselves.
    static void SyncTransforms();

    static PhysicsSystem* system();
};

}  // namespace brindle
