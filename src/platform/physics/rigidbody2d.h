// A 2D rigid body: makes the colliders on its node and below it one body, which is what lets
// them report trigger contacts with loose colliders, and moves them by velocity when asked.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace brindle {

class PhysicsSystem;

enum class RigidbodyType2D {
    Dynamic,    // moved by the simulation (velocity, gravity, pushes from solid contacts)
    Kinematic,  // follows its node, moves by velocity, pushes Dynamic bodies but is never pushed
    Static,     // never moves by itself; contacts only Dynamic and Kinematic bodies
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
    // Off: the body and its colliders leave the world (no contacts, no queries).
    bool simulated = true;
    float gravityScale = 1;
    float mass = 1;  // Dynamic only
    bool freezeRotation = false;
    // World units per second. The simulation writes it back each frame for Dynamic bodies.
    Vec2 velocity{};

    // Registration with the physics world; subclasses leave these alone.
    void OnEnable() final;
    void OnDisable() final;
    ~Rigidbody2D() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    int slot_ = -1;
};

}  // namespace brindle
