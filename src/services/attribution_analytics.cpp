/*
 * Connects the attribution SDK, sends it events and maintains the conversion value. The town's
 * hooks are the store for that value and the public field is a working copy, refreshed from the
 * store before use and written back after a rise. Two separate consents apply: the mediation SDK's
 * flag sets the opt-in passed by Connect, while events go through AnalyticsConsent and may wait
 * there.
 */
#include "services/attribution_analytics.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "services/analytics_consent.h"
#include "services/town_hooks.h"

using brindle::Log;

namespace {
int32_t InRange(int32_t v) {
    return std::clamp(v, 0, AttributionAnalytics::kMaxConversionValue);
}
}  // namespace

// Without a town hook the component's own field serves as the store. Either way a 70 reads as 63
// and a -4 as 0.
int32_t AttributionAnalytics::StoredValue() const {
    const services::TownHooks& town = services::Town();
    return InRange(town.conversionValue ? town.conversionValue() : conversionValue);
}

void AttributionAnalytics::Start() {
    conversionValue = StoredValue();
    Connect();
}

void AttributionAnalytics::OnApplicationPause(bool paused) {
    if (!paused) Connect();
}

bool AttributionAnalytics::CheckOptInValue() const {
    // The player's consent to advertising, as the mediation SDK holds it.
    return brindle::SdkSystem::Current().adMediation().HasUserConsent();
}

void AttributionAnalytics::Connect() {
    if (API_KEY.empty())
        Log::Warning("Attribution: no API key is set; the attribution SDK cannot report installs");
    const bool optIn = CheckOptInValue();
    Log::Info(std::string("Attribution: ") + (optIn ? "opted in" : "opted out"));
    brindle::SdkSystem::Current().attribution().Connect(API_KEY, optIn);
}

int32_t AttributionAnalytics::GetConversionValue() const {
    return StoredValue();
}

void AttributionAnalytics::IncreaseConversionValue(int32_t valueToAdd) {
    // Starts from the store, as the field may be older than the save: a stored 60 plus 5 makes 65,
    // which is capped to 63.
    conversionValue = StoredValue();
    // The field stays refreshed, but nothing is logged or saved.
    if (valueToAdd < 0) return;
    // Added in 64 bits: a huge amount must cap at 63, not wrap round below it.
    conversionValue = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(conversionValue) + valueToAdd, 0, kMaxConversionValue));
    Log::Info("conversion_value: " + std::to_string(conversionValue));
    if (const services::TownHooks& town = services::Town(); town.setConversionValue)
        town.setConversionValue(conversionValue);
}

void AttributionAnalytics::SendEvents(const std::string& name) {
    // The name is captured by value, because the report may run long after the caller's string is
    // gone.
    AnalyticsConsent::Send([name] {
        brindle::SdkSystem::Current().attribution().SendEvent(name);
        return true;
    });
}

void AttributionAnalytics::SendEvents(const std::string& name, int32_t value) {
    AnalyticsConsent::Send([name, value] {
        brindle::SdkSystem::Current().attribution().SendEvent(name, std::to_string(value));
        return true;
    });
}
