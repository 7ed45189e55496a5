/*
 * Sorts the configured networks into one group per ad type and lets each group's strategy choose
 * who serves next. The constructor builds everything, and afterwards only the strategies change
 * state. Callers ask for the next network, try it, and report success or failure under the same
 * type and network names, which some strategies use to decide their next answer.
 */
#include "plover/ads_networks_system.h"

#include <algorithm>

#include "plover/logger.h"

namespace plover::AdsNetworks {

// Groups appear in the order in which their type first occurs. Entries (network 1, type 10),
// (network 2, type 10) and (network 1, type 20) give two groups, yet only two supported networks,
// since network 1 is listed once.
AdsNetworksSystem::AdsNetworksSystem(std::vector<AdsNetworkInfo> networks) {
    for (const AdsNetworkInfo& n : networks) {
        auto g = std::find_if(_groups.begin(), _groups.end(),
                              [&](const AdsNetworksGroup& x) { return x.TypeId == n.TypeId; });
        if (g == _groups.end()) {
            AdsNetworksGroup group;
            group.TypeId = n.TypeId;
            group.TypeName = n.TypeName;
            group.Networks = std::make_shared<std::vector<AdsNetworkInfo>>();
            group._showBehaviour = AdsShowBehaviourFactory::Create();
            group.CachedNetworks = std::make_shared<std::vector<SupportedAdsNetwork>>();
            _groups.push_back(std::move(group));
            // push_back may reallocate the vector and invalidate g, so it is pointed at the new
            // last element.
            g = _groups.end() - 1;
        }
        g->Networks->push_back(n);
    }
    // A separate pass, because a strategy takes its whole list at once and so needs its group to
    // be complete.
    for (AdsNetworksGroup& g : _groups) {
        g._showBehaviour->Initialize(*g.Networks);
        for (const AdsNetworkInfo& n : *g.Networks) g.CachedNetworks->push_back({n.Id, n.NetworkName});
    }
    _allNetworks = std::move(networks);
    for (const AdsNetworksGroup& g : _groups) _supportedAdsTypes.push_back({g.TypeId, g.TypeName});
    for (const AdsNetworkInfo& n : _allNetworks) {
        bool known = std::any_of(_supportedAdsNetworks.begin(), _supportedAdsNetworks.end(),
                                 [&](const SupportedAdsNetwork& s) { return s.NetworkId == n.Id; });
        if (!known) _supportedAdsNetworks.push_back({n.Id, n.NetworkName});
    }
}

SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(int32_t adTypeId) {
    auto g = std::find_if(_groups.begin(), _groups.end(),
                          [&](const AdsNetworksGroup& x) { return x.TypeId == adTypeId; });
    std::optional<AdsNetworkInfo> pick;
    // Asking is not a mere look: Next may advance the strategy, so two calls in a row can name
    // different networks.
    if (g != _groups.end()) pick = g->_showBehaviour->Next();
    if (!pick) {
        Logger::Error("couldn't find ad type by id.");
        return {};
    }
    return {pick->Id, pick->NetworkName};
}

SupportedAdsNetwork AdsNetworksSystem::NextAdNetworkForType(const std::string& adTypeName) {
    const AdsNetworksGroup* g = FindGroup(adTypeName);
    if (!g) {
        Logger::Error("couldn't find ad type by name: " + adTypeName);
        return {};
    }
    return NextAdNetworkForType(g->TypeId);
}

// Returns a copy of the group's list; nullopt means that no group has this type name.
std::optional<std::vector<SupportedAdsNetwork>> AdsNetworksSystem::GetSupportedAdsNetworksForType(
    const std::string& adTypeName) const {
    const AdsNetworksGroup* g = FindGroup(adTypeName);
    if (!g) {
        Logger::Error("couldn't find ad type by name: " + adTypeName);
        return std::nullopt;
    }
    return *g->CachedNetworks;
}

void AdsNetworksSystem::ReportAdNetworkSuccess(const std::string& adTypeName,
                                               const std::string& networkName) {
    Report(adTypeName, networkName, true);
}

void AdsNetworksSystem::ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName) {
    Report(adTypeName, networkName, false);
}

void AdsNetworksSystem::Report(const std::string& adTypeName, const std::string& networkName, bool success) {
    const AdsNetworksGroup* g = FindGroup(adTypeName);
    if (!g) {
        Logger::Error("couldn't find ad type by id.");
        return;
    }
    // The strategy is told of the first entry with this name; a name that is not in the group is
    // ignored without a log line. The group is const here, but the strategy behind its pointer can
    // still change.
    for (const AdsNetworkInfo& n : *g->Networks) {
        if (n.NetworkName != networkName) continue;
        if (success)
            g->_showBehaviour->ReportNetworkSuccess(n);
        else
            g->_showBehaviour->ReportNetworkFail(n);
        return;
    }
}

// The pointer stays valid for the life of the system, because _groups is not changed after
// construction.
const AdsNetworksSystem::AdsNetworksGroup* AdsNetworksSystem::FindGroup(const std::string& typeName) const {
    for (const AdsNetworksGroup& g : _groups)
        if (g.TypeName == typeName) return &g;
    return nullptr;
}

}  // namespace plover::AdsNetworks
