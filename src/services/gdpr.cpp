/*
 * Shows the consent dialog and, when it closes, records the consent first with the mediation SDK
 * and then with the town.
 */
#include "services/gdpr.h"

#include "platform/engine/log.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "services/town_hooks.h"

void GDPR::ShowGDPR() {
    shown_ = true;
    brindle::Ref<GDPR> self(this);
    brindle::SdkSystem::Current().consentDialog().Show(termsUrl, privacyUrl, [self] {
        // The dialog can outlive this component, so the callback looks it up again and does
        // nothing if it is gone.
        if (GDPR* g = self.get()) g->OnDialogClosed();
    });
}

void GDPR::OnDialogClosed() {
    brindle::Log::Warning("Policy Accepted");
    brindle::SdkSystem::Current().adMediation().SetHasUserConsent(true);
    // Accepting means tracking on: a flag already on must not be flipped off by accepting again.
    const services::TownHooks& town = services::Town();
    // With no tracking hook there is no flag to update, but the mediation SDK has already been
    // told.
    if (!town.tracking) return;
    if (!town.tracking()) {
        if (town.setTracking) town.setTracking(true);
    } else if (town.save) {
        town.save();
    }
}
