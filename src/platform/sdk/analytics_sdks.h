// The analytics platforms the game reports to: a product-analytics SDK (named events with
// parameters), a second one that takes progression events, an install-attribution SDK and a
// social network's app-events SDK. All are fire-and-forget; nothing waits for an answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/sdk_values.h"

namespace brindle {

enum class DependencyStatus { Available, UnavailableOther };

class IProductAnalyticsSdk {
public:
    virtual ~IProductAnalyticsSdk() = default;
    // Checks (and on a device repairs) what the SDK needs; the answer comes on a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    // False when the SDK could not take the event (it is not initialised).
    virtual bool LogEvent(const std::string& name, const SdkParams& params = {}) = 0;
};

enum class ProgressionStatus { Start, Complete, Fail };

class IProgressionAnalyticsSdk {
public:
    virtual ~IProgressionAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& name, int score) = 0;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    // Takes the instance of `apiKey`, opts the player in or out, and connects.
    virtual void Connect(const std::string& apiKey, bool optIn) = 0;
    virtual bool IsConnected() const = 0;
    virtual void SendEvent(const std::string& name,
                           const std::optional<std::string>& value = std::nullopt) = 0;
};

class IAppEventsSdk {
public:
    virtual ~IAppEventsSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `done` runs on a later frame once the SDK is ready.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

const char* ProgressionStatusName(ProgressionStatus status);

}  // namespace brindle
