// The consent dialog shown on first start where consent rules apply. Closing it is the
// player's consent: the mediation SDK is told, and the town's tracking flag is turned on and saved.
#pragma once

#include <string>

#include "platform/engine/component.h"

class GDPR : public brindle::Component {
public:
    // The maker's two pages (settings).
    std::string termsUrl;
    std::string privacyUrl;

    void ShowGDPR();
    // The dialog's closed callback.
    void OnDialogClosed();
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};
