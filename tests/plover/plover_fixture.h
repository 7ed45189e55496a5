// Shared set-up of the SDK's tests: a fresh data folder and preference store, an engine with
// HTTP and recording SDKs, and a real content server on loopback whose files a test sets.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/net/http_client.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "platform/storage/persistent_data.h"
#include "platform/storage/preference_store.h"
#include "plover/ads_manager.h"
#include "plover/ads_network_mediation.h"
#include "plover/ads_network_vendor_ads.h"
#include "plover/plover.h"
#include "plover/plover_ads_manager.h"
#include "plover/plover_settings.h"
#include "support/temp_dir.h"

namespace plover_test {

inline constexpr const char* kAppKey = "3f9c2a7d41b84e06a5d1c8e29f7b0a64";

// A static file server on 127.0.0.1: each path answers what the test put there (404 otherwise)
// and counts its requests.
class ContentServer {
public:
    struct File {
        std::string body;
        int status = 200;
        std::string type = "application/octet-stream";
        std::string redirect;  // answers with a redirect there instead
        int delayMs = 0;       // answers only after this long
    };

    ContentServer() {
        server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            File file;
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++hits[req.path];
                auto it = files.find(req.path);
                if (it == files.end()) {
                    res.status = 404;
                    res.set_content("not found", "text/plain");
                    return;
                }
                file = it->second;
            }
            if (file.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(file.delayMs));
            if (!file.redirect.empty()) {
                res.set_redirect(file.redirect);
                return;
            }
            res.status = file.status;
            res.set_content(file.body, file.type);
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentServer() {
        server.stop();
        thread.join();
    }
    void Put(const std::string& path, std::string body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path] = File{std::move(body), status};
    }
    void Put(const std::string& path, File file) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path] = std::move(file);
    }
    void Drop(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        files.erase(path);
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[path];
    }
    void ClearHits() {
        std::lock_guard<std::mutex> lock(mutex);
        hits.clear();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    static std::string ConfigPath() { return std::string("/") + kAppKey + "/config.json"; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, File> files;
    std::map<std::string, int> hits;
};

// A configuration document with both ad types served by the town's two network names.
inline nlohmann::json Document(nlohmann::json networks = nullptr,
                               nlohmann::json meta = nlohmann::json::array(),
                               nlohmann::json content = nullptr) {
    if (networks.is_null())
        networks = nlohmann::json::array({
            {{"network_id", "1"},
             {"type_id", "1"},
             {"network_iid", "vendor_ads"},
             {"type_iid", "interstitial"},
             {"weight", "1"}},
            {{"network_id", "2"},
             {"type_id", "1"},
             {"network_iid", "mediation"},
             {"type_iid", "interstitial"},
             {"weight", "3"}},
            {{"network_id", "1"},
             {"type_id", "2"},
             {"network_iid", "vendor_ads"},
             {"type_iid", "video"},
             {"weight", "1"}},
            {{"network_id", "2"},
             {"type_id", "2"},
             {"network_iid", "mediation"},
             {"type_iid", "video"},
             {"weight", "1"}},
        });
    nlohmann::json doc = {{"app_id", kAppKey}, {"config_ts", "100"},   {"adn_ts", "101"}, {"cdn_ts", "102"},
                          {"meta_ts", "103"},  {"networks", networks}, {"meta", meta}};
    if (!content.is_null()) doc["content"] = content;
    return doc;
}

inline nlohmann::json Meta(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& [k, v] : pairs) a.push_back({{"key", k}, {"value", v}});
    return a;
}

class PloverTest : public ::testing::Test {
protected:
    void SetUp() override {
        brindle::Log::ClearCapture();
        brindle::PersistentData::SetPath(dir.path());
        plover::PloverSettings::SetAddresses("", "", "https://brindle-games.example/privacy");
        NewEngine();
    }
    void TearDown() override {
        engine.reset();
        plover::Plover::SetEnableInfoLogs(true);
        plover::Plover::SetEnableErrorLogs(true);
        plover::PloverSettings::SetAddresses("", "", "");
    }
    // A new engine is a new run of the SDK: its state belongs to the engine.
    void NewEngine(brindle::HttpSettings http = {}) {
        engine.reset();
        engine = std::make_unique<brindle::Engine>();
        engine->EmplaceSystem<brindle::HttpSystem>(std::move(http));
        sdk = &engine->AddSystem(brindle::SdkSystem::Recording());
        rec = sdk->recording();
        plover::Ads::AdsNetworkVendorAds::SetGameId("4817263");
    }
    // The next launch: the store written and read back, a new engine, the SDK from scratch.
    void Relaunch() {
        brindle::PreferenceStore::Default().Save();
        engine.reset();
        NewEngine();
    }
    void UseServer(const ContentServer& s) { plover::PloverSettings::OverrideServer(s.Base()); }
    void Frame() { engine->Step(1.0f / 60.0f); }
    // Frames (with real time passing, for the network) until `done`, at most `seconds` of wall time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Game seconds at once (no network in between).
    void Wait(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    // Starts the SDK and waits for its outcome, which it returns.
    std::optional<bool> Start(bool debugMode = false, const std::string& key = kAppKey) {
        std::optional<bool> outcome;
        brindle::ScopedConnection c =
            plover::Plover::OnInitializationCompleted().Connect([&outcome](bool ok) { outcome = ok; });
        EXPECT_FALSE(plover::Plover::Initialize(key, debugMode)) << "the outcome comes later";
        EXPECT_FALSE(outcome.has_value()) << "never inside Initialize";
        RunUntil([&] { return outcome.has_value(); });
        return outcome;
    }
    // Waits for the content manager to finish its downloads.
    bool ContentReady() {
        return RunUntil(
            [] { return plover::Plover::contentManager() && plover::Plover::contentManager()->IsReady(); });
    }
    static std::string Backup() {
        return brindle::PreferenceStore::Default().GetString(plover::PloverSettings::ConfigPrefsKey,
                                                             "<none>");
    }
    static void SetBackup(const std::string& text) {
        brindle::PreferenceStore::Default().SetString(plover::PloverSettings::ConfigPrefsKey, text);
    }

    brindle::testing::TempDir dir;
    std::unique_ptr<brindle::Engine> engine;
    brindle::SdkSystem* sdk = nullptr;
    brindle::RecordingSdks* rec = nullptr;
};

}  // namespace plover_test
