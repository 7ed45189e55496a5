// Fetches the configuration document; when there is no usable answer, falls back to the
// backup of the last good one. A downloaded document that was read is backed up as it came.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/signal.h"
#include "plover/configuration_json.h"

namespace plover::Config {

class ConfigurationDownloader {
public:
    static constexpr const char* kDataId = "_plover_config";

    struct DownloadConfigResult {
        bool Success = false;
        Config::ConfigurationJson ConfigurationJson;  // all empty when Success is false
    };

    // The URL from the configuration template and `appKey`.
    static void Download(const std::string& appKey);
    static void DownloadFromUrl(const std::string& url);
    // Made holding one empty handler.
    static brindle::Signal<DownloadConfigResult>& OnDownloadConfigCompleted();
    // Reads `text`; an empty text fails silently, a reading error is logged. With `doBackup`
    // the raw text of a document that was read is stored as the backup.
    static bool LoadJson(const std::string& text, ConfigurationJson& out, bool doBackup);
};

}  // namespace plover::Config
