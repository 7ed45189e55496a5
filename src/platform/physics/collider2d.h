// 2D colliders: the shapes that physics queries hit and that report trigger and collision
// contacts. A collider follows its node's world transform; see PhysicsSystem for the body rules.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/signal.h"

namespace brindle {

class PhysicsSystem;
class Rigidbody2D;

// One contact between two solid colliders, as seen by the collider that raises it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the collider raising the event
    Vec2 point{};                         // a contact point in world space (enter only)
    Vec2 normal{};                        // unit, from `collider` toward `otherCollider` (enter only)
    Vec2 relativeVelocity{};              // of `collider` relative to `otherCollider` (enter only)
};

// A collider's outline in its node's space, offset applied: a circle, or a simple polygon.
struct ColliderShape {
    bool isCircle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;
    bool operator==(const ColliderShape&) const = default;
};

// What a collider's shape is made from, cheap to compare: the physics world rebuilds a
// collider's fixtures only when this or its placement changed.
struct ColliderKey {
    Vec2 offset{};
    Vec2 size{};          // a box's size, a circle's radius in x
    uint64_t points = 0;  // a polygon's corners, hashed
    bool trigger = false;
    bool operator==(const ColliderKey&) const = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};  // in the node's space, so it turns and scales with the node

    // Raised on this collider when it starts or stops touching a solid collider; at least one
    // of the two must be attached to a Dynamic Rigidbody2D.
    Signal<const Collision2D&> onCollisionEnter2D;
    Signal<const Collision2D&> onCollisionExit2D;

    int layer() const;
    // World-space box around the shape; invalid while the collider is disabled or inactive.
    Bounds bounds() const;
    // Whether the world point is inside this collider as physics sees it (false while disabled).
    bool OverlapPoint(Vec2 worldPoint) const;
    // The enabled Rigidbody2D on this node or the nearest parent that has one, else null.
    Rigidbody2D* attachedRigidbody() const;

    virtual void GetShape(ColliderShape& out) const = 0;
    virtual ColliderKey Key() const;
    // The shape in world space: polygon corners, or a circle's centre and radius.
    ColliderShape worldShape() const;

    // Registration with the physics world; subclasses leave these alone.
    void OnEnable() final;
    void OnDisable() final;
    ~Collider2D() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    int slot_ = -1;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_) : size(size_) {}
    void GetShape(ColliderShape& out) const override;
    ColliderKey Key() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_) : radius(radius_) {}
    void GetShape(ColliderShape& out) const override;
    ColliderKey Key() const override;
};

// Any simple polygon, convex or not, in either winding; physics splits it into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points_) : points(std::move(points_)) {}
    void GetShape(ColliderShape& out) const override;
    ColliderKey Key() const override;
};

}  // namespace brindle
