/*
 * Enters the body into the physics world when enabled and takes it out when disabled or destroyed;
 * without an engine or physics system, enabling does nothing.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"

namespace brindle {

void Rigidbody2D::OnEnable() {
    Engine* e = Engine::TryCurrent();
    if (PhysicsSystem* ps = e ? e->GetSystem<PhysicsSystem>() : nullptr) ps->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->Unregister(*this);
}

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->Unregister(*this);
}

}  // namespace brindle
