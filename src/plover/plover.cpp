/*
 * Keeps the application key and a started flag in a record owned by the current engine. Initialize
 * writes both before it starts the ads manager, which refuses to start while the flag is false.
 */
#include "plover/plover.h"

#include "platform/engine/engine.h"
#include "plover/plover_ads_manager.h"

namespace plover {

namespace {
struct PloverState {
    bool initialized = false;
    std::string appKey;
};
PloverState& State() {
    return brindle::Engine::Current().Owned<PloverState>();
}
}  // namespace

void Plover::Initialize(const std::string& appKey, bool) {
    State().appKey = appKey;
    State().initialized = true;
    PloverAdsManager::Initialize();
}

bool Plover::Initialized() {
    return State().initialized;
}
const std::string& Plover::AppKey() {
    return State().appKey;
}

}  // namespace plover
