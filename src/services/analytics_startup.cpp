/*
 * Runs the SDK's dependency check when the component starts and passes its completion on to
 * AnalyticsConsent, which decides about collection.
 */
#include "services/analytics_startup.h"

#include "platform/engine/log.h"
#include "platform/sdk/analytics_sdks.h"
#include "platform/sdk/sdk_system.h"
#include "services/analytics_consent.h"

void AnalyticsStartup::Start() {
    brindle::IProductAnalyticsSdk& sdk = brindle::SdkSystem::Current().productAnalytics();
    brindle::Ref<AnalyticsStartup> self(this);
    sdk.CheckAndFixDependencies([self](brindle::DependencyStatus status) {
        if (status != brindle::DependencyStatus::Available)
            brindle::Log::Warning("Analytics dependencies could not be resolved; collecting all the same");
        AnalyticsConsent::DependenciesChecked();
        // The component may be gone when the answer comes; consent is told regardless, and just
        // this flag is skipped.
        if (AnalyticsStartup* s = self.get()) s->checked_ = true;
    });
}
