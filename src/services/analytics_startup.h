// Starts the product-analytics SDK with the town scene: asks it to check (and on a device
// repair) what it depends on; collection is switched on once that has answered, whatever the
// answer, and the player has consented (AnalyticsConsent).
#pragma once

#include "platform/engine/component.h"

class AnalyticsStartup : public brindle::Component {
public:
    void Start() override;
    bool dependenciesChecked() const { return checked_; }

private:
    bool checked_ = false;
};
