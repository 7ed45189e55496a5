#include "platform/net/connectivity.h"

#include <atomic>

namespace brindle {

namespace {
// -1 no override, 0 unreachable, 1 reachable; atomic because downloads may ask from a worker.
std::atomic<int> g_override{-1};
}  // namespace

bool Connectivity::IsReachable() { return g_override.load() != 0; }

void Connectivity::SetOverride(std::optional<bool> reachable) { g_override = reachable ? (*reachable ? 1 : 0) : -1; }

std::optional<bool> Connectivity::currentOverride() {
    int v = g_override.load();
    if (v < 0) return std::nullopt;
    return v == 1;
}

}  // namespace brindle
