#include "plover/plover_ads_manager.h"

#include "platform/engine/log.h"
#include "plover/ads_network.h"
#include "plover/plover.h"

namespace plover {

namespace {
struct ManagerState {
    std::map<std::string, PloverAdsManager::AdapterFactory> idMap;
    bool initialized = false;
    brindle::Signal<> onInitialized;
};
ManagerState& State() {
    static ManagerState s;
    return s;
}
}  // namespace

void PloverAdsManager::SetIdForAd(const std::string& id, AdapterFactory adapterClass) {
    auto& m = State().idMap;
    if (m.count(id)) {
        brindle::Log::Error(id + " is already set!");
        return;
    }
    m.emplace(id, std::move(adapterClass));
}

bool PloverAdsManager::HasId(const std::string& id) { return State().idMap.count(id) > 0; }

void PloverAdsManager::Initialize() {
    if (State().initialized) return;
    if (!Plover::Initialized()) {
        brindle::Log::Error("plover plugin is not initialized! Call Plover.Initialize first.");
        return;
    }
    State().initialized = true;
    brindle::Log::Info("PloverAdsManagers successfully initialized");
    State().onInitialized.Emit();
}

bool PloverAdsManager::Initialized() { return State().initialized; }
brindle::Signal<>& PloverAdsManager::OnInitialized() { return State().onInitialized; }

void PloverAdsManager::Reset() {
    State().idMap.clear();
    State().initialized = false;
    State().onInitialized.DisconnectAll();
}

}  // namespace plover
