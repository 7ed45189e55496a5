#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"

namespace brindle {

namespace {

// libcurl is opened by the first request instead of linked: with its TLS, directory, SSH and
// name libraries it would be loaded before every start, though the game needs it only later.
#define BRINDLE_CURL_FUNCTIONS(X)                                                                    \
    X(global_init, curl_global_init) X(easy_init, curl_easy_init) X(easy_setopt, curl_easy_setopt)  \
    X(easy_getinfo, curl_easy_getinfo) X(easy_cleanup, curl_easy_cleanup)                           \
    X(easy_strerror, curl_easy_strerror) X(multi_init, curl_multi_init)                             \
    X(multi_cleanup, curl_multi_cleanup) X(multi_add_handle, curl_multi_add_handle)                 \
    X(multi_remove_handle, curl_multi_remove_handle) X(multi_perform, curl_multi_perform)           \
    X(multi_info_read, curl_multi_info_read) X(multi_strerror, curl_multi_strerror)

struct CurlApi {
    BRINDLE_CURL_FUNCTIONS(BRINDLE_LIBRARY_MEMBER)
};

// libcurl, opened and initialised once for the process (no table, with the reason, if it cannot be).
const LoadedLibraryApi<CurlApi>& CurlLibrary() {
    static const LoadedLibraryApi<CurlApi> loaded = [] {
        auto l = LoadLibraryApi<CurlApi>(BRINDLE_CURL_LIBRARY, [](const SharedLibrary& library, CurlApi& api,
                                                                  std::string& error) {
            return true BRINDLE_CURL_FUNCTIONS(BRINDLE_LIBRARY_RESOLVE);
        });
        if (l.api) {
            if (CURLcode c = l.api->global_init(CURL_GLOBAL_DEFAULT); c != CURLE_OK) {
                l.error = l.api->easy_strerror(c);
                l.api.reset();
            }
        }
        return l;
    }();
    return loaded;
}

// Only once a multi handle exists, which needed the library.
const CurlApi& Curl() { return *CurlLibrary().api; }

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

long Millis(double seconds) { return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : 0; }

std::string SizeLimitMessage(size_t cap) {
    return "response body is larger than the limit of " + std::to_string(cap) + " bytes";
}

}  // namespace

struct HttpClient::Request {
    uint64_t id = 0;
    CURL* easy = nullptr;
    bool inMulti = false;
    std::string url;
    Callback callback;
    std::weak_ptr<LifeToken> owner;
    bool owned = false;
    size_t cap = 0;
    std::string body;
    bool tooLarge = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    std::string startError;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    bool OwnerGone() const {
        if (!owned) return false;
        auto t = owner.lock();
        return !t || !t->target || t->destroyPending;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Request*>(user);
        size_t n = size * count;
        if (n > r->cap - std::min(r->cap, r->body.size())) {
            r->tooLarge = true;
            return 0;  // curl aborts the transfer with a write error
        }
        r->body.append(data, n);
        return n;
    }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {}

bool HttpClient::StartEngine(std::string& error) {
    if (multi_) return true;
    if (engineError_.empty()) {
        const auto& curl = CurlLibrary();
        multi_ = curl.api ? curl.api->multi_init() : nullptr;
        if (!multi_) {
            engineError_ = curl.api ? "HTTP is unavailable: the transfer engine could not start"
                                    : "HTTP is unavailable: libcurl cannot be loaded (" + curl.error + ")";
            Log::Error(engineError_);
        }
    }
    error = engineError_;
    return multi_ != nullptr;
}

HttpClient::~HttpClient() {
    *alive_ = false;
    CancelAll();
    if (multi_) Curl().multi_cleanup(Multi(multi_));
}

HttpHandle HttpClient::Get(const std::string& url, Callback callback) {
    return Start(url, {}, false, std::move(callback));
}

HttpHandle HttpClient::Get(const std::string& url, const Object& owner, Callback callback) {
    return Start(url, owner.lifeToken(), true, std::move(callback));
}

HttpHandle HttpClient::Start(const std::string& url, std::weak_ptr<LifeToken> owner, bool owned, Callback callback) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->url = url;
    r->callback = std::move(callback);
    r->owner = std::move(owner);
    r->owned = owned;
    r->cap = settings_.maxBodyBytes;

    const HttpSettings& s = settings_;
    CURL* e = StartEngine(r->startError) ? Curl().easy_init() : nullptr;
    r->easy = e;
    if (!e) {
        if (r->startError.empty()) r->startError = "HTTP is unavailable: the request could not be created";
    } else {
        const CurlApi& curl = Curl();
        curl.easy_setopt(e, CURLOPT_URL, url.c_str());
        curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl.easy_setopt(e, CURLOPT_PRIVATE, r.get());
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::OnData);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, r.get());
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorBuffer);
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_USERAGENT, s.userAgent.c_str());
        // Only the web: a URL from a configuration document must never reach file:// or others,
        // not even through a redirect.
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, s.followRedirects ? 1L : 0L);
        curl.easy_setopt(e, CURLOPT_MAXREDIRS, std::max(0L, s.maxRedirects));
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(s.connectTimeoutSeconds));
        curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(s.totalTimeoutSeconds));
        if (s.stallTimeoutSeconds > 0) {
            curl.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, s.stallMinBytesPerSecond));
            curl.easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, static_cast<long>(std::ceil(s.stallTimeoutSeconds))));
        }
        // Refuses an announced oversize body before any of it is downloaded; the write
        // callback enforces the cap for bodies of unknown length (and after decompression).
        curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        if (CURLMcode mc = curl.multi_add_handle(Multi(multi_), e); mc != CURLM_OK)
            r->startError = std::string("HTTP request could not start: ") + curl.multi_strerror(mc);
        else
            r->inMulti = true;
    }
    if (!r->startError.empty()) {
        // Reported from the next Poll like any other result, so callers see one path.
        r->done = true;
        finished_.push_back(r->id);
    }
    HttpHandle handle{r->id};
    requests_.emplace(r->id, std::move(r));
    return handle;
}

void HttpClient::Remove(Request& r) {
    if (r.easy) {
        if (r.inMulti) Curl().multi_remove_handle(Multi(multi_), r.easy);
        Curl().easy_cleanup(r.easy);
        r.easy = nullptr;
        r.inMulti = false;
    }
}

bool HttpClient::Cancel(HttpHandle handle) {
    auto it = requests_.find(handle.id);
    if (it == requests_.end()) return false;
    Remove(*it->second);
    requests_.erase(it);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& [id, r] : requests_) Remove(*r);
    requests_.clear();
    finished_.clear();
}

void HttpClient::Finish(Request& r) {
    HttpResponse resp;
    resp.body = std::move(r.body);
    if (!r.startError.empty()) {
        resp.error = r.startError;
    } else {
        Curl().easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &resp.status);
        if (r.tooLarge || r.result == CURLE_FILESIZE_EXCEEDED) {
            resp.error = SizeLimitMessage(r.cap);
            resp.body.clear();  // a cut-off body must not be mistaken for the real one
        } else if (r.result != CURLE_OK) {
            resp.error =
                r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(Curl().easy_strerror(r.result));
        } else if (resp.status < 200 || resp.status > 299) {
            resp.error = "HTTP status " + std::to_string(resp.status);
        } else {
            resp.ok = true;
        }
    }
    if (!resp.ok) resp.error += " (" + r.url + ")";
    Remove(r);
    Callback cb = std::move(r.callback);
    bool ownerGone = r.OwnerGone();
    const uint64_t id = r.id;  // a copy: erase destroys what `r` refers to
    requests_.erase(id);       // r is gone from here on
    if (cb && !ownerGone) cb(std::move(resp));
}

void HttpClient::Poll() {
    if (requests_.empty()) return;
    if (multi_) {
        // The owner of a transfer may have died since the last frame: stop paying for it.
        for (auto it = requests_.begin(); it != requests_.end();) {
            if (!it->second->done && it->second->OwnerGone()) {
                Remove(*it->second);
                it = requests_.erase(it);
            } else {
                ++it;
            }
        }
        const CurlApi& curl = Curl();
        int running = 0;
        curl.multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
            if (!r || r->done) continue;
            r->done = true;
            r->result = msg->data.result;
            finished_.push_back(r->id);
        }
    }
    // Callbacks may start or cancel requests, or even destroy this client.
    std::vector<uint64_t> batch;
    batch.swap(finished_);
    std::weak_ptr<bool> alive = alive_;
    for (uint64_t id : batch) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;  // cancelled by an earlier callback
        Finish(*it->second);
        if (alive.expired()) return;
    }
}

void HttpSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PostLateUpdate) client_.Poll();
}

}  // namespace brindle
