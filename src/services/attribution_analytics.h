// Wrapper of the install-attribution SDK. It connects at start and on every return from the
// background, opted in only when the player consented to advertising, and keeps the
// advertising conversion value, stored in the town's save, within 0..63.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/common_patterns/singleton_component.h"

class AttributionAnalytics : public SingletonComponent<AttributionAnalytics> {
public:
    static constexpr int32_t kMaxConversionValue = 63;

    // The attribution service's key (a setting, never written out in full).
    std::string API_KEY;
    int32_t conversionValue = 0;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Opts in or out by the mediation SDK's consent flag and connects.
    void Connect();
    int32_t GetConversionValue() const;
    // Negative amounts change nothing; otherwise the stored value rises, capped at 63, and is saved.
    void IncreaseConversionValue(int32_t valueToAdd);
    void SendEvents(const std::string& name);
    void SendEvents(const std::string& name, int32_t value);
    bool CheckOptInValue() const;

private:
    // The town's stored value, brought into range (a damaged or edited save may hold anything).
    int32_t StoredValue() const;
};
