// Content delivery: the files the configuration lists (mainly cross-promotion pictures and
// videos) are kept on the device in one local file, "PloverData.dat" in the data folder.
// Only what is new or changed is downloaded, descriptions are refreshed in place and assets
// the configuration no longer lists are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "plover/configuration.h"

namespace plover::Content {

using Config::ContentEntry;
using Config::ContentType;

struct ContentAsset {
    std::string Id;
    ContentType Type = ContentType::Unknown;
    std::string FilePath;
    std::optional<std::vector<uint8_t>> Bytes;  // absent for videos and failed downloads
    int64_t FileTimestamp = 0;
    int64_t MetaTimestamp = 0;
    std::string TargetUrl;
    int32_t ShowLimit = 0;
    int64_t ValidTo = 0;  // Unix seconds, 0 = no end
    bool operator==(const ContentAsset&) const = default;

    static ContentAsset FromEntry(const ContentEntry& e);
};

// The stored assets and their file. Every change is written at once, whole and atomically, so
// a crash mid-write leaves the previous file.
class LocalContent {
public:
    // Loads the file at `filePath` (empty: the data folder's "PloverData.dat").
    explicit LocalContent(std::string filePath = "");
    const std::vector<ContentAsset>& Assets() const { return _assets; }
    const std::string& FilePath() const { return _filePath; }
    bool GetAsset(const std::string& id, ContentAsset& asset) const;
    std::vector<ContentAsset> GetAllAssets() const { return _assets; }
    void SaveAsset(const ContentAsset& asset);
    void UpdateAssetMetadata(const ContentEntry& entry);
    void UpdateAssetsExistance(const std::optional<std::vector<ContentEntry>>& entries);
    // False (logged) when the file could not be written; the old file then stays.
    bool Save();

    static std::vector<uint8_t> Encode(const std::vector<ContentAsset>& assets);

private:
    void Load();
    std::vector<ContentAsset> _assets;
    std::string _filePath;
};

class ContentDownloader {
public:
    ContentDownloader();
    // Videos are not fetched: reported at once as stored without bytes. Other entries are
    // requested under their name from the file path joined to the server's base address; a
    // path that could name anything outside that base is refused and reported as a failure.
    void DownloadAsset(const ContentEntry& entry);
    brindle::Signal<ContentAsset, bool>& OnAssetDownloadCompleted() { return *_completed; }

private:
    std::unique_ptr<brindle::Signal<ContentAsset, bool>> _completed =
        brindle::Signal<ContentAsset, bool>::WithEmptyHandler();
    std::vector<ContentEntry> _downloadingContent;
    std::vector<std::string> _waitingFor;  // tags still expected, one per request
    brindle::ScopedConnection _dataConnection;
};

class ContentManager {
public:
    explicit ContentManager(std::optional<std::vector<ContentEntry>> content, std::string localFilePath = "");
    void Process();
    bool GetAsset(const std::string& id, ContentAsset& asset) const {
        return _localContent.GetAsset(id, asset);
    }
    std::vector<ContentAsset> GetAllAssets() const { return _localContent.GetAllAssets(); }
    bool IsReady() const { return _isReady; }
    brindle::Signal<>& OnContentDownloaded() { return *_onContentDownloaded; }
    const LocalContent& localContent() const { return _localContent; }

private:
    void OnAssetDownloaded(const ContentAsset& asset, bool success);

    std::optional<std::vector<ContentEntry>> _content;
    std::unique_ptr<ContentDownloader> _downloader;
    LocalContent _localContent;
    std::unique_ptr<brindle::Signal<>> _onContentDownloaded = brindle::Signal<>::WithEmptyHandler();
    bool _isReady = false;
    int32_t _assetsToDownloadCount = 0;
    brindle::ScopedConnection _downloadConnection;
};

}  // namespace plover::Content
