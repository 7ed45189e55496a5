/*
 * Keeps an optional forced answer in state owned by the current engine, which the setter and both
 * readers reach through Forced(); without one, IsReachable() returns true.
 */
#include "platform/net/connectivity.h"

#include "platform/engine/engine.h"

namespace brindle {

namespace {
struct ConnectivityState {
    std::optional<bool> forced;
};
std::optional<bool>& Forced() {
    return Engine::Current().Owned<ConnectivityState>().forced;
}
}  // namespace

bool Connectivity::IsReachable() {
    return Forced().value_or(true);
}

void Connectivity::SetOverride(std::optional<bool> reachable) {
    Forced() = reachable;
}

std::optional<bool> Connectivity::currentOverride() {
    return Forced();
}

}  // namespace brindle
