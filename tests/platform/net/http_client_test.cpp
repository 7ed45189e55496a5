/*
 * Runs HttpClient against real sockets on the loopback address and checks what its callbacks
 * receive. TestServer gives ordinary replies, SilentServer accepts no connection, and CannedServer
 * sends fixed bytes for replies that break the protocol. Get starts a request and returns at once;
 * the result is handed over later by Poll, so the tests keep polling until a condition holds or a
 * deadline passes. Most single requests go through Fetch, while the later tests drive a client by
 * hand to check threads, cancelling, owners that die and shutdown.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

using namespace brindle;

namespace {

// A real HTTP server on 127.0.0.1 for the duration of one test.
class TestServer {
public:
    // Routes are registered before the listening thread starts, and the constructor returns only
    // once the server reports that it is running, so a test can send a request straight away.
    TestServer() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello town", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // The whole body is known here, so its length is announced in the header and a client can
        // refuse it before reading any of it.
        server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'b'), "application/octet-stream");
        });
        server.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            size_t n = std::stoul(req.get_param_value("n"));
            // No Content-Length: the cap has to hold while the bytes arrive.
            res.set_chunked_content_provider("application/octet-stream", [n](size_t offset, httplib::DataSink& sink) {
                // offset counts the bytes handed out so far; reaching n ends the chunked reply.
                // With n = 4096 the calls write four pieces of 1000 bytes and then one of 96.
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<size_t>(1000, n - offset), 'c');
                return sink.write(piece.data(), piece.size());
            });
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // Redirects to itself without end, so only the client's own redirect limit can finish the
        // request.
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Binding happens on this thread, before the listener starts, so port is already known
        // when Url builds an address.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // stop makes listen_after_bind return; the join must follow, because destroying a
        // std::thread that is still joinable ends the process.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// A socket that listens but never accepts: the kernel completes the connection and then
// nothing ever answers, like a server that hangs.
class SilentServer {
public:
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one; getsockname
    // reads back the number it chose.
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int fd = -1;
    int port = 0;
};

// Answers one connection with canned bytes and hangs up: for replies no real server library
// would send, such as a body shorter than its announced length.
class CannedServer {
public:
    // Borrows the listening socket of SilentServer and adds a thread that does accept. The reply
    // is moved into the lambda, so the thread has its own copy of the bytes and does not depend on
    // the argument's lifetime.
    explicit CannedServer(std::string reply) {
        port = silent.port;
        timeval patience{5, 0};  // so a client that never comes cannot hang the test
        ::setsockopt(silent.fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        thread = std::thread([this, reply = std::move(reply)] {
            int c = ::accept(silent.fd, nullptr, nullptr);
            // On Linux the receive timeout set on a listening socket also limits accept, so with
            // no client it fails after five seconds and the thread ends.
            if (c < 0) return;
            char buf[4096];
            std::string request;
            // Reads up to the blank line that ends the request header before replying. Closing a
            // socket with unread input can reset the connection and lose the reply on its way to
            // the client.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        });
    }
    // The join comes before the members are destroyed, so the socket in silent stays open for as
    // long as the thread may use it.
    ~CannedServer() { thread.join(); }
    std::string Url() const { return silent.Url(); }

    SilentServer silent;
    int port = 0;
    std::thread thread;
};

// A port on which nothing listens: bound once to learn a free number, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Polls as a frame loop would until `done` holds; the deadline only keeps a broken build from hanging.
bool PollUntil(HttpClient& client, const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One GET run to its end on a fresh client.
HttpResponse Fetch(const std::string& url, HttpSettings settings = {}) {
    HttpClient client(settings);
    std::optional<HttpResponse> got;
    client.Get(url, [&](HttpResponse r) { got = std::move(r); });
    // The response arrives through a reference captured by the callback, so the loop waits for the
    // optional to be filled.
    EXPECT_TRUE(PollUntil(client, [&] { return got.has_value(); })) << url;
    // A request that has reported must no longer count as pending.
    EXPECT_EQ(client.pendingCount(), 0u);
    // After a timeout the check above has already failed the test; an empty response lets the
    // caller's checks go on instead of reading an empty optional.
    return got.value_or(HttpResponse{});
}

// GoogleTest builds a new fixture for each test, so each one starts its own server on its own port
// and stops it at the end.
class HttpClientTest : public ::testing::Test {
protected:
    TestServer server;
};

TEST_F(HttpClientTest, SuccessDeliversStatusAndBody) {
    HttpResponse r = Fetch(server.Url("/ok"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello town");
    EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpClientTest, ErrorStatusIsNotOkButKeepsStatusAndBody) {
    HttpResponse r = Fetch(server.Url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "no such page");
    // The server did answer, so the status and body are kept, and the error text names the status
    // for whoever reads the log.
    EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnErrorWithoutStatus) {
    // No HTTP reply ever arrives, so status stays 0. That is how a caller tells a failed
    // connection from an error status such as 404.
    HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    struct Case {
        const char* name;
        double total, stall;
        const char* words;
    };
    // Each case lets one limit act. With 0.3 seconds in total and 30 for a stall, the total ends
    // the request first; with a total of 0, the one-second stall limit has to end it. The expected
    // words show which of the two fired.
    for (Case c : {Case{"total", 0.3, 30, "timed out"}, Case{"stall", 0, 1, "too slow"}}) {
        HttpSettings s;
        s.totalTimeoutSeconds = c.total;
        s.stallTimeoutSeconds = c.stall;
        HttpResponse r = Fetch(silent.Url(), s);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_NE(r.error.find(c.words), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST_F(HttpClientTest, TruncatedBodyIsNotOk) {
    // The header promises 100 bytes but only the 9 of "only part" follow before the connection
    // closes. The status line was read, so status is 200 although ok is false.
    CannedServer canned("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part");
    HttpResponse r = Fetch(canned.Url());
    EXPECT_FALSE(r.ok) << "a 200 with a cut-off body is a failure, not a short success";
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, BodySizeCapHoldsWhetherAnnouncedOrStreamed) {
    HttpSettings s;
    s.maxBodyBytes = 4096;
    struct Case {
        std::string path;
        bool ok;
    };
    // The cap is inclusive: 4096 bytes pass and 4097 fail. The sized route announces its length,
    // while the chunked one does not, so there the limit can only be applied by counting bytes as
    // they arrive.
    for (const Case& c : {Case{"/sized?n=4096", true}, Case{"/sized?n=4097", false}, Case{"/chunked?n=4096", true},
                          Case{"/chunked?n=50000", false}}) {
        HttpResponse r = Fetch(server.Url(c.path), s);
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.body.size(), 4096u) << c.path;
        } else {
            EXPECT_NE(r.error.find("larger than the limit of 4096 bytes"), std::string::npos) << c.path << ": " << r.error;
            EXPECT_TRUE(r.body.empty()) << "a cut-off body is not handed out: " << c.path;
        }
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinLimitsAndOnlyToTheWeb) {
    HttpResponse followed = Fetch(server.Url("/redirect"));
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "hello town");

    // The request must end with an error that mentions the redirect, not run until the poll
    // deadline.
    HttpResponse loop = Fetch(server.Url("/loop"));
    EXPECT_FALSE(loop.ok);
    EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;

    HttpResponse toFile = Fetch(server.Url("/to-file"));
    EXPECT_FALSE(toFile.ok) << "a redirect must not reach the local disk";
    EXPECT_EQ(toFile.body.find("localhost"), std::string::npos);

    HttpSettings noFollow;
    noFollow.followRedirects = false;
    // With following turned off, the redirect reply itself is the final result: its 302 is
    // reported, and as it is not a success status, ok is false.
    HttpResponse raw = Fetch(server.Url("/redirect"), noFollow);
    EXPECT_FALSE(raw.ok);
    EXPECT_EQ(raw.status, 302);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsSchemesAreFetched) {
    // The last two have no scheme at all. Even a URL that is refused outright must produce a
    // callback with an error, because Fetch waits for one.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url", ""}) {
        HttpResponse r = Fetch(url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_TRUE(r.body.empty()) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
}

TEST_F(HttpClientTest, CallbacksRunOnTheMainThreadOnlyInsidePoll) {
    HttpClient client;
    const auto mainThread = std::this_thread::get_id();
    bool insidePoll = false;
    std::vector<bool> seenInsidePoll;
    std::vector<std::thread::id> threads;
    // Notes the flag and the thread at the moment of each callback. The flag is raised only around
    // the Poll call below, so a callback from Get or from a worker thread would be recorded as
    // false or with another id.
    auto record = [&](HttpResponse) {
        seenInsidePoll.push_back(insidePoll);
        threads.push_back(std::this_thread::get_id());
    };
    client.Get(server.Url("/ok"), record);
    client.Get("file:///etc/hostname", record);  // fails at once, yet still reported from Poll
    EXPECT_TRUE(seenInsidePoll.empty()) << "nothing runs inside Get";

    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeping between polls gives the transfer time to finish while the flag is down, which is
    // when a callback outside Poll would show up.
    while (seenInsidePoll.size() < 2 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        insidePoll = true;
        client.Poll();
        insidePoll = false;
    }
    ASSERT_EQ(seenInsidePoll.size(), 2u);
    EXPECT_EQ(seenInsidePoll, (std::vector<bool>{true, true}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    HttpClient client;
    int cancelledCalls = 0, sentinelCalls = 0;
    HttpHandle h = client.Get(server.Url("/ok"), [&](HttpResponse) { ++cancelledCalls; });
    EXPECT_TRUE(client.IsPending(h));
    EXPECT_TRUE(client.Cancel(h));
    EXPECT_FALSE(client.Cancel(h)) << "a second cancel has nothing to stop";
    // A callback that must not come cannot be waited for, so a second request to the same address
    // gives the loop an event to wait for.
    client.Get(server.Url("/ok"), [&](HttpResponse) { ++sentinelCalls; });
    ASSERT_TRUE(PollUntil(client, [&] { return sentinelCalls > 0; }));
    EXPECT_EQ(cancelledCalls, 0);

    // Two requests that may finish in the same Poll: whichever reports first cancels the other.
    int calls = 0;
    // Both handles are declared first and captured by reference, so each callback reads the
    // other's value when it runs. Nothing is called back inside Get, so b is set before either
    // callback can use it.
    HttpHandle a, b;
    a = client.Get(server.Url("/ok"), [&](HttpResponse) {
        ++calls;
        client.Cancel(b);
    });
    b = client.Get(server.Url("/ok"), [&](HttpResponse) {
        ++calls;
        client.Cancel(a);
    });
    // Waits for nothing to be pending instead of for the first call, so the loser of the race has
    // had its chance to report. The extra Poll then shows that no result is still queued for it.
    ASSERT_TRUE(PollUntil(client, [&] { return client.pendingCount() == 0; }));
    client.Poll();
    EXPECT_EQ(calls, 1);
}

// Has no behaviour of its own; it only serves as an owner whose lifetime the requests are tied to.
class Listener : public Component {};

TEST_F(HttpClientTest, CallbackOfADestroyedOwnerNeverRuns) {
    Engine engine;
    Node* alive = Node::Create("alive");
    Node* dead = Node::Create("dead");
    Node* dying = Node::Create("dying");
    auto* aliveOwner = alive->AddComponent<Listener>();
    auto* deadOwner = dead->AddComponent<Listener>();
    auto* dyingOwner = dying->AddComponent<Listener>();

    HttpClient client;
    std::vector<std::string> calls;
    // This overload ties the request to a component. The three owners cover one already removed,
    // one marked for removal but still in memory, and one alive.
    client.Get(server.Url("/ok"), *deadOwner, [&](HttpResponse) { calls.push_back("dead"); });
    client.Get(server.Url("/ok"), *dyingOwner, [&](HttpResponse) { calls.push_back("dying"); });
    client.Get(server.Url("/ok"), *aliveOwner, [&](HttpResponse) { calls.push_back("alive"); });
    Node::Destroy(dead);
    engine.Step(1.0f / 60);  // swept: the component is gone
    Node::Destroy(dying);    // marked only; it dies at the end of this frame
    // Requests of dead owners must also leave the pending count, though their callbacks are
    // skipped; otherwise this wait would not end.
    ASSERT_TRUE(PollUntil(client, [&] { return client.pendingCount() == 0; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"alive"}));
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsEverythingEvenFromItsOwnCallback) {
    SilentServer silent;
    int calls = 0;
    {
        auto client = std::make_unique<HttpClient>();
        // The silent server sends no reply, so this request is still in flight when the scope ends
        // and the client is destroyed.
        client->Get(silent.Url(), [&](HttpResponse) { ++calls; });
        client->Get(server.Url("/ok"), [&](HttpResponse) { ++calls; });
        client->Poll();
    }
    EXPECT_EQ(calls, 0);

    auto client = std::make_unique<HttpClient>();
    client->Get(server.Url("/ok"), [&](HttpResponse) {
        ++calls;
        // This destroys the client while its own Poll is still on the call stack, so Poll must
        // notice that and return without touching its members or reporting further results.
        client.reset();
    });
    client->Get("file:///x", [&](HttpResponse) { ++calls; });  // already finished, reported later in the same Poll
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The pointer becomes null inside Poll, so it is tested before each round.
    while (client && std::chrono::steady_clock::now() < end) {
        client->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client, nullptr);
    // The count may be 1 or 2: the file request is reported if its turn comes before the reset,
    // and is dropped if it comes after.
    EXPECT_GE(calls, 1);
}

TEST_F(HttpClientTest, EngineSystemPollsOncePerFrame) {
    Engine engine;
    auto& http = engine.EmplaceSystem<HttpSystem>();
    std::optional<HttpResponse> got;
    http.client().Get(server.Url("/ok"), [&](HttpResponse r) { got = std::move(r); });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The test makes no Poll call of its own; Step alone has to drive the system's client.
    while (!got && std::chrono::steady_clock::now() < end) {
        engine.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->body, "hello town");

    int late = 0;
    http.client().Get(server.Url("/ok"), [&](HttpResponse) { ++late; });
    engine.Shutdown();
    // http is still used after Shutdown, so the system must drop its requests there yet stay in
    // memory.
    EXPECT_EQ(http.client().pendingCount(), 0u) << "shutdown cancels what is in flight";
    EXPECT_EQ(late, 0);
}

}  // namespace
