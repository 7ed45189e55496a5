/*
 * Keeps the content files listed by the configuration in one local CBOR file and fetches what is
 * new or outdated. ContentManager compares each listed entry with the stored asset and either
 * leaves it, refreshes its description or hands it to ContentDownloader. Each outcome returns
 * through a signal; successes are stored by LocalContent, and the last outcome of the batch, good
 * or bad, announces that content is ready. Handlers must be connected and the batch counted before
 * the first request, because some outcomes are reported during the call itself.
 */
#include "plover/content_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/format.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persistent_data.h"
#include "plover/logger.h"
#include "plover/plover.h"
#include "plover/plover_data_downloader.h"
#include "plover/plover_settings.h"

namespace plover::Content {

namespace {

using nlohmann::json;

// The keys, and the numeric values of ContentType, are the file format: FromJson needs every key,
// and renumbering the enum would change the meaning of files already on devices.
json ToJson(const ContentAsset& a) {
    json o = json::object();
    o["Id"] = a.Id;
    o["Type"] = static_cast<int32_t>(a.Type);
    o["FilePath"] = a.FilePath;
    // Absent bytes are stored as null and present ones as a CBOR byte string, so an empty file and
    // no file remain different.
    o["Bytes"] = a.Bytes ? json::binary(*a.Bytes) : json(nullptr);
    o["FileTimestamp"] = a.FileTimestamp;
    o["MetaTimestamp"] = a.MetaTimestamp;
    o["TargetUrl"] = a.TargetUrl;
    o["ShowLimit"] = a.ShowLimit;
    o["ValidTo"] = a.ValidTo;
    return o;
}

// Throws (caught by the loader) when a field is missing or of another type.
ContentAsset FromJson(const json& o) {
    ContentAsset a;
    a.Id = o.at("Id").get<std::string>();
    int32_t type = o.at("Type").get<int32_t>();
    // A number outside the enum becomes Unknown instead of rejecting the file: 2 is cast, 7 is
    // not.
    a.Type = type >= 0 && type <= 3 ? static_cast<ContentType>(type) : ContentType::Unknown;
    a.FilePath = o.at("FilePath").get<std::string>();
    const json& bytes = o.at("Bytes");
    if (bytes.is_binary())
        a.Bytes = std::vector<uint8_t>(bytes.get_binary().begin(), bytes.get_binary().end());
    else if (!bytes.is_null())
        throw std::runtime_error("asset " + a.Id + ": Bytes is neither bytes nor empty");
    a.FileTimestamp = o.at("FileTimestamp").get<int64_t>();
    a.MetaTimestamp = o.at("MetaTimestamp").get<int64_t>();
    a.TargetUrl = o.at("TargetUrl").get<std::string>();
    a.ShowLimit = o.at("ShowLimit").get<int32_t>();
    a.ValidTo = o.at("ValidTo").get<int64_t>();
    return a;
}

}  // namespace

// Bytes stays absent; callers that have the data add it afterwards.
ContentAsset ContentAsset::FromEntry(const ContentEntry& e) {
    ContentAsset a;
    a.Id = e.Name;
    a.Type = e.Type;
    a.FilePath = e.FilePath;
    a.FileTimestamp = e.FileTimestamp;
    a.MetaTimestamp = e.MetaTimestamp;
    a.TargetUrl = e.Url;
    a.ShowLimit = e.Limit;
    a.ValidTo = e.ValidTo;
    return a;
}

// ---- the local file --------------------------------------------------------------------------

LocalContent::LocalContent(std::string filePath)
    : _filePath(filePath.empty() ? brindle::PersistentData::Combine(PloverSettings::LocalAssetsFileName)
                                 : std::move(filePath)) {
    Load();
}

// Leaves either every asset of the file or none. A missing file is the normal first start and is
// not logged.
void LocalContent::Load() {
    _assets.clear();
    if (!brindle::AtomicFile::Exists(_filePath)) return;
    auto bytes = brindle::AtomicFile::Read(_filePath);
    if (!bytes) {
        Logger::Error("Couldn't deserialize local content: the file cannot be read");
        return;
    }
    try {
        json doc = json::from_cbor(*bytes);
        if (!doc.is_array()) {
            Logger::Error("Couldn't load assets from " + _filePath);
            return;
        }
        // Collected separately, so an exception at the third asset does not leave the first two
        // behind as if they were the whole file.
        std::vector<ContentAsset> loaded;
        for (const json& o : doc) loaded.push_back(FromJson(o));
        _assets = std::move(loaded);
        Logger::Info(
            brindle::Format("Loaded {0} assets from {1}", static_cast<int64_t>(_assets.size()), _filePath));
    } catch (const std::exception& e) {
        Logger::Error(std::string("Couldn't deserialize local content: ") + e.what());
        _assets.clear();
        return;
    }
    for (const ContentAsset& a : _assets) {
        Logger::Info("Asset id: " + a.Id);
        Logger::Info(std::string("Asset type: ") + Config::ContentTypeName(a.Type));
        Logger::Info("Asset file path: " + a.FilePath);
        Logger::Info("Asset bytes count: " + std::to_string(a.Bytes ? a.Bytes->size() : 0));
        Logger::Info("Asset timestamp: " + std::to_string(a.FileTimestamp));
        Logger::Info("Asset target url: " + a.TargetUrl);
        Logger::Info("Asset show limit: " + std::to_string(a.ShowLimit));
    }
}

std::vector<uint8_t> LocalContent::Encode(const std::vector<ContentAsset>& assets) {
    json doc = json::array();
    for (const ContentAsset& a : assets) doc.push_back(ToJson(a));
    return json::to_cbor(doc);
}

// On failure the assets in memory keep their change, so memory and file differ until a later save
// succeeds.
bool LocalContent::Save() {
    std::vector<uint8_t> bytes = Encode(_assets);
    brindle::WriteResult r = brindle::AtomicFile::Write(_filePath, bytes);
    if (!r) Logger::Error("Couldn't save local content: " + r.error);
    return r.ok;
}

// When the id is not found, `asset` is reset, so the caller's earlier content does not linger.
bool LocalContent::GetAsset(const std::string& id, ContentAsset& asset) const {
    for (const ContentAsset& a : _assets) {
        if (a.Id != id) continue;
        asset = a;
        return true;
    }
    Logger::Error("Couldn't find an asset: " + id);
    asset = ContentAsset{};
    return false;
}

// Replaces the asset with the same id or appends a new one, so saving never adds a duplicate id.
// The whole file is rewritten on each call.
void LocalContent::SaveAsset(const ContentAsset& asset) {
    Logger::Info("Saving: " + asset.Id);
    auto it =
        std::find_if(_assets.begin(), _assets.end(), [&](const ContentAsset& a) { return a.Id == asset.Id; });
    if (it != _assets.end())
        *it = asset;
    else
        _assets.push_back(asset);
    Save();
}

// Takes everything but the bytes from the entry, sparing a download when only the description
// changed. An entry with no stored asset is ignored.
void LocalContent::UpdateAssetMetadata(const ContentEntry& entry) {
    auto it = std::find_if(_assets.begin(), _assets.end(),
                           [&](const ContentAsset& a) { return a.Id == entry.Name; });
    if (it == _assets.end()) return;
    ContentAsset updated = ContentAsset::FromEntry(entry);
    // Moved out before the stored asset is overwritten, otherwise the file's data would be lost.
    updated.Bytes = std::move(it->Bytes);
    *it = std::move(updated);
    Save();
}

// An absent list removes everything, just as an empty one does.
void LocalContent::UpdateAssetsExistance(const std::optional<std::vector<ContentEntry>>& entries) {
    if (!entries) {
        _assets.clear();
    } else {
        // Runs backwards so that erasing does not shift assets still to be checked. With three
        // assets the indices are 2, 1, 0; the test happens before the decrement, so the unsigned
        // index never wraps inside the body.
        for (size_t i = _assets.size(); i-- > 0;) {
            bool listed = std::any_of(entries->begin(), entries->end(),
                                      [&](const ContentEntry& e) { return e.Name == _assets[i].Id; });
            if (!listed) _assets.erase(_assets.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Save();
}

// ---- downloads -------------------------------------------------------------------------------

ContentDownloader::ContentDownloader() {
    _dataConnection = PloverDataDownloader::OnDataDownloadCompleted().Connect(
        [this](PloverDataDownloader::DownloadedData data) {
            // Other users' answers (the configuration's) share the signal.
            auto waiting = std::find(_waitingFor.begin(), _waitingFor.end(), data.DataId);
            if (waiting == _waitingFor.end()) return;
            // Removes a single tag, so two requests under one name still expect two answers. It is
            // done before emitting, so a handler already sees this request as settled.
            _waitingFor.erase(waiting);
            if (!data.Success || !data.Data) {
                Logger::Error("Failed while downloading file");
                OnAssetDownloadCompleted().Emit(ContentAsset{}, false);
                return;
            }
            Logger::Info("Downloaded " + std::to_string(data.Data->size()) + " bytes");
            // Always finds an entry: DownloadAsset adds to both lists together and nothing is
            // removed from this one. Pruning it would require a check before the dereference
            // below.
            auto entry = std::find_if(_downloadingContent.begin(), _downloadingContent.end(),
                                      [&](const ContentEntry& e) { return e.Name == data.DataId; });
            ContentAsset asset = ContentAsset::FromEntry(*entry);
            // `data` is the handler's own parameter, so its bytes can be moved instead of copied.
            asset.Bytes = std::move(data.Data);
            OnAssetDownloadCompleted().Emit(asset, true);
        });
}

// Videos and refused paths are reported before this returns; only a real request is answered
// through the data signal.
void ContentDownloader::DownloadAsset(const ContentEntry& entry) {
    if (entry.Type == ContentType::Video) {
        OnAssetDownloadCompleted().Emit(ContentAsset::FromEntry(entry), true);
        return;
    }
    // Checked before anything is queued, so a refusal leaves no tag waiting for an answer that
    // will not come.
    if (!PloverSettings::IsSafeRelativePath(entry.FilePath)) {
        Logger::Error("Refused the content file path of " + entry.Name +
                      ": only a relative path under the server is fetched");
        OnAssetDownloadCompleted().Emit(ContentAsset{}, false);
        return;
    }
    // Both lists are filled before the request, so that an answer arriving during the call would
    // still be recognised.
    _downloadingContent.push_back(entry);
    _waitingFor.push_back(entry.Name);
    std::string url = Plover::GetUrlFromFilePath(entry.FilePath);
    PloverDataDownloader::Instance().Download(entry.Name, url);
}

// ---- the manager -----------------------------------------------------------------------------

ContentManager::ContentManager(std::optional<std::vector<ContentEntry>> content, std::string localFilePath)
    : _content(std::move(content)),
      _downloader(std::make_unique<ContentDownloader>()),
      _localContent(std::move(localFilePath)) {
    // Readiness hangs on the signal, so it is set both when nothing needs downloading and when the
    // last download ends.
    _onContentDownloaded->Connect([this] { _isReady = true; });
}

// Unlisted assets are dropped first. Then a stored file timestamp of 100 against a listed 120
// means a download; equal file timestamps with metadata 5 against 9 mean only a refresh. A
// download also brings the new description, hence the else.
void ContentManager::Process() {
    _localContent.UpdateAssetsExistance(_content);
    std::vector<ContentEntry> toDownload;
    if (_content) {
        for (const ContentEntry& e : *_content) {
            auto& assets = _localContent.Assets();
            auto it = std::find_if(assets.begin(), assets.end(),
                                   [&](const ContentAsset& a) { return a.Id == e.Name; });
            if (it == assets.end() || it->FileTimestamp < e.FileTimestamp)
                toDownload.push_back(e);
            else if (it->MetaTimestamp < e.MetaTimestamp)
                _localContent.UpdateAssetMetadata(e);
        }
    }
    if (toDownload.empty()) {
        OnContentDownloaded().Emit();
        return;
    }
    // Counted in full before the loop below, since a video reports back inside DownloadAsset.
    // Counting one at a time would bring the count back to zero after the first video and announce
    // completion too early.
    _assetsToDownloadCount = static_cast<int32_t>(toDownload.size());
    Logger::Info("Downloading " + std::to_string(_assetsToDownloadCount));
    _downloadConnection = _downloader->OnAssetDownloadCompleted().Connect(
        [this](ContentAsset asset, bool success) { OnAssetDownloaded(asset, success); });
    for (const ContentEntry& e : toDownload) _downloader->DownloadAsset(e);
}

// A failure counts as an outcome too but stores nothing, so an older copy of that asset stays
// available.
void ContentManager::OnAssetDownloaded(const ContentAsset& asset, bool success) {
    if (success) _localContent.SaveAsset(asset);
    // Compares the value before the decrement: with three assets it sees 3, 2, 1 and announces on
    // the third. The asset is saved first, so handlers find it already stored.
    if (_assetsToDownloadCount-- == 1) OnContentDownloaded().Emit();
}

}  // namespace plover::Content
