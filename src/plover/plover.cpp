#include "plover/plover.h"

#include "platform/sdk/sdk_system.h"
#include "plover/plover_ads_manager.h"

namespace plover {

namespace {
struct PloverState {
    bool initialized = false;
    std::string appKey;
    uint64_t run = 0;  // the SDK system this run started on
};
PloverState& State() {
    static PloverState s;
    return s;
}
}  // namespace

void Plover::Initialize(const std::string& appKey, bool) {
    const uint64_t run = brindle::SdkSystem::Current().generation();
    if (State().run != run) {
        // The last run's adapters are bound to SDKs that are gone; the registered names stay.
        State() = PloverState{};
        PloverAdsManager::ResetRun();
        State().run = run;
    }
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
void Plover::Reset() {
    State() = PloverState{};
    PloverAdsManager::Reset();
}

}  // namespace plover
