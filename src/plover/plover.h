// Facade of the advertising and remote-configuration SDK. The game registers its ad adapters
// with PloverAdsManager, then calls Initialize once: the configuration document is downloaded
// (or taken from its backup), and from it ad selection, content delivery and cross promotion
// start; the ads manager starts in every case. Everything is static: one SDK per process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "plover/ads_networks_system.h"
#include "plover/configuration.h"
#include "plover/content_manager.h"

namespace plover {

namespace CrossPromo {
class CrossPromoData;
}

class Plover {
public:
    // Starts the download: from the configuration URL of `appKey`, or, with `debugMode`, from
    // `appKey` taken as the complete URL. Returns false at once; the outcome comes through
    // OnInitializationCompleted. The SDK's state belongs to the engine, so a new engine (an
    // app restart, a new test) is a new run.
    static bool Initialize(const std::string& appKey, bool debugMode);
    static std::string AppKey();
    static bool Initialized();
    static bool DebugMode();
    static bool EnableInfoLogs();
    static void SetEnableInfoLogs(bool enabled);
    static bool EnableErrorLogs();
    static void SetEnableErrorLogs(bool enabled);

    static bool HasMetadataKey(const std::string& key);
    static std::optional<std::string> GetMetadataValueRaw(const std::string& key);
    // The raw value converted to T (32-bit integers); `defaultValue` when absent or not of that form.
    template <class T>
    static T GetMetadataValue(const std::string& key, T defaultValue);
    // In memory only: replaces the first entry of `key` or appends one; nothing without a list.
    static void SetMetadataValue(const std::string& key, const std::optional<std::string>& value);

    static std::vector<AdsNetworks::SupportedAdsType> SupportedAdsTypes();
    static std::vector<AdsNetworks::SupportedAdsNetwork> SupportedAdsNetworks();
    static std::optional<std::vector<AdsNetworks::SupportedAdsNetwork>> GetSupportedAdsNetworksForType(
        const std::string& adType);
    static AdsNetworks::SupportedAdsNetwork NextAdNetworkForType(int32_t adTypeId);
    static AdsNetworks::SupportedAdsNetwork NextAdNetworkForType(const std::string& adTypeName);
    static bool IsAdTypeSupported(const std::string& adTypeName);
    static bool IsAdNetworkSupported(const std::string& networkName);
    static void ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName);
    static void ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName);

    static bool IsContentManagerReady();
    static bool GetAsset(const std::string& id, Content::ContentAsset& asset);
    // The file path joined to the server's base; empty (logged) for a path that is not a plain
    // relative path, so a document can never point a download elsewhere.
    static std::string GetUrlFromFilePath(const std::string& filePath);

    static bool CrossPromoInitialized();
    static std::shared_ptr<CrossPromo::CrossPromoData> GetPromoData();
    static void CrossPromoAdClicked(const CrossPromo::CrossPromoData* data);

    // The consent dialog; true.
    static bool ShowGdprWindow();

    static brindle::Signal<bool>& OnInitializationCompleted();
    static brindle::Signal<>& OnContentDownloaded();
    static brindle::Signal<>& OnCrossPromoReady();

    static const Config::Configuration& configuration();
    static Content::ContentManager* contentManager();
};

template <>
int32_t Plover::GetMetadataValue<int32_t>(const std::string& key, int32_t defaultValue);

}  // namespace plover
