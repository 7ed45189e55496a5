/*
 * Forwards static physics calls to the current engine's PhysicsSystem, which is looked up anew on
 * every call. Single overlap queries return the first entry of the matching All query, and the
 * NonAlloc forms copy the start of that list into the caller's span. Without a system, queries and
 * setters log a warning and do nothing else, while getters quietly return defaults.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_system.h"

namespace brindle {

namespace {

// A query with no physics world is a set-up mistake: say so, and find nothing.
PhysicsSystem* Require(const char* what) {
    PhysicsSystem* s = Physics2D::system();
    if (!s) Log::Warning(std::string("Physics2D.") + what + ": no PhysicsSystem in the engine; nothing is found");
    return s;
}

// Copies as many results as fit and returns that number, not the number found: 5 hits and a span
// of 3 give 3. A full span may thus mean that more were found, and slots past the returned count
// keep their old contents.
template <class T>
int CopyInto(const std::vector<T>& found, std::span<T> results) {
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace

// Gives null both when there is no current engine and when that engine has no physics, without
// logging; Require adds the warning.
PhysicsSystem* Physics2D::system() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, unsigned layerMask) {
    // The whole list is gathered even for one answer, so which collider wins depends on the order
    // in which PhysicsSystem fills it.
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, unsigned layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsSystem* s = Require("OverlapPoint")) s->OverlapPoint(point, layerMask, out);
    return out;
}

int Physics2D::OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results, unsigned layerMask) {
    // The hits pass through a temporary vector before they reach the caller's span.
    return CopyInto(OverlapPointAll(point, layerMask), results);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, unsigned layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsSystem* s = Require("OverlapCircle")) s->OverlapCircle(center, radius, layerMask, out);
    return out;
}

int Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results, unsigned layerMask) {
    return CopyInto(OverlapCircleAll(center, radius, layerMask), results);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsSystem* s = Require("Raycast")) s->Raycast(origin, direction, distance, layerMask, true, out);
    // A miss returns a default-constructed RaycastHit2D, so the caller has to examine the result
    // before using it.
    return out.empty() ? RaycastHit2D{} : out.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    std::vector<RaycastHit2D> out;
    if (PhysicsSystem* s = Require("RaycastAll")) s->Raycast(origin, direction, distance, layerMask, false, out);
    return out;
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               unsigned layerMask) {
    // Here `distance` follows `results`, unlike in RaycastAll, so the arguments are reordered.
    return CopyInto(RaycastAll(origin, direction, distance, layerMask), results);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsSystem* s = system();
    return s ? s->queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    // Without a system the value is dropped, not remembered for one added later.
    if (PhysicsSystem* s = Require("queriesHitTriggers")) s->queriesHitTriggers = hit;
}

bool Physics2D::queriesStartInColliders() {
    PhysicsSystem* s = system();
    return s ? s->queriesStartInColliders : true;
}

void Physics2D::SetQueriesStartInColliders(bool hit) {
    if (PhysicsSystem* s = Require("queriesStartInColliders")) s->queriesStartInColliders = hit;
}

Vec2 Physics2D::gravity() {
    PhysicsSystem* s = system();
    // Zero here can mean either no gravity or no physics system.
    return s ? s->gravity() : Vec2{};
}

void Physics2D::SetGravity(Vec2 gravity) {
    if (PhysicsSystem* s = Require("gravity")) s->SetGravity(gravity);
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* s = Require("SyncTransforms")) s->SyncTransforms();
}

}  // namespace brindle
