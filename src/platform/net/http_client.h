// HTTP GET requests on a libcurl multi handle that the frame loop polls without blocking;
// each completion is reported on the main thread, inside Poll(), through the request's callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace brindle {

struct HttpResponse {
    bool ok = false;      // a 2xx status and the whole body received
    long status = 0;      // the HTTP status, 0 when no response arrived
    std::string body;     // also kept for error statuses (servers explain themselves there)
    std::string error;    // why it failed, empty when ok
};

struct HttpSettings {
    double connectTimeoutSeconds = 10;
    // A transfer slower than stallMinBytesPerSecond for this long is aborted. libcurl counts
    // whole seconds, so this is rounded up to at least one second.
    double stallTimeoutSeconds = 15;
    long stallMinBytesPerSecond = 1;
    double totalTimeoutSeconds = 60;  // 0 = no limit
    // The body is refused beyond this, whether the server announces it or just keeps sending.
    size_t maxBodyBytes = 16 * 1024 * 1024;
    bool followRedirects = true;
    long maxRedirects = 5;
    std::string userAgent = "Brindle/1.0";
};

struct HttpHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const HttpHandle&) const = default;
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    explicit HttpClient(HttpSettings settings = {});
    // Cancels every transfer; no callback runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url` (http or https only; other schemes, also in redirects, fail).
    // The callback never runs inside Get, even for a request that fails at once.
    HttpHandle Get(const std::string& url, Callback callback);
    // As above, but the callback is dropped (and the transfer cancelled) once `owner` is
    // destroyed, so it can never reach a dead component.
    HttpHandle Get(const std::string& url, const Object& owner, Callback callback);

    // Stops the transfer; its callback will not run. False when it had already finished.
    bool Cancel(HttpHandle handle);
    void CancelAll();

    // Advances the transfers without blocking and runs the callbacks of those that finished.
    void Poll();

    size_t pendingCount() const { return requests_.size(); }
    bool IsPending(HttpHandle handle) const { return requests_.count(handle.id) > 0; }
    const HttpSettings& settings() const { return settings_; }
    // Applies to requests started afterwards.
    void SetSettings(HttpSettings settings) { settings_ = std::move(settings); }

private:
    struct Request;
    HttpHandle Start(const std::string& url, std::weak_ptr<LifeToken> owner, bool owned, Callback callback);
    void Finish(Request& r);
    void Remove(Request& r);
    // Opens libcurl and the multi handle on the first request; fails with the reason, once.
    bool StartEngine(std::string& error);

    HttpSettings settings_;
    void* multi_ = nullptr;  // CURLM*, kept opaque so curl.h stays out of this header
    std::string engineError_;  // why the transfer engine could not start (it is not retried)
    std::map<uint64_t, std::unique_ptr<Request>> requests_;
    std::vector<uint64_t> finished_;  // in the order the transfers ended
    uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Polls the engine's HTTP client once a frame, after LateUpdate, so results arrive at one
// fixed point of the frame; cancels everything at shutdown.
class HttpSystem : public EngineSystem {
public:
    explicit HttpSystem(HttpSettings settings = {}) : client_(std::move(settings)) {}
    HttpClient& client() { return client_; }
    void OnPhase(FramePhase phase) override;
    void OnShutdown() override { client_.CancelAll(); }

private:
    HttpClient client_;
};

}  // namespace brindle
