// The configured ad networks grouped by ad type, each group with its own selection strategy:
// answers which network should serve the next ad of a type, and hears back how it went.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plover/ads_show_behaviour.h"
#include "plover/configuration.h"

namespace plover::AdsNetworks {

struct SupportedAdsType {
    int32_t TypeId = 0;
    std::string TypeName;
};

struct SupportedAdsNetwork {
    int32_t NetworkId = -1;
    std::string NetworkName;
    bool operator==(const SupportedAdsNetwork&) const = default;
};

class AdsNetworksSystem {
public:
    struct AdsNetworksGroup {
        int32_t TypeId = 0;
        std::string TypeName;
        std::shared_ptr<std::vector<AdsNetworkInfo>> Networks;
        std::shared_ptr<IAdsShowBehaviour> _showBehaviour;
        std::shared_ptr<std::vector<SupportedAdsNetwork>> CachedNetworks;
    };

    explicit AdsNetworksSystem(std::vector<AdsNetworkInfo> networks);

    const std::vector<SupportedAdsType>& SupportedAdsTypes() const { return _supportedAdsTypes; }
    const std::vector<SupportedAdsNetwork>& SupportedAdsNetworks() const { return _supportedAdsNetworks; }
    // The empty network (-1, "") when the type has no group or its strategy has no answer.
    SupportedAdsNetwork NextAdNetworkForType(int32_t adTypeId);
    SupportedAdsNetwork NextAdNetworkForType(const std::string& adTypeName);
    std::optional<std::vector<SupportedAdsNetwork>> GetSupportedAdsNetworksForType(
        const std::string& adTypeName) const;
    void ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName);
    void ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName);

private:
    const AdsNetworksGroup* FindGroup(const std::string& typeName) const;
    void Report(const std::string& adTypeName, const std::string& networkName, bool success);

    std::vector<AdsNetworksGroup> _groups;
    std::vector<AdsNetworkInfo> _allNetworks;
    std::vector<SupportedAdsType> _supportedAdsTypes;
    std::vector<SupportedAdsNetwork> _supportedAdsNetworks;
};

}  // namespace plover::AdsNetworks
