// The consent-dialog package: a dialog with terms-of-service and privacy-policy links and one
// button; `onClosed` runs when the player closes it.
#pragma once

#include <functional>
#include <string>

namespace brindle {

class IConsentDialog {
public:
    virtual ~IConsentDialog() = default;
    // A second Show while the dialog is open keeps the open one (and its callback).
    virtual void Show(const std::string& termsUrl, const std::string& privacyUrl,
                      std::function<void()> onClosed) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace brindle
