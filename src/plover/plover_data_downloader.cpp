/*
 * Fetches a URL over the engine's HTTP client and announces the outcome, tagged with the caller's
 * id, on one signal shared by all users. Download starts a Fetch routine that waits a frame,
 * issues the request, polls for the answer frame by frame and emits the result. The downloader and
 * the signal are held per engine, and a user has to subscribe before the answer arrives to hear
 * it.
 */
#include "plover/plover_data_downloader.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/net/http_client.h"
#include "plover/logger.h"

namespace plover {

namespace {
struct DownloaderState {
    brindle::Ref<PloverDataDownloader> instance;
    std::unique_ptr<brindle::Signal<PloverDataDownloader::DownloadedData>> completed =
        brindle::Signal<PloverDataDownloader::DownloadedData>::WithEmptyHandler();
};
DownloaderState& State() {
    return brindle::Engine::Current().Owned<DownloaderState>();
}
}  // namespace

PloverDataDownloader& PloverDataDownloader::Instance() {
    // While the reference holds a component it is reused; an empty one leads to a new node.
    if (PloverDataDownloader* d = State().instance.get()) return *d;
    brindle::Node* node = brindle::Node::Create(kNodeName);
    node->DontDestroyOnLoad();
    PloverDataDownloader* d = node->AddComponent<PloverDataDownloader>();
    State().instance = brindle::Ref<PloverDataDownloader>(d);
    return *d;
}

brindle::Signal<PloverDataDownloader::DownloadedData>& PloverDataDownloader::OnDataDownloadCompleted() {
    return *State().completed;
}

void PloverDataDownloader::Download(const std::string& dataId, const std::string& url) {
    ++pending_;
    StartRoutine(Fetch(dataId, url));
}

// The strings are taken by value because the routine goes on after Download has returned, when the
// caller's arguments may be gone.
brindle::Routine PloverDataDownloader::Fetch(std::string dataId, std::string url) {
    // Routines run at once up to their first wait; callers are promised a later frame.
    co_await brindle::NextFrame();
    Logger::Info("Downloading from: " + url);
    // Shared by the routine and the HTTP callback; an empty optional means no answer yet, and the
    // two failures below fill it themselves so that they leave by the same path.
    auto response = std::make_shared<std::optional<brindle::HttpResponse>>();
    brindle::HttpSystem* http = brindle::Engine::Current().GetSystem<brindle::HttpSystem>();
    if (url.empty()) {
        brindle::HttpResponse r;
        r.error = "no server address is set";
        *response = std::move(r);
    } else if (!http) {
        brindle::HttpResponse r;
        r.error = "HTTP is unavailable in this engine";
        *response = std::move(r);
    } else {
        // Owned by this component: a download outliving the downloader reaches nobody.
        http->client().Get(url, *this, [response](brindle::HttpResponse r) { *response = std::move(r); });
    }
    while (!response->has_value()) co_await brindle::NextFrame();
    // Lowered before the signal, so a handler reading pendingCount() no longer finds this request
    // in it.
    --pending_;
    DownloadedData result;
    result.DataId = dataId;
    if ((*response)->ok) {
        const std::string& body = (*response)->body;
        result.Data = std::vector<uint8_t>(body.begin(), body.end());
        result.Success = true;
    } else {
        Logger::Error("error occurred while downloading: " + (*response)->error);
    }
    OnDataDownloadCompleted().Emit(result);
}

}  // namespace plover
