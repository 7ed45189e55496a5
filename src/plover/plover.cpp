#include "plover/plover.h"

#include "plover/plover_ads_manager.h"

namespace plover {

namespace {
struct PloverState {
    bool initialized = false;
    std::string appKey;
};
PloverState& State() {
    static PloverState s;
    return s;
}
}  // namespace

void Plover::Initialize(const std::string& appKey, bool) {
    State().appKey = appKey;
    State().initialized = true;
    // The ads manager starts at the end of every start-up, configuration or not.
    PloverAdsManager::Initialize();
}

bool Plover::Initialized() { return State().initialized; }
const std::string& Plover::AppKey() { return State().appKey; }
void Plover::Reset() {
    State() = PloverState{};
    PloverAdsManager::Reset();
}

}  // namespace plover
