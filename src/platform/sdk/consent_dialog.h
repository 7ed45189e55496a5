// The consent-dialog package: a dialog with terms-of-service and privacy-policy links and one
// button; `onClosed` runs when the player closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace brindle {

class Node;

// How a game dresses the desktop stand-in of the dialog, so it speaks the player's language and
// wears the game's popup skin; a device's consent package draws its own dialog and ignores it.
class ConsentDialogSkin {
public:
    static constexpr const char* kOkButton = "consent.ok";
    static constexpr const char* kTermsButton = "consent.terms";
    static constexpr const char* kPrivacyButton = "consent.privacy";

    virtual ~ConsentDialogSkin() = default;
    // Builds the dialog under `root`, a full-screen canvas above the game: a backdrop that takes
    // the taps, the texts and three buttons with the ids above, whose presses the stand-in
    // connects. A dialog without all three is not shown; the plain one stands in for it.
    virtual void Build(Node& root) = 0;
};

class IConsentDialog {
public:
    virtual ~IConsentDialog() = default;
    // A second Show while the dialog is open keeps the open one (and its callback).
    virtual void Show(const std::string& termsUrl, const std::string& privacyUrl,
                      std::function<void()> onClosed) = 0;
    virtual bool IsShowing() const = 0;
    // The look of dialogs shown from now on; null: the stand-in's plain English dialog.
    virtual void SetSkin(std::shared_ptr<ConsentDialogSkin> skin) { skin_ = std::move(skin); }
    const std::shared_ptr<ConsentDialogSkin>& skin() const { return skin_; }

protected:
    std::shared_ptr<ConsentDialogSkin> skin_;
};

}  // namespace brindle
