/*
 * Fetches the configuration document through the shared data downloader and announces the outcome
 * on a signal. The URL is built first, then the answer is listened for and requested; when it
 * arrives, either the downloaded text or the stored backup is read and the result emitted. The
 * connection and the signal belong to the current engine's state, so a new engine starts with
 * neither a pending request nor old handlers.
 */
#include "plover/configuration_downloader.h"

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "plover/configuration_backup.h"
#include "plover/logger.h"
#include "plover/plover_data_downloader.h"
#include "plover/plover_settings.h"

namespace plover::Config {

namespace {
struct DownloaderState {
    std::unique_ptr<brindle::Signal<ConfigurationDownloader::DownloadConfigResult>> completed =
        brindle::Signal<ConfigurationDownloader::DownloadConfigResult>::WithEmptyHandler();
    brindle::ScopedConnection dataConnection;
};
// The current engine's: a new engine is a new run of the SDK.
DownloaderState& State() {
    return brindle::Engine::Current().Owned<DownloaderState>();
}

void OnDataDownloaded(const PloverDataDownloader::DownloadedData& data) {
    // The signal also carries the answers to content file requests; those are passed over and the
    // connection stays in place.
    if (data.DataId != ConfigurationDownloader::kDataId) return;
    ConfigurationDownloader::DownloadConfigResult result;
    // An empty answer carries no document; it is treated like no answer, so the backup is tried.
    if (data.Success && data.Data && !data.Data->empty()) {
        std::string text(data.Data->begin(), data.Data->end());
        result.Success = ConfigurationDownloader::LoadJson(text, result.ConfigurationJson, true);
    } else {
        Logger::Info("Couldn't download config file, trying to reach a backup");
        // No new backup is made, since the text just came from there. With nothing stored the text
        // is empty and LoadJson returns false.
        result.Success = ConfigurationDownloader::LoadJson(ConfigurationBackup::GetLastSavedConfig(),
                                                           result.ConfigurationJson, false);
    }
    if (!result.Success) result.ConfigurationJson = {};
    // Must come before the emit: a handler may start another download, and disconnecting
    // afterwards would cut the connection that download had just made.
    State().dataConnection.Disconnect();
    ConfigurationDownloader::OnDownloadConfigCompleted().Emit(result);
}
}  // namespace

void ConfigurationDownloader::Download(const std::string& appKey) {
    std::string tmpl = PloverSettings::ConfigUrlTemplate();
    DownloadFromUrl(tmpl.empty() ? "" : brindle::Format(tmpl, appKey));
}

void ConfigurationDownloader::DownloadFromUrl(const std::string& url) {
    // Connected before the request is made, so that even an answer given during the Download call
    // is heard.
    State().dataConnection = PloverDataDownloader::OnDataDownloadCompleted().Connect(
        [](PloverDataDownloader::DownloadedData d) { OnDataDownloaded(d); });
    PloverDataDownloader::Instance().Download(kDataId, url);
}

brindle::Signal<ConfigurationDownloader::DownloadConfigResult>&
ConfigurationDownloader::OnDownloadConfigCompleted() {
    return *State().completed;
}

bool ConfigurationDownloader::LoadJson(const std::string& text, ConfigurationJson& out, bool doBackup) {
    out = {};
    if (text.empty()) return false;
    std::string error;
    if (!ReadConfigurationJson(text, out, error)) {
        Logger::Error(error);
        return false;
    }
    if (doBackup) ConfigurationBackup::SubmitConfig(text);
    return true;
}

}  // namespace plover::Config
