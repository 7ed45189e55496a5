// Desktop stand-ins of the analytics SDKs: every call is appended as one JSON line to
// analytics.jsonl in the data folder ({"time", "sdk", then the call or the event}), keys only
// in masked form. Product events logged before collection is switched on are held and written
// when it is, as the platform delivers them once it has started.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/analytics_sdks.h"

namespace brindle {

class JsonLinesFile;
class SdkQueue;

class DesktopProductAnalytics : public IProductAnalyticsSdk {
public:
    // Beyond this many events held before collection starts, the oldest are dropped.
    static constexpr size_t kHeldLimit = 1000;

    DesktopProductAnalytics(SdkQueue& queue, std::shared_ptr<JsonLinesFile> file);
    ~DesktopProductAnalytics() override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    bool collectionEnabled() const override { return enabled_; }
    bool LogEvent(const std::string& name, const SdkParams& params = {}) override;
    size_t held() const { return held_.size(); }

private:
    void Write(const std::string& name, const SdkParams& params);
    SdkQueue& queue_;
    std::shared_ptr<JsonLinesFile> file_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::pair<std::string, SdkParams>> held_;
    bool enabled_ = false;
};

class DesktopProgressionAnalytics : public IProgressionAnalyticsSdk {
public:
    explicit DesktopProgressionAnalytics(std::shared_ptr<JsonLinesFile> file) : file_(std::move(file)) {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& name, int score) override;

private:
    std::shared_ptr<JsonLinesFile> file_;
    bool initialized_ = false;
};

class DesktopAttribution : public IAttributionSdk {
public:
    explicit DesktopAttribution(std::shared_ptr<JsonLinesFile> file) : file_(std::move(file)) {}
    void Connect(const std::string& apiKey, bool optIn) override;
    bool IsConnected() const override { return connected_; }
    void SendEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt) override;

private:
    std::shared_ptr<JsonLinesFile> file_;
    bool connected_ = false;
};

class DesktopAppEvents : public IAppEventsSdk {
public:
    DesktopAppEvents(SdkQueue& queue, std::shared_ptr<JsonLinesFile> file);
    ~DesktopAppEvents() override;
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

private:
    SdkQueue& queue_;
    std::shared_ptr<JsonLinesFile> file_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
};

}  // namespace brindle
