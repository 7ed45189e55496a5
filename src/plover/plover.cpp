#include "plover/plover.h"

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/native_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "plover/configuration_downloader.h"
#include "plover/configuration_parser.h"
#include "plover/cross_promo.h"
#include "plover/logger.h"
#include "plover/plover_ads_manager.h"
#include "plover/plover_settings.h"

namespace plover {

namespace {

struct PloverState {
    Config::Configuration configuration;
    std::unique_ptr<AdsNetworks::AdsNetworksSystem> adsNetworksSystem;
    std::unique_ptr<Content::ContentManager> contentManager;
    std::unique_ptr<CrossPromo::CrossPromoManager> crossPromoManager;
    bool initialized = false;
    bool debugMode = false;
    std::unique_ptr<brindle::Signal<bool>> onInitializationCompleted =
        brindle::Signal<bool>::WithEmptyHandler();
    std::unique_ptr<brindle::Signal<>> onContentDownloaded = brindle::Signal<>::WithEmptyHandler();
    std::unique_ptr<brindle::Signal<>> onCrossPromoReady = brindle::Signal<>::WithEmptyHandler();
    brindle::ScopedConnection startUpConnection;
};

PloverState& State() {
    return brindle::Engine::Current().Owned<PloverState>();
}

void OnConfigDownloaded(const Config::ConfigurationDownloader::DownloadConfigResult& result) {
    PloverState& s = State();
    s.startUpConnection.Disconnect();
    s.configuration = Config::Configuration{};
    if (!result.Success) {
        Logger::Error("couldn't download any config. default behaviour is enabled.");
        PloverAdsManager::Initialize();
        s.onInitializationCompleted->Emit(false);
        return;
    }
    Logger::Info(Config::ToIndentedJson(result.ConfigurationJson));
    const bool parsed = Config::ConfigurationParser::Parse(result.ConfigurationJson, s.configuration);
    if (parsed) {
        s.adsNetworksSystem = std::make_unique<AdsNetworks::AdsNetworksSystem>(s.configuration.AdsNetworks);
        s.contentManager = std::make_unique<Content::ContentManager>(s.configuration.Content);
        s.contentManager->OnContentDownloaded().Connect([] { State().onContentDownloaded->Emit(); });
        s.crossPromoManager = std::make_unique<CrossPromo::CrossPromoManager>();
        s.crossPromoManager->OnInitialized().Connect([] { State().onCrossPromoReady->Emit(); });
        s.contentManager->OnContentDownloaded().Connect([] {
            PloverState& st = State();
            if (st.crossPromoManager && st.contentManager)
                st.crossPromoManager->FeedWithAssets(st.contentManager->GetAllAssets());
        });
        s.contentManager->Process();
        Logger::Info("successfully initialized");
        s.initialized = true;
    } else {
        Logger::Error("couldn't parse configuration json object!");
    }
    PloverAdsManager::Initialize();
    s.onInitializationCompleted->Emit(parsed);
}

}  // namespace

bool Plover::Initialize(const std::string& appKey, bool debugMode) {
    State().debugMode = debugMode;
    State().startUpConnection = Config::ConfigurationDownloader::OnDownloadConfigCompleted().Connect(
        [](Config::ConfigurationDownloader::DownloadConfigResult r) { OnConfigDownloaded(r); });
    if (debugMode)
        Config::ConfigurationDownloader::DownloadFromUrl(appKey);
    else
        Config::ConfigurationDownloader::Download(appKey);
    return false;
}

std::string Plover::AppKey() {
    return State().configuration.ApplicationKey;
}
bool Plover::Initialized() {
    return State().initialized;
}
bool Plover::DebugMode() {
    return State().debugMode;
}
bool Plover::EnableInfoLogs() {
    return Logger::EnableInfos;
}
void Plover::SetEnableInfoLogs(bool enabled) {
    Logger::EnableInfos = enabled;
}
bool Plover::EnableErrorLogs() {
    return Logger::EnableErrors;
}
void Plover::SetEnableErrorLogs(bool enabled) {
    Logger::EnableErrors = enabled;
}

// ---- metadata --------------------------------------------------------------------------------

bool Plover::HasMetadataKey(const std::string& key) {
    const auto& meta = State().configuration.Metadata;
    if (!meta) return false;
    for (const auto& e : *meta)
        if (e.Key == key) return true;
    return false;
}

std::optional<std::string> Plover::GetMetadataValueRaw(const std::string& key) {
    const auto& meta = State().configuration.Metadata;
    if (!meta) return std::nullopt;
    for (const auto& e : *meta)
        if (e.Key == key) return e.Value;
    return std::nullopt;
}

template <>
int32_t Plover::GetMetadataValue<int32_t>(const std::string& key, int32_t defaultValue) {
    std::optional<std::string> raw = GetMetadataValueRaw(key);
    if (!raw) return defaultValue;
    int32_t value = 0;
    std::string error;
    if (!Config::ConfigurationParser::ParseInt32(raw, key.c_str(), value, error)) {
        Logger::Error(brindle::Format("GetMetadataValue converting error: {0}", error));
        return defaultValue;
    }
    return value;
}

void Plover::SetMetadataValue(const std::string& key, const std::optional<std::string>& value) {
    auto& meta = State().configuration.Metadata;
    if (!meta) return;
    for (auto& e : *meta) {
        if (e.Key != key) continue;
        e = {key, value};
        return;
    }
    meta->push_back({key, value});
}

// ---- ad selection ----------------------------------------------------------------------------

std::vector<AdsNetworks::SupportedAdsType> Plover::SupportedAdsTypes() {
    auto* s = State().adsNetworksSystem.get();
    return s ? s->SupportedAdsTypes() : std::vector<AdsNetworks::SupportedAdsType>{};
}
std::vector<AdsNetworks::SupportedAdsNetwork> Plover::SupportedAdsNetworks() {
    auto* s = State().adsNetworksSystem.get();
    return s ? s->SupportedAdsNetworks() : std::vector<AdsNetworks::SupportedAdsNetwork>{};
}
std::optional<std::vector<AdsNetworks::SupportedAdsNetwork>> Plover::GetSupportedAdsNetworksForType(
    const std::string& adType) {
    auto* s = State().adsNetworksSystem.get();
    return s ? s->GetSupportedAdsNetworksForType(adType) : std::nullopt;
}
AdsNetworks::SupportedAdsNetwork Plover::NextAdNetworkForType(int32_t adTypeId) {
    auto* s = State().adsNetworksSystem.get();
    return s ? s->NextAdNetworkForType(adTypeId) : AdsNetworks::SupportedAdsNetwork{};
}
AdsNetworks::SupportedAdsNetwork Plover::NextAdNetworkForType(const std::string& adTypeName) {
    auto* s = State().adsNetworksSystem.get();
    return s ? s->NextAdNetworkForType(adTypeName) : AdsNetworks::SupportedAdsNetwork{};
}
bool Plover::IsAdTypeSupported(const std::string& adTypeName) {
    for (const auto& t : SupportedAdsTypes())
        if (t.TypeName == adTypeName) return true;
    return false;
}
bool Plover::IsAdNetworkSupported(const std::string& networkName) {
    for (const auto& n : SupportedAdsNetworks())
        if (n.NetworkName == networkName) return true;
    return false;
}
void Plover::ReportAdNetworkSuccess(const std::string& adTypeName, const std::string& networkName) {
    if (auto* s = State().adsNetworksSystem.get()) s->ReportAdNetworkSuccess(adTypeName, networkName);
}
void Plover::ReportAdNetworkFail(const std::string& adTypeName, const std::string& networkName) {
    if (auto* s = State().adsNetworksSystem.get()) s->ReportAdNetworkFail(adTypeName, networkName);
}

// ---- content and cross promotion -------------------------------------------------------------

bool Plover::IsContentManagerReady() {
    return State().contentManager != nullptr;
}

bool Plover::GetAsset(const std::string& id, Content::ContentAsset& asset) {
    if (auto* c = State().contentManager.get()) return c->GetAsset(id, asset);
    asset = {};
    return false;
}

std::string Plover::GetUrlFromFilePath(const std::string& filePath) {
    if (!PloverSettings::IsSafeRelativePath(filePath)) {
        Logger::Error("Refused content file path: " + filePath);
        return "";
    }
    std::string tmpl = State().debugMode ? PloverSettings::TestServerPathTemplate()
                                         : PloverSettings::ProductionServerPathTemplate();
    return tmpl.empty() ? "" : brindle::Format(tmpl, filePath);
}

bool Plover::CrossPromoInitialized() {
    auto* c = State().crossPromoManager.get();
    return c && c->Ready();
}

std::shared_ptr<CrossPromo::CrossPromoData> Plover::GetPromoData() {
    auto* c = State().crossPromoManager.get();
    if (!c) {
        Logger::Error("Couldn't access CrossPromoManager, probably Plover is not initialized!");
        return nullptr;
    }
    return c->GetPromoData();
}

void Plover::CrossPromoAdClicked(const CrossPromo::CrossPromoData* data) {
    auto* c = State().crossPromoManager.get();
    if (!c) {
        Logger::Error("Couldn't access CrossPromoManager, probably Plover is not initialized!");
        return;
    }
    c->CrossPromoAdClicked(data);
}

// ---- consent ---------------------------------------------------------------------------------

bool Plover::ShowGdprWindow() {
    // The dialog only informs; the game's own consent handling records the player's choice.
    brindle::SdkSystem::Current().nativeDialog().Show(
        PloverSettings::GDPRTitle, PloverSettings::GDPRMessage, "Privacy Policy", "Ok",
        [](brindle::DialogButton b) {
            const int index = b == brindle::DialogButton::Yes ? 0 : 1;
            brindle::Log::Info("OnDialogButton Pressed: " + std::to_string(index));
            if (index == 0) brindle::SdkSystem::Current().links().Open(PloverSettings::PrivacyPolicyURL());
        });
    return true;
}

// ---- callbacks and state ---------------------------------------------------------------------

brindle::Signal<bool>& Plover::OnInitializationCompleted() {
    return *State().onInitializationCompleted;
}
brindle::Signal<>& Plover::OnContentDownloaded() {
    return *State().onContentDownloaded;
}
brindle::Signal<>& Plover::OnCrossPromoReady() {
    return *State().onCrossPromoReady;
}
const Config::Configuration& Plover::configuration() {
    return State().configuration;
}
Content::ContentManager* Plover::contentManager() {
    return State().contentManager.get();
}

}  // namespace plover
