#include "services/gdpr.h"

#include "platform/engine/log.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "plover/ads_network_mediation.h"
#include "services/town_link.h"
#include "town/game_controler.h"

void GDPR::ShowGDPR() {
    shown_ = true;
    brindle::Ref<GDPR> self(this);
    brindle::SdkSystem::Current().consentDialog().Show(termsUrl, privacyUrl, [self] {
        if (GDPR* g = self.get()) g->OnDialogClosed();
    });
}

void GDPR::OnDialogClosed() {
    brindle::Log::Warning("Policy Accepted");
    plover::Ads::AdsNetworkMediation::SetHasUserConsent(true);
    // Accepting means tracking on: a flag already on must not be flipped off by accepting again.
    if (GameControler* gc = services::TownController()) {
        if (!gc->Tracking())
            gc->ToggleTracking();
        else
            gc->SaveGame();
    }
}
