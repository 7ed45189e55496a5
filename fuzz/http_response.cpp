// An HTTP response from a server that sends anything: status lines, headers, encodings and
// bodies of every shape, on a real loopback connection. The client reports each as a success
// (a 2xx status with its whole body, within the size cap) or as a failure with a reason.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "fuzz_support.h"
#include "platform/net/http_client.h"

namespace {

constexpr size_t kBodyCap = 4096;

// Answers each connection with the response of the input being run, then closes it.
class CannedServer {
public:
    CannedServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            fuzz::Broken("no loopback listener");
        port_ = ntohs(addr.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int port() const { return port_; }
    void SetResponse(std::string response) {
        std::lock_guard lock(mutex_);
        response_ = std::move(response);
    }

private:
    void Serve() {
        for (;;) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // The whole request first: closing on unread bytes would reset the connection and
            // lose the response.
            std::string request;
            char buf[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 2000) <= 0) break;
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            std::string response;
            {
                std::lock_guard lock(mutex_);
                response = response_;
            }
            size_t sent = 0;
            while (sent < response.size()) {
                ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string response_;
};

CannedServer& Server() {
    static CannedServer* server = new CannedServer();  // lives as long as its thread
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunningEngine();
    fuzz::Run run;
    Server().SetResponse(std::string(reinterpret_cast<const char*>(data), size));
    brindle::HttpSettings settings;
    settings.maxBodyBytes = kBodyCap;
    settings.connectTimeoutSeconds = 2;
    settings.totalTimeoutSeconds = 3;
    settings.stallTimeoutSeconds = 2;
    // A fuzzed Location must never send the client anywhere but the loopback server.
    settings.followRedirects = false;
    brindle::HttpClient client(settings);
    std::optional<brindle::HttpResponse> result;
    const std::string url = "http://127.0.0.1:" + std::to_string(Server().port()) + "/config.json";
    client.Get(url, [&](brindle::HttpResponse r) { result = std::move(r); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (!result) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (!result) fuzz::Broken("no answer within the time-out");
    const brindle::HttpResponse& r = *result;
    if (r.ok) {
        if (r.status < 200 || r.status > 299) fuzz::Broken("success with status", std::to_string(r.status));
        if (!r.error.empty()) fuzz::Broken("success with an error:", r.error);
    } else if (r.error.empty()) {
        fuzz::Broken("a failure with no reason");
    }
    if (r.body.size() > kBodyCap) fuzz::Broken("a body beyond the cap was kept");
    if (r.error.find("larger than the limit") != std::string::npos && !r.body.empty())
        fuzz::Broken("a cut-off body was handed over");
    return 0;
}
