/*
 * Keeps the town's hooks in a slot owned by the engine and hands them out through Town(). Every
 * registration gets a fresh token, and only the holder of the slot's current token can empty it,
 * so an old registration may go after its successor has arrived.
 */
#include "services/town_hooks.h"

#include <utility>

#include "platform/engine/engine.h"

namespace services {

namespace {
struct Registered {
    TownHooks hooks;
    uint64_t token = 0;  // 0: none registered
    uint64_t lastToken = 0;
};
const TownHooks kNoTown;
}  // namespace

const TownHooks& Town() {
    brindle::Engine* engine = brindle::Engine::TryCurrent();
    return engine ? engine->Owned<Registered>().hooks : kNoTown;
}

TownHooksRegistration::TownHooksRegistration(TownHooks hooks) {
    Registered& r = brindle::Engine::Current().Owned<Registered>();
    r.hooks = std::move(hooks);
    r.token = ++r.lastToken;
    token_ = r.token;
    engine_ = &brindle::Engine::Current();
}

TownHooksRegistration::TownHooksRegistration(TownHooksRegistration&& other) noexcept
    : token_(std::exchange(other.token_, 0)), engine_(other.engine_) {}

TownHooksRegistration& TownHooksRegistration::operator=(TownHooksRegistration&& other) noexcept {
    if (this != &other) {
        // In `reg = TownHooksRegistration(hooks)` the new token, say 2, is already in the slot, so
        // clearing old token 1 leaves the new hooks alone.
        Clear();
        token_ = std::exchange(other.token_, 0);
        engine_ = other.engine_;
    }
    return *this;
}

TownHooksRegistration::~TownHooksRegistration() {
    Clear();
}

void TownHooksRegistration::Clear() {
    // Given up before the checks, so a second Clear finds 0 and returns.
    const uint64_t mine = std::exchange(token_, 0);
    brindle::Engine* engine = brindle::Engine::TryCurrent();
    if (mine == 0 || !engine || engine != engine_) return;
    Registered& r = engine->Owned<Registered>();
    if (r.token != mine) return;
    r.hooks = TownHooks{};
    r.token = 0;
}

}  // namespace services
