/*
 * Gates analytics calls on the player's answer: a report is a closure that runs at once, waits in
 * a queue or vanishes, depending on the answer held per engine. Collection in the SDK needs both
 * consent and a finished dependency check, which may come in either order; whichever comes second
 * switches it on.
 */
#include "services/analytics_consent.h"

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/sdk_system.h"

namespace {

struct ConsentState {
    AnalyticsConsent::Answer answer = AnalyticsConsent::Answer::Unknown;
    bool dependenciesChecked = false;
    bool warnedFull = false;
    std::deque<std::function<bool()>> kept;
};

// One state per engine: a new run (an app restart, a new test) has no answer yet.
ConsentState& State() {
    return brindle::Engine::Current().Owned<ConsentState>();
}

void SetCollection(bool enabled) {
    brindle::IProductAnalyticsSdk& sdk = brindle::SdkSystem::Current().productAnalytics();
    if (sdk.collectionEnabled() != enabled) sdk.SetCollectionEnabled(enabled);
}

}  // namespace

AnalyticsConsent::Answer AnalyticsConsent::Current() {
    return State().answer;
}

void AnalyticsConsent::SetAnswer(bool consent) {
    ConsentState& s = State();
    s.answer = consent ? Answer::Given : Answer::Refused;
    // Emptied before the reports run, so one that calls Send finds the answer set and runs
    // directly, without touching the queue being walked.
    auto kept = std::exchange(s.kept, {});
    if (!consent) {
        if (s.dependenciesChecked) SetCollection(false);
        return;
    }
    // Collection goes on first, so the kept reports meet an SDK already told to collect.
    if (s.dependenciesChecked) SetCollection(true);
    for (auto& report : kept) report();
}

bool AnalyticsConsent::Send(std::function<bool()> report) {
    ConsentState& s = State();
    switch (s.answer) {
        case Answer::Given:
            return report();
        case Answer::Refused:
            return true;
        case Answer::Unknown:
            break;
    }
    // With 1000 kept, the next report pushes out the first and the count stays at 1000; the
    // warning comes once per engine.
    if (s.kept.size() >= kKeptLimit) {
        if (!s.warnedFull)
            brindle::Log::Warning(
                "Analytics: no answer to tracking yet; the oldest reports kept are dropped");
        s.warnedFull = true;
        s.kept.pop_front();
    }
    s.kept.push_back(std::move(report));
    return true;
}

size_t AnalyticsConsent::kept() {
    return State().kept.size();
}

void AnalyticsConsent::DependenciesChecked() {
    ConsentState& s = State();
    s.dependenciesChecked = true;
    if (s.answer == Answer::Given) SetCollection(true);
}
