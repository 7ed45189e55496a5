/*
 * Derives world outlines, bounds and change keys from each collider's local shape, and ties
 * colliders to the physics world. Subclasses supply GetShape in node space, worldShape() carries
 * it through the node's matrix, and bounds() boxes the result. Enabling registers with
 * PhysicsSystem; disabling or destruction unregisters through system_. Key() condenses the same
 * fields GetShape reads, so a new field that alters the outline must go into both.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace brindle {

int Collider2D::layer() const { return node().layer(); }

// With axis scales 2 and 3, a circle of radius 0.5 gets a world radius of 1.5. Polygon corners go
// through the full matrix, so they also take uneven scale.
ColliderShape Collider2D::worldShape() const {
    ColliderShape s;
    GetShape(s);
    const Mat3& m = transform().localToWorld();
    if (s.isCircle) {
        s.center = m.Apply(s.center);
        // A circle stays round: it takes the larger of the two axis scales.
        s.radius *= std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    } else {
        for (Vec2& p : s.points) p = m.Apply(p);
    }
    return s;
}

Bounds Collider2D::bounds() const {
    Bounds b;
    if (!isActiveAndEnabled()) return b;
    ColliderShape s = worldShape();
    if (s.isCircle) {
        // Written as a negated test so that a NaN radius is turned away along with zero and
        // negative ones.
        if (!(s.radius > 0)) return b;
        b.Encapsulate(s.center - Vec2{s.radius, s.radius});
        b.Encapsulate(s.center + Vec2{s.radius, s.radius});
    } else {
        for (Vec2 p : s.points) b.Encapsulate(p);
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!system_) {
        if (isActiveAndEnabled())
            Log::Warning("Collider2D.OverlapPoint on '" + node().path() + "': no PhysicsSystem in the engine");
        return false;
    }
    return system_->ColliderOverlapPoint(*this, worldPoint);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search starts at this node and climbs; a disabled body is passed over, so an enabled one
    // further up can still be found.
    for (const Node* n = &node(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::OnEnable() {
    Engine* e = Engine::TryCurrent();
    // With no engine or no PhysicsSystem at this moment, nothing is registered, and this class
    // tries again only at the next enable.
    if (PhysicsSystem* ps = e ? e->GetSystem<PhysicsSystem>() : nullptr) ps->Register(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Collider2D::~Collider2D() {
    // The lifecycle disables a collider before destroying it; this only covers teardown paths
    // that skip it, and a half-destroyed collider must not be handed to exit callbacks.
    if (system_) system_->Unregister(*this, false);
}

ColliderKey Collider2D::Key() const {
    ColliderKey k;
    k.offset = offset;
    k.trigger = isTrigger;
    return k;
}

ColliderKey BoxCollider2D::Key() const {
    ColliderKey k = Collider2D::Key();
    // The raw size is stored, so changing its sign changes the key even though GetShape gives the
    // same box.
    k.size = size;
    return k;
}

ColliderKey CircleCollider2D::Key() const {
    ColliderKey k = Collider2D::Key();
    k.size = {radius, 0};
    return k;
}

ColliderKey PolygonCollider2D::Key() const {
    ColliderKey k = Collider2D::Key();
    // FNV-1a over the corners' bits; the count goes in too, so a dropped corner always shows.
    uint64_t h = 1469598103934665603ull ^ points.size();
    for (const Vec2& p : points) {
        uint32_t bits[2];
        // Hashing raw bits makes any change of value count; even 0 and -0 differ.
        std::memcpy(bits, &p.x, sizeof(float));
        std::memcpy(bits + 1, &p.y, sizeof(float));
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
    k.points = h;
    return k;
}

void BoxCollider2D::GetShape(ColliderShape& out) const {
    // Taking absolute values keeps the corners counter-clockwise for negative sizes. Size (2, -4)
    // at offset (1, 0) gives (0, -2), (2, -2), (2, 2), (0, 2).
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    out.isCircle = false;
    out.center = {};
    out.radius = 0;
    out.points.assign({offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy},
                       offset + Vec2{-hx, hy}});
}

void CircleCollider2D::GetShape(ColliderShape& out) const {
    out.isCircle = true;
    out.center = offset;
    out.radius = radius;
    // Old corners must go, since a reused `out` would otherwise compare unequal to a fresh circle.
    out.points.clear();
}

void PolygonCollider2D::GetShape(ColliderShape& out) const {
    out.isCircle = false;
    out.center = {};
    out.radius = 0;
    out.points.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) out.points[i] = points[i] + offset;
}

}  // namespace brindle
