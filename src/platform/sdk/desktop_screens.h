// Desktop stand-ins that show screens of their own over the game: the game-services
// leaderboard and achievement lists, the consent dialog, the native message dialog and the
// rating prompt; and haptics, which a desktop can only count.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/device_feedback.h"
#include "platform/sdk/native_dialog.h"
#include "platform/sdk/sdk_overlay.h"
#include "platform/sdk/simulated_game_services.h"

namespace brindle {

// A forward declaration is enough here, since the header only holds a reference to it.
class LinkOpener;

// Both Present hooks turn the base class's data into text lines and pass them to Present. They
// share one screen, so opening the achievements closes the leaderboard.
class DesktopGameServices : public SimulatedGameServices {
public:
    static constexpr const char* kCloseButton = "gameservices.close";
    using SimulatedGameServices::SimulatedGameServices;
    ~DesktopGameServices() override;
    // May be null, and may also be an overlay that is already closing, as closing() is not tested
    // here.
    SdkOverlay* screen() const { return screen_.get(); }

protected:
    void PresentLeaderboard() override;
    void PresentAchievements() override;

private:
    void Present(const std::string& title, std::vector<std::string> lines);
    Ref<SdkOverlay> screen_;
};

class DesktopConsentDialog : public IConsentDialog {
public:
    // The ids are taken from ConsentDialogSkin, so a skinned dialog and the plain one answer to
    // the same button names.
    static constexpr const char* kOkButton = ConsentDialogSkin::kOkButton;
    static constexpr const char* kTermsButton = ConsentDialogSkin::kTermsButton;
    static constexpr const char* kPrivacyButton = ConsentDialogSkin::kPrivacyButton;

    // The opener is kept by reference and its address is captured by the link buttons, so it must
    // outlive both this object and any overlay still showing them.
    explicit DesktopConsentDialog(LinkOpener& links) : links_(links) {}
    ~DesktopConsentDialog() override;
    void Show(const std::string& termsUrl, const std::string& privacyUrl,
              std::function<void()> onClosed) override;
    bool IsShowing() const override;

private:
    LinkOpener& links_;
    Ref<SdkOverlay> dialog_;
};

class DesktopNativeDialog : public INativeDialog {
public:
    static constexpr const char* kYesButton = "dialog.yes";
    static constexpr const char* kNoButton = "dialog.no";
    ~DesktopNativeDialog() override;
    void Show(const std::string& title, const std::string& message, const std::string& yesLabel,
              const std::string& noLabel, std::function<void(DialogButton)> onPressed) override;
    // False as soon as the overlay begins to close, not only once it is gone.
    bool IsShowing() const override;

private:
    Ref<SdkOverlay> dialog_;
};

class DesktopRatingPrompt : public IRatingPrompt {
public:
    static constexpr const char* kCloseButton = "rating.close";
    ~DesktopRatingPrompt() override;
    void RequestReview() override;
    // Counts the calls to RequestReview, not the prompts that were shown.
    int requests() const { return requests_; }

private:
    Ref<SdkOverlay> prompt_;
    int requests_ = 0;
};

class DesktopHaptics : public IHaptics {
public:
    // The style is ignored: a Light and a Heavy impact each add one.
    void Impact(HapticStyle style) override { ++impacts_; }
    int impacts() const { return impacts_; }

private:
    int impacts_ = 0;
};

}  // namespace brindle
