#include "platform/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <compare>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/physics/rigidbody2d.h"

namespace brindle {

namespace {

// Box2D welds corners closer than half its linear slop (0.0025) and asserts when a polygon
// collapses; welding at twice that ourselves means it never drops a corner of a shape we pass.
constexpr float kWeld = 0.005f;
constexpr float kMinArea = 1e-5f;    // smaller pieces are dropped (Box2D divides by the area)
constexpr float kMinRadius = 1e-4f;  // a circle scaled to nothing is absent, as is a flat polygon
constexpr float kMaxRay = 1e5f;      // how far an "infinite" ray reaches, in world units
constexpr float kMaxSubstep = 1.0f / 60.0f;
constexpr int kMaxSubsteps = 8;
constexpr float kKinematicMass = 1e6f;  // heavy enough that Dynamic bodies never push it visibly
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Mat3& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool Near(float x, float y) { return std::fabs(x - y) <= 1e-5f * (1.0f + std::max(std::fabs(x), std::fabs(y))); }
bool Near(const Mat3& p, const Mat3& q) {
    return Near(p.a, q.a) && Near(p.b, q.b) && Near(p.c, q.c) && Near(p.d, q.d) && Near(p.tx, q.tx) &&
           Near(p.ty, q.ty);
}

// Layers are bits 0..31 of a mask; the all-layers mask also takes nodes whose layer is out of
// that range, any other mask never does (and no shift ever goes past 31).
bool LayerMatches(int layer, unsigned mask) {
    if (mask == ~0u) return true;
    if (layer < 0 || layer > 31) return false;
    return ((mask >> layer) & 1u) != 0;
}

// The frame a body sits in: its node's world position and rotation, without scale.
Mat3 BodyFrame(const Transform& t) {
    const Mat3& m = t.localToWorld();
    return Mat3::TRS({m.tx, m.ty}, t.rotation(), {1, 1});
}

float MaxAxisScale(const Mat3& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// Box2D asserts on polygons it cannot hull; check what it would check, with room to spare.
bool SafeForBox2D(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if ((piece[i] - piece[j]).LengthSquared() < 0.75f * kWeld * 0.75f * kWeld) return false;
    return PolygonGeometry::SignedArea(piece) >= kMinArea;
}

// The topmost first: lowest world z (nearest the viewer), then the most recently created.
void SortTopmost(std::vector<Collider2D*>& list) {
    std::stable_sort(list.begin(), list.end(), [](Collider2D* x, Collider2D* y) {
        float zx = x->transform().position().z, zy = y->transform().position().z;
        if (zx != zy) return zx < zy;
        return x->instanceId() > y->instanceId();
    });
}

}  // namespace

struct PhysicsSystem::Impl : public TransformWatcher {
    struct ColliderEntry {
        Collider2D* collider = nullptr;  // null: free slot
        Ref<Collider2D> ref;
        int owner = -1;            // slot of the rigidbody whose body holds the fixtures; -1: own body
        uint64_t ownerGen = 0;     // generation of that body when the fixtures were made
        b2Body* ownBody = nullptr;
        std::vector<b2Fixture*> fixtures;
        uint64_t version = 0;      // node transform version last synced
        uint64_t epoch = 0;        // rigidbody epoch when the owner was last looked up
        ColliderShape shape;       // what the fixtures were built from
        Mat3 toBody{};             // node space to body space, when built
        bool built = false;
        bool trigger = false;
        bool warned = false;
        bool moved = true;  // its transform or a parent's changed since the last sync
        ColliderKey key;    // what the shape was last synced from
    };

    struct BodyEntry {
        Rigidbody2D* rb = nullptr;  // null: free slot
        Ref<Rigidbody2D> ref;
        b2Body* body = nullptr;
        uint64_t gen = 0;
        uint64_t version = 0;
        RigidbodyType2D type = RigidbodyType2D::Kinematic;
        float gravityScale = 0;
        float mass = 1;
        Vec2 appliedVelocity{};
        bool massDirty = false;
        b2Vec2 prePos{};
        float preAngle = 0;
    };

    struct PairKey {
        uint64_t a = 0, b = 0;
        bool trigger = false;
        auto operator<=>(const PairKey&) const = default;
    };

    struct Pair {
        PairKey key;
        Ref<Collider2D> a, b;  // a has the lower instance id
        Vec2 point{}, normal{};  // normal from a toward b
        Vec2 velA{}, velB{};
    };

    struct Event {
        bool enter;
        Pair pair;
    };

    class Listener : public b2ContactListener {
    public:
        explicit Listener(Impl& impl) : impl_(impl) {}
        // Only contacts with a Dynamic rigidbody on one side push anything; the rest (Kinematic
        // against Kinematic or static) are kept for reporting but never solved.
        void PreSolve(b2Contact* contact, const b2Manifold*) override {
            if (!impl_.TrulyDynamic(contact->GetFixtureA()->GetBody()) &&
                !impl_.TrulyDynamic(contact->GetFixtureB()->GetBody()))
                contact->SetEnabled(false);
        }

    private:
        Impl& impl_;
    };

    explicit Impl(PhysicsSystem& o) : owner(o), world(b2Vec2(0, 0)), listener(*this) {
        // Kinematic bodies are moved by teleporting; continuous collision would fight that.
        world.SetContinuousPhysics(false);
        // Nothing here applies forces (velocities are set directly), so there are none to clear
        // after each step, and clearing them walks every body.
        world.SetAutoClearForces(false);
        world.SetContactListener(&listener);
    }
    ~Impl() {
        for (ColliderEntry& e : colliders)
            if (e.collider) e.collider->transform().Unwatch(this);
    }

    // A collider's node (or a parent of it) moved: the collider joins the next sync's list.
    void TransformMoved(Transform& t) override {
        for (auto& comp : t.node().components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->system_ == &owner) {
                colliders[static_cast<size_t>(c->slot_)].moved = true;
            }
    }

    PhysicsSystem& owner;
    b2World world;
    Listener listener;
    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    uint64_t rbEpoch = 1;
    uint64_t syncedEpoch = 0;  // rbEpoch at the last full sync
    uint64_t bodyGen = 0;
    std::vector<Pair> active;  // pairs whose enter was reported and whose exit was not yet
    bool quiet = false;
    ColliderShape scratch;

    bool TrulyDynamic(b2Body* body) const {
        uintptr_t slot = body->GetUserData().pointer;
        if (slot == 0) return false;
        const BodyEntry& e = bodies[slot - 1];
        return e.rb && e.type == RigidbodyType2D::Dynamic;
    }

    ColliderEntry* EntryOf(b2Fixture* f) {
        uintptr_t slot = f->GetUserData().pointer;
        if (slot == 0 || slot > colliders.size()) return nullptr;
        ColliderEntry& e = colliders[slot - 1];
        return e.collider ? &e : nullptr;
    }

    bool Registered(const Collider2D* c) const { return c && c->system_ == &owner; }

    bool PassesFilter(const Collider2D& c, unsigned mask) const {
        return LayerMatches(c.layer(), mask) && (owner.queriesHitTriggers || !c.isTrigger);
    }

    // --- bodies -------------------------------------------------------------------------------

    void CreateBody(BodyEntry& b, int slot) {
        Rigidbody2D& rb = *b.rb;
        const Transform& t = rb.transform();
        const Mat3& m = t.localToWorld();
        const bool dynamic = rb.bodyType == RigidbodyType2D::Dynamic;
        b2BodyDef def;
        def.type = rb.bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
        def.position = b2Vec2(m.tx, m.ty);
        def.angle = t.rotation() * kDeg2Rad;
        def.allowSleep = false;  // a sleeping body stops updating its contacts
        def.fixedRotation = !dynamic || rb.freezeRotation;
        def.gravityScale = dynamic ? rb.gravityScale : 0;
        Vec2 vel = Finite(rb.velocity) ? rb.velocity : Vec2{};
        if (def.type != b2_staticBody) def.linearVelocity = B(vel);
        def.userData.pointer = static_cast<uintptr_t>(slot) + 1;
        b.body = world.CreateBody(&def);
        b.gen = ++bodyGen;
        b.type = rb.bodyType;
        b.version = t.version();
        b.gravityScale = def.gravityScale;
        b.mass = rb.mass;
        b.appliedVelocity = rb.velocity;
        b.massDirty = true;
    }

    // The fixtures on the body go with it; the colliders rebuild theirs on the next sync.
    void DestroyBody(BodyEntry& b, int slot) {
        if (!b.body) return;
        for (ColliderEntry& e : colliders)
            if (e.collider && e.owner == slot) {
                e.fixtures.clear();
                e.built = false;
            }
        world.DestroyBody(b.body);
        b.body = nullptr;
    }

    void SyncBody(BodyEntry& b, int slot) {
        Rigidbody2D& rb = *b.rb;
        Transform& t = rb.transform();
        const bool finite = Finite(t.localToWorld()) && std::isfinite(t.rotation());
        const bool want = rb.simulated && finite;
        if (b.body && (rb.bodyType != b.type || !want)) DestroyBody(b, slot);
        if (!b.body && want) CreateBody(b, slot);
        if (!b.body) return;

        const uint64_t v = t.version();
        if (v != b.version) {
            const Mat3& m = t.localToWorld();
            b.body->SetTransform(b2Vec2(m.tx, m.ty), t.rotation() * kDeg2Rad);
            b.version = v;
        }
        if (b.type == RigidbodyType2D::Static) return;
        const bool dynamic = b.type == RigidbodyType2D::Dynamic;
        const float gs = dynamic && std::isfinite(rb.gravityScale) ? rb.gravityScale : 0;
        if (gs != b.gravityScale) {
            b.body->SetGravityScale(gs);
            b.gravityScale = gs;
        }
        const bool fixed = !dynamic || rb.freezeRotation;
        if (fixed != b.body->IsFixedRotation()) {
            b.body->SetFixedRotation(fixed);
            b.massDirty = true;
        }
        if (rb.mass != b.mass) {
            b.mass = rb.mass;
            b.massDirty = true;
        }
        if (rb.velocity != b.appliedVelocity) {
            if (!Finite(rb.velocity)) {
                Log::Warning("Rigidbody2D on '" + rb.node().path() + "': velocity is not finite; using zero");
                rb.velocity = {};
            }
            b.body->SetLinearVelocity(B(rb.velocity));
            b.appliedVelocity = rb.velocity;
        }
    }

    void ApplyMass(BodyEntry& b) {
        b.massDirty = false;
        if (!b.body || b.type == RigidbodyType2D::Static) return;
        b2MassData md;
        if (b.type == RigidbodyType2D::Dynamic) {
            // Box2D derives mass from area; scale it so the body weighs what its Rigidbody2D says.
            b.body->ResetMassData();
            b.body->GetMassData(&md);
            const float target = std::isfinite(b.mass) && b.mass > 0 ? b.mass : 1.0f;
            if (md.mass <= 0) return;
            const float k = target / md.mass;
            md.mass = target;
            md.I *= k;
        } else {
            md.mass = kKinematicMass;
            md.center = b2Vec2(0, 0);
            md.I = 0;
        }
        b.body->SetMassData(&md);
    }

    // --- colliders ----------------------------------------------------------------------------

    int FindOwner(const Collider2D& c) const {
        for (const Node* n = &c.node(); n; n = n->parent())
            for (auto& comp : n->components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->system_ == &owner)
                    return rb->slot_;
        return -1;
    }

    b2Body* FixtureBody(const ColliderEntry& e) {
        if (e.owner < 0) return e.ownBody;
        BodyEntry& b = bodies[static_cast<size_t>(e.owner)];
        return b.body && b.gen == e.ownerGen ? b.body : nullptr;
    }

    void DestroyFixtures(ColliderEntry& e) {
        if (!e.fixtures.empty()) {
            if (b2Body* body = FixtureBody(e)) {
                for (b2Fixture* f : e.fixtures) body->DestroyFixture(f);
                if (e.owner >= 0) bodies[static_cast<size_t>(e.owner)].massDirty = true;
            }
        }
        e.fixtures.clear();
        e.built = false;
    }

    void DropBodyAndFixtures(ColliderEntry& e) {
        DestroyFixtures(e);
        if (e.ownBody) {
            world.DestroyBody(e.ownBody);
            e.ownBody = nullptr;
        }
    }

    void BuildFixtures(ColliderEntry& e, int slot, b2Body* body, const Mat3& toBody) {
        Collider2D& col = *e.collider;
        b2FixtureDef fd;
        fd.isSensor = col.isTrigger;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.restitution = 0;
        fd.userData.pointer = static_cast<uintptr_t>(slot) + 1;
        // A shape is unusable on its own (not merely scaled to nothing) when the node's scale is
        // sound; that deserves a warning, once.
        const float det = toBody.a * toBody.d - toBody.b * toBody.c;
        auto unusable = [&](const char* why) {
            if (std::fabs(det) > 1e-8f && !e.warned) {
                e.warned = true;
                Log::Warning(std::string(why) + " on '" + col.node().path() + "'; it takes no part in physics");
            }
        };
        if (scratch.isCircle) {
            Vec2 c = toBody.Apply(scratch.center);
            float r = scratch.radius * MaxAxisScale(toBody);
            if (!(r >= kMinRadius) || !Finite(c)) return unusable("CircleCollider2D has no usable radius");
            b2CircleShape s;
            s.m_p = B(c);
            s.m_radius = r;
            fd.shape = &s;
            e.fixtures.push_back(body->CreateFixture(&fd));
            return;
        }
        std::vector<Vec2> pts;
        pts.reserve(scratch.points.size());
        for (Vec2 p : scratch.points) pts.push_back(toBody.Apply(p));
        std::vector<Vec2> clean = PolygonGeometry::Clean(pts, kWeld);
        // An outline that crosses itself has no sensible inside (its signed area can even
        // cancel out), so it becomes its convex hull.
        if (clean.size() >= 3 && !PolygonGeometry::IsSimple(clean)) {
            if (!e.warned) {
                e.warned = true;
                Log::Warning("PolygonCollider2D outline on '" + col.node().path() +
                             "' crosses itself; using its convex hull");
            }
            clean = PolygonGeometry::ConvexHull(clean);
        }
        std::vector<std::vector<Vec2>> pieces;
        if (clean.size() < 3 || PolygonGeometry::SignedArea(clean) < kMinArea ||
            !PolygonGeometry::Decompose(clean, b2_maxPolygonVertices, kMinArea, pieces))
            return unusable("Collider2D outline has fewer than three distinct corners or no area");
        for (auto& piece : pieces) {
            if (!SafeForBox2D(piece)) continue;
            std::vector<b2Vec2> v;
            for (Vec2 p : piece) v.push_back(B(p));
            b2PolygonShape s;
            s.Set(v.data(), static_cast<int32>(v.size()));
            s.m_radius = 0;  // no skin: contacts and queries match the outline exactly
            fd.shape = &s;
            e.fixtures.push_back(body->CreateFixture(&fd));
        }
    }

    void SyncCollider(ColliderEntry& e, int slot) {
        Collider2D& col = *e.collider;
        const Transform& t = col.transform();
        const uint64_t v = t.version();
        if (e.epoch != rbEpoch || v != e.version) {
            int found = FindOwner(col);
            if (found != e.owner) {
                DropBodyAndFixtures(e);
                e.owner = found;
            }
            e.epoch = rbEpoch;
        }

        const Mat3& m = t.localToWorld();
        const bool finite = Finite(m) && std::isfinite(t.rotation());
        b2Body* body = nullptr;
        uint64_t gen = 0;
        Mat3 frame;
        if (e.owner >= 0) {
            BodyEntry& b = bodies[static_cast<size_t>(e.owner)];
            body = b.body;
            gen = b.gen;
            if (body) frame = BodyFrame(b.rb->transform());
            // The body was made again (type changed, simulated toggled): its fixtures went with it.
            if (e.built && e.ownerGen != gen) {
                e.fixtures.clear();
                e.built = false;
            }
        } else if (finite) {
            frame = BodyFrame(t);
            if (!e.ownBody) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = b2Vec2(frame.tx, frame.ty);
                def.angle = t.rotation() * kDeg2Rad;
                e.ownBody = world.CreateBody(&def);
                e.built = false;
            } else if (v != e.version) {
                e.ownBody->SetTransform(b2Vec2(frame.tx, frame.ty), t.rotation() * kDeg2Rad);
            }
            body = e.ownBody;
        }
        if (!body || !finite) {
            if (!finite && !e.warned) {
                e.warned = true;
                Log::Warning("Collider2D on '" + col.node().path() + "' has a non-finite transform; it is left out");
            }
            DestroyFixtures(e);
            e.version = v;
            return;
        }

        col.GetShape(scratch);
        if (e.built && v == e.version && scratch == e.shape) {
            if (e.trigger != col.isTrigger) SetSensor(e, col.isTrigger);
            return;
        }
        const Mat3 toBody = frame.Inverse() * m;
        if (!e.built || scratch != e.shape || !Near(toBody, e.toBody)) {
            DestroyFixtures(e);
            BuildFixtures(e, slot, body, toBody);
            e.shape = scratch;
            e.toBody = toBody;
            e.ownerGen = gen;
            e.built = true;
            e.trigger = col.isTrigger;
            if (e.owner >= 0) bodies[static_cast<size_t>(e.owner)].massDirty = true;
        } else if (e.trigger != col.isTrigger) {
            SetSensor(e, col.isTrigger);
        }
        e.version = v;
    }

    void SetSensor(ColliderEntry& e, bool sensor) {
        for (b2Fixture* f : e.fixtures) f->SetSensor(sensor);
        e.trigger = sensor;
    }

    bool AnyMovingBody() const {
        for (const BodyEntry& b : bodies)
            if (b.rb && b.body && b.type != RigidbodyType2D::Static) return true;
        return false;
    }

    // `beforeStep`: the sync of a frame's step. There the shape fields of an unmoved collider
    // matter only to contacts, which need a body that moves; every query syncs in full itself.
    void Sync(bool beforeStep = false) {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].rb) SyncBody(bodies[i], static_cast<int>(i));
        const bool shapes = !beforeStep || !active.empty() || AnyMovingBody();
        // Rigidbodies came or went: every collider looks for its owner again. Otherwise only
        // the colliders that moved, changed shape or lost their fixtures are synced; the
        // others are exactly as the world holds them.
        const bool full = syncedEpoch != rbEpoch;
        syncedEpoch = rbEpoch;
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderEntry& e = colliders[i];
            if (!e.collider) continue;
            if (full || e.moved || !e.built) {
                SyncEntry(e, static_cast<int>(i));
                continue;
            }
            if (!shapes) continue;
            const ColliderKey key = e.collider->Key();
            if (!(key == e.key)) SyncEntry(e, static_cast<int>(i));
        }
        for (BodyEntry& b : bodies)
            if (b.rb && b.massDirty) ApplyMass(b);
    }

    void SyncEntry(ColliderEntry& e, int slot) {
        e.moved = false;
        e.key = e.collider->Key();
        SyncCollider(e, slot);
    }

    // --- stepping and contacts ----------------------------------------------------------------

    void Simulate(float dt) {
        Sync(true);
        if (std::isfinite(dt) && dt > 0) {
            const int n = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
            const float h = dt / static_cast<float>(n);
            const bool moving = AnyMovingBody();
            for (BodyEntry& b : bodies)
                if (b.rb && b.body) {
                    b.prePos = b.body->GetPosition();
                    b.preAngle = b.body->GetAngle();
                }
            // With static bodies alone a timed step integrates nothing and makes no contact
            // (Box2D pairs nothing with two static bodies); the step without time below still
            // takes in whatever moved. Most scenes have colliders and no rigidbody at all.
            if (moving)
                for (int i = 0; i < n; ++i) world.Step(h, kVelocityIterations, kPositionIterations);
            WriteBack(dt);
        }
        // A step without time only updates contacts, so they describe where everything is now.
        world.Step(0, kVelocityIterations, kPositionIterations);
        Report(Diff());
    }

    void WriteBack(float dt) {
        for (BodyEntry& b : bodies) {
            if (!b.rb || !b.body || b.type == RigidbodyType2D::Static) continue;
            Transform& t = b.rb->transform();
            if (b.type == RigidbodyType2D::Kinematic) {
                // Exactly its own path, whatever the solver did to it.
                b2Vec2 target = b.prePos + dt * B(b.appliedVelocity);
                b.body->SetTransform(target, b.preAngle);
                b.body->SetLinearVelocity(B(b.appliedVelocity));
                b.body->SetAngularVelocity(0);
                if (b.appliedVelocity != Vec2{}) t.SetPosition({target.x, target.y, t.position().z});
            } else {
                b2Vec2 p = b.body->GetPosition();
                float angle = b.body->GetAngle();
                if (p != b.prePos) t.SetPosition({p.x, p.y, t.position().z});
                if (angle != b.preAngle) t.SetRotation(angle * kRad2Deg);
                b.rb->velocity = V(b.body->GetLinearVelocity());
                b.appliedVelocity = b.rb->velocity;
            }
            b.version = t.version();
        }
    }

    static Vec2 VelocityAt(const b2Body* body, const b2Vec2& p) { return V(body->GetLinearVelocityFromWorldPoint(p)); }

    std::vector<Event> Diff() {
        std::vector<Pair> current;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            ColliderEntry* ea = EntryOf(fa);
            ColliderEntry* eb = EntryOf(fb);
            if (!ea || !eb || ea == eb) continue;
            const bool trigger = fa->IsSensor() || fb->IsSensor();
            if (!trigger && !TrulyDynamic(fa->GetBody()) && !TrulyDynamic(fb->GetBody())) continue;
            Pair p;
            const bool swap = ea->collider->instanceId() > eb->collider->instanceId();
            if (swap) {
                std::swap(ea, eb);
                std::swap(fa, fb);
            }
            p.key = {ea->collider->instanceId(), eb->collider->instanceId(), trigger};
            p.a = ea->ref;
            p.b = eb->ref;
            if (!trigger) {
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                b2Vec2 point = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
                p.point = V(point);
                p.normal = swap ? -V(wm.normal) : V(wm.normal);  // Box2D's runs from fixture A to B
                p.velA = VelocityAt(fa->GetBody(), point);
                p.velB = VelocityAt(fb->GetBody(), point);
            }
            current.push_back(std::move(p));
        }
        std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
        current.erase(std::unique(current.begin(), current.end(),
                                  [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                      current.end());

        std::vector<Event> events;
        std::vector<Pair> still;
        for (Pair& p : active) {
            auto it = std::lower_bound(current.begin(), current.end(), p.key,
                                       [](const Pair& x, const PairKey& k) { return x.key < k; });
            if (it != current.end() && it->key == p.key) still.push_back(std::move(p));
            else events.push_back({false, std::move(p)});
        }
        active = std::move(still);
        for (Pair& q : current)
            if (!IsActive(q.key)) events.push_back({true, std::move(q)});
        return events;
    }

    bool IsActive(const PairKey& key) const {
        return std::any_of(active.begin(), active.end(), [&](const Pair& p) { return p.key == key; });
    }

    // Callbacks may enable, disable, move or destroy anything, so each event is checked again
    // just before it is delivered, and a pair counts as entered only once its enter goes out.
    void Report(std::vector<Event> events) {
        for (Event& ev : events) {
            if (quiet) return;
            Collider2D* a = ev.pair.a.get();
            Collider2D* b = ev.pair.b.get();
            if (!a || !b) continue;
            if (ev.enter) {
                if (!Registered(a) || !Registered(b) || IsActive(ev.pair.key)) continue;
                active.push_back(ev.pair);
            }
            Deliver(ev.enter, ev.pair);
        }
    }

    static void AddReceivers(std::vector<std::pair<Ref<Component>, Ref<Collider2D>>>& out, Collider2D& self,
                             const Ref<Collider2D>& other) {
        Node* nodes[2] = {&self.node(), nullptr};
        if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->node() != &self.node()) nodes[1] = &rb->node();
        for (Node* n : nodes) {
            if (!n) continue;
            for (auto& c : n->components())
                if (c->isActiveAndEnabled()) out.emplace_back(Ref<Component>(c.get()), other);
        }
    }

    void Deliver(bool enter, const Pair& pair) {
        Collider2D* a = pair.a.get();
        Collider2D* b = pair.b.get();
        if (!a || !b) return;
        if (pair.key.trigger) {
            std::vector<std::pair<Ref<Component>, Ref<Collider2D>>> receivers;
            AddReceivers(receivers, *a, pair.b);
            AddReceivers(receivers, *b, pair.a);
            for (auto& [ref, otherRef] : receivers) {
                Component* c = ref.get();
                Collider2D* other = otherRef.get();
                if (!c || !other || !c->isActiveAndEnabled()) continue;
                if (enter) c->OnTriggerEnter2D(*other);
                else c->OnTriggerExit2D(*other);
            }
            return;
        }
        Collision2D forA{b, a, {}, {}, {}};
        Collision2D forB{a, b, {}, {}, {}};
        if (enter) {
            forA.point = forB.point = pair.point;
            forA.normal = -pair.normal;
            forB.normal = pair.normal;
            forA.relativeVelocity = pair.velB - pair.velA;
            forB.relativeVelocity = pair.velA - pair.velB;
        }
        (enter ? a->onCollisionEnter2D : a->onCollisionExit2D).Emit(forA);
        // The first handler may have destroyed either side.
        if (pair.a.get() && pair.b.get()) (enter ? b->onCollisionEnter2D : b->onCollisionExit2D).Emit(forB);
    }

    std::vector<Pair> TakePairsOf(const Collider2D& c) {
        std::vector<Pair> ended;
        std::erase_if(active, [&](Pair& p) {
            if (p.key.a != c.instanceId() && p.key.b != c.instanceId()) return false;
            ended.push_back(std::move(p));
            return true;
        });
        return ended;
    }

    // --- queries ------------------------------------------------------------------------------

    void CollectAtPoint(Vec2 point, unsigned mask, std::vector<Collider2D*>& out) {
        out.clear();
        if (!Finite(point)) return;
        struct Callback : b2QueryCallback {
            b2Vec2 p;
            std::vector<b2Fixture*> hits;
            bool ReportFixture(b2Fixture* f) override {
                if (f->TestPoint(p)) hits.push_back(f);
                return true;
            }
        } cb;
        cb.p = B(point);
        b2AABB box;
        box.lowerBound = box.upperBound = cb.p;
        world.QueryAABB(&cb, box);
        Gather(cb.hits, mask, out);
    }

    void Gather(const std::vector<b2Fixture*>& fixtures, unsigned mask, std::vector<Collider2D*>& out) {
        for (b2Fixture* f : fixtures) {
            ColliderEntry* e = EntryOf(f);
            if (!e || !PassesFilter(*e->collider, mask)) continue;
            if (std::find(out.begin(), out.end(), e->collider) == out.end()) out.push_back(e->collider);
        }
        SortTopmost(out);
    }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(*this)) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    // Components enabled before the system existed would otherwise never be seen.
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>())
        if (rb->isActiveAndEnabled() && !rb->system_) Register(*rb);
    for (Collider2D* c : FindObjectsOfType<Collider2D>())
        if (c->isActiveAndEnabled() && !c->system_) Register(*c);
}

PhysicsSystem::~PhysicsSystem() {
    for (auto& e : impl_->colliders)
        if (Collider2D* c = e.ref.get()) {
            c->system_ = nullptr;
            c->slot_ = -1;
        }
    for (auto& b : impl_->bodies)
        if (Rigidbody2D* rb = b.ref.get()) {
            rb->system_ = nullptr;
            rb->slot_ = -1;
        }
}

void PhysicsSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Simulate(Time::deltaTime());
}

// Everything is about to be torn down; exit callbacks into half-destroyed scenes help nobody.
void PhysicsSystem::OnShutdown() { impl_->quiet = true; }

Vec2 PhysicsSystem::gravity() const { return V(impl_->world.GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) {
    if (!Finite(g)) {
        Log::Warning("Physics2D.gravity: ignoring a non-finite value");
        return;
    }
    impl_->world.SetGravity(B(g));
}

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }
void PhysicsSystem::Simulate(float dt) { impl_->Simulate(dt); }

void PhysicsSystem::OverlapPoint(Vec2 point, unsigned layerMask, std::vector<Collider2D*>& out) {
    impl_->Sync();
    impl_->CollectAtPoint(point, layerMask, out);
}

void PhysicsSystem::OverlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    impl_->Sync();
    if (!Finite(center) || std::isnan(radius)) return;
    const float r = std::isfinite(radius) ? std::max(radius, 0.0f) : kMaxRay;
    struct Callback : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                hits.push_back(f);
            return true;
        }
    } cb;
    cb.circle.m_p = B(center);
    cb.circle.m_radius = r;
    cb.identity.SetIdentity();
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - r, center.y - r);
    box.upperBound = b2Vec2(center.x + r, center.y + r);
    impl_->world.QueryAABB(&cb, box);
    impl_->Gather(cb.hits, layerMask, out);
}

void PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask, bool nearestOnly,
                            std::vector<RaycastHit2D>& out) {
    out.clear();
    impl_->Sync();
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return;
    const float len = direction.Length();
    const Vec2 dir = len > 1e-6f ? direction / len : Vec2{};
    const float castLength = len > 1e-6f && distance > 1e-6f ? std::min(distance, kMaxRay) : 0;
    // Box2D asserts on a segment of no length, which a far-away origin can round a short ray to.
    const Vec2 end = origin + dir * castLength;
    const bool ray = castLength > 0 && (end - origin).LengthSquared() > 0;

    // Colliders holding the origin: reported at distance 0, or left out entirely when rays that
    // start inside are off (Box2D itself never reports them, and a split concave shape would
    // otherwise show a hit on one of its inner seams).
    std::vector<Collider2D*> inside;
    impl_->CollectAtPoint(origin, layerMask, inside);
    if (queriesStartInColliders)
        for (Collider2D* c : inside) out.push_back({c, origin, -dir, 0, 0});
    if (!ray) {
        if (nearestOnly && out.size() > 1) out.resize(1);
        return;
    }

    struct Callback : b2RayCastCallback {
        Impl* impl;
        unsigned mask;
        bool nearestOnly;
        const std::vector<Collider2D*>* inside;
        std::vector<std::pair<Collider2D*, RaycastHit2D>> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Impl::ColliderEntry* e = impl->EntryOf(f);
            if (!e || !impl->PassesFilter(*e->collider, mask)) return -1;
            if (std::find(inside->begin(), inside->end(), e->collider) != inside->end()) return -1;
            hits.push_back({e->collider, RaycastHit2D{e->collider, V(point), V(normal), 0, fraction}});
            return nearestOnly ? fraction : 1;
        }
    } cb;
    cb.impl = impl_.get();
    cb.mask = layerMask;
    cb.nearestOnly = nearestOnly;
    cb.inside = &inside;
    impl_->world.RayCast(&cb, B(origin), B(end));

    // One hit per collider (the nearest of its pieces), nearest first, ties topmost first.
    std::vector<RaycastHit2D> hits;
    for (auto& [c, h] : cb.hits) {
        auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& x) { return x.collider == c; });
        if (it == hits.end()) hits.push_back(h);
        else if (h.fraction < it->fraction) *it = h;
    }
    for (auto& h : hits) h.distance = h.fraction * castLength;
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        float zx = x.collider->transform().position().z, zy = y.collider->transform().position().z;
        if (zx != zy) return zx < zy;
        return x.collider->instanceId() > y.collider->instanceId();
    });
    out.insert(out.end(), hits.begin(), hits.end());
    if (nearestOnly && out.size() > 1) out.resize(1);
}

bool PhysicsSystem::ColliderOverlapPoint(const Collider2D& collider, Vec2 point) {
    if (!impl_->Registered(&collider) || !Finite(point)) return false;
    impl_->Sync();
    if (!impl_->Registered(&collider)) return false;
    const Impl::ColliderEntry& e = impl_->colliders[static_cast<size_t>(collider.slot_)];
    return std::any_of(e.fixtures.begin(), e.fixtures.end(), [&](b2Fixture* f) { return f->TestPoint(B(point)); });
}

void PhysicsSystem::Register(Collider2D& collider) {
    if (collider.system_) return;
    int slot;
    if (!impl_->freeColliders.empty()) {
        slot = impl_->freeColliders.back();
        impl_->freeColliders.pop_back();
    } else {
        slot = static_cast<int>(impl_->colliders.size());
        impl_->colliders.emplace_back();
    }
    Impl::ColliderEntry& e = impl_->colliders[static_cast<size_t>(slot)];
    e = Impl::ColliderEntry{};
    e.collider = &collider;
    e.ref = Ref<Collider2D>(&collider);
    collider.system_ = this;
    collider.slot_ = slot;
    collider.transform().Watch(impl_.get());
}

void PhysicsSystem::Unregister(Collider2D& collider, bool reportExits) {
    if (collider.system_ != this) return;
    const int slot = collider.slot_;
    std::vector<Impl::Pair> ended = impl_->TakePairsOf(collider);
    Impl::ColliderEntry& e = impl_->colliders[static_cast<size_t>(slot)];
    impl_->DropBodyAndFixtures(e);
    collider.transform().Unwatch(impl_.get());
    e = Impl::ColliderEntry{};
    impl_->freeColliders.push_back(slot);
    collider.system_ = nullptr;
    collider.slot_ = -1;
    // Gone from the world before anyone hears of it, so a query in an exit handler misses it.
    if (impl_->quiet || !reportExits) return;
    for (auto& p : ended) impl_->Deliver(false, p);
}

void PhysicsSystem::Register(Rigidbody2D& body) {
    if (body.system_) return;
    int slot;
    if (!impl_->freeBodies.empty()) {
        slot = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    } else {
        slot = static_cast<int>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    Impl::BodyEntry& b = impl_->bodies[static_cast<size_t>(slot)];
    b = Impl::BodyEntry{};
    b.rb = &body;
    b.ref = Ref<Rigidbody2D>(&body);
    body.system_ = this;
    body.slot_ = slot;
    ++impl_->rbEpoch;  // colliders below it move onto its body
}

void PhysicsSystem::Unregister(Rigidbody2D& body) {
    if (body.system_ != this) return;
    const int slot = body.slot_;
    Impl::BodyEntry& b = impl_->bodies[static_cast<size_t>(slot)];
    impl_->DestroyBody(b, slot);
    for (auto& e : impl_->colliders)
        if (e.collider && e.owner == slot) e.owner = -1;
    b = Impl::BodyEntry{};
    impl_->freeBodies.push_back(slot);
    body.system_ = nullptr;
    body.slot_ = -1;
    ++impl_->rbEpoch;
}

int PhysicsSystem::bodyCount() const { return impl_->world.GetBodyCount(); }

int PhysicsSystem::fixtureCount() const {
    int n = 0;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace brindle
