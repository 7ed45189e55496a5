/*
 * Puts up SdkOverlay screens for the score and achievement lists, the consent dialog, the message
 * dialog and the rating prompt, and takes them down again. Each class keeps its current overlay in
 * a Ref, which Open tests and CloseIfOpen closes and clears. Button handlers are built before
 * their overlay exists, so those that close it share a Ref that is filled in afterwards. A second
 * request replaces an open list or message dialog, but leaves an open consent dialog or rating
 * prompt as it is.
 */
#include "platform/sdk/desktop_screens.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/sdk/link_opener.h"
#include "platform/sdk/sdk_overlay.h"

namespace brindle {

const char* HapticStyleName(HapticStyle style) {
    switch (style) {
        case HapticStyle::Light:
            return "Light";
        case HapticStyle::Medium:
            return "Medium";
        case HapticStyle::Heavy:
            return "Heavy";
    }
    // Reached only by a value that is none of the three enumerators, since each case returns.
    return "Light";
}

namespace {
// An overlay still on screen when its SDK goes (a test dropping the system early) goes too.
void CloseIfOpen(Ref<SdkOverlay>& overlay) {
    // Close is called only under a current engine that is not shutting down; otherwise just the
    // reference is dropped. TryCurrent has to come before Current, which is used only once an
    // engine is known to exist.
    if (SdkOverlay* o = overlay.get(); o && Engine::TryCurrent() && !Engine::Current().shuttingDown())
        o->Close();
    overlay.reset();
}
// An overlay that is already closing counts as not open, so a new one may be shown while the old
// one is on its way out. alive() is tested first because closing() goes through the reference.
bool Open(const Ref<SdkOverlay>& overlay) {
    return overlay.alive() && !overlay->closing();
}
}  // namespace

// ---- game services ---------------------------------------------------------------------

DesktopGameServices::~DesktopGameServices() {
    CloseIfOpen(screen_);
}

void DesktopGameServices::Present(const std::string& title, std::vector<std::string> lines) {
    CloseIfOpen(screen_);
    if (lines.empty()) lines.push_back("Nothing reported yet");
    // The Close handler is passed to SdkOverlay::Open before there is an overlay to point at. It
    // captures this shared, still empty Ref, which is set just after the call, and tests it for
    // null when pressed.
    auto self = std::make_shared<Ref<SdkOverlay>>();
    SdkOverlay* o = SdkOverlay::Open("GameServices", title, lines, {{kCloseButton, "Close", [self] {
                                                                         if (SdkOverlay* s = self->get())
                                                                             s->Close();
                                                                     }}});
    *self = o;
    screen_ = o;
}

// Example: reports of 50, 80 and 60 for "easy" give "easy: best 80", then "reported 60", "reported
// 80" and "reported 50". The best lines come out sorted by leaderboard id, as std::map iterates in
// key order.
void DesktopGameServices::PresentLeaderboard() {
    std::vector<std::string> lines;
    // Best score per leaderboard, then the latest reports (newest first).
    std::map<std::string, int64_t> best;
    for (auto& s : scores()) {
        // emplace leaves an existing entry alone and returns fresh as false. With 50 stored and 80
        // next, the max below raises the entry to 80.
        auto [it, fresh] = best.emplace(s.leaderboard, s.score);
        if (!fresh) it->second = std::max(it->second, s.score);
    }
    for (auto& [id, score] : best) lines.push_back(Format("{0}: best {1}", id, score));
    // With 10 reports the loop reads indices 9 down to 2. With none it does not run, so the
    // unsigned subtraction cannot wrap.
    const size_t shown = std::min<size_t>(scores().size(), 8);
    for (size_t i = 0; i < shown; ++i) {
        const auto& s = scores()[scores().size() - 1 - i];
        lines.push_back(Format("reported {0}", s.score));
    }
    Present("Leaderboard", std::move(lines));
}

void DesktopGameServices::PresentAchievements() {
    std::vector<std::string> lines;
    for (auto& [id, p] : achievements()) lines.push_back(Format("{0}: {1}%", id, p));
    Present("Achievements", std::move(lines));
}

// ---- consent dialog --------------------------------------------------------------------

DesktopConsentDialog::~DesktopConsentDialog() {
    CloseIfOpen(dialog_);
}

bool DesktopConsentDialog::IsShowing() const {
    return Open(dialog_);
}

void DesktopConsentDialog::Show(const std::string& termsUrl, const std::string& privacyUrl,
                                std::function<void()> onClosed) {
    // The later caller's onClosed is dropped without being run, and its addresses are not used.
    if (IsShowing()) {
        Log::Warning("Consent dialog: already open; the open one stays");
        return;
    }
    // Shared because the button list is copied: each copy of the OK handler must see the same
    // callback, and see it emptied after the first press.
    auto done = std::make_shared<std::function<void()>>(std::move(onClosed));
    auto dialog = std::make_shared<Ref<SdkOverlay>>();
    // Captured instead of this, so the link handlers depend on the lifetime of the LinkOpener and
    // not on that of the dialog object. Neither link handler closes the dialog.
    LinkOpener* links = &links_;
    const std::vector<OverlayButton> buttons{
        {kTermsButton, "Terms of Service", [links, termsUrl] { links->Open(termsUrl); }},
        {kPrivacyButton, "Privacy Policy", [links, privacyUrl] { links->Open(privacyUrl); }},
        {kOkButton, "OK", [dialog, done] {
             // Closed before the callback runs, as the callback may put up a screen of its own.
             if (SdkOverlay* d = dialog->get()) d->Close();
             // Moved out first, so a second press in the same frame cannot run it again.
             auto fn = std::move(*done);
             *done = nullptr;
             if (fn) fn();
         }}};
    SdkOverlay* o = nullptr;
    if (skin_) {
        // The game's own dialog; one that lacks a button would leave the player no way on.
        o = SdkOverlay::Create("ConsentDialog");
        // Build has to run before Connect, which looks for the three buttons in what was built.
        skin_->Build(o->node());
        if (!o->Connect(buttons)) {
            Log::Warning(
                "Consent dialog: the game's dialog lacks one of its three buttons; the plain one is shown");
            // Hidden first, so the rejected dialog does not show beside the plain one even if its
            // destruction takes effect later. Setting o to null then leads into the fallback
            // below.
            o->node().SetActive(false);
            Node::Destroy(&o->node());
            o = nullptr;
        }
    }
    // Reached without a skin as well as after a skin was turned down.
    if (!o)
        o = SdkOverlay::Open("ConsentDialog", "Your privacy",
                             {"We and our advertising partners use data from this",
                              "device to show adverts and to improve the game.",
                              "Our Terms of Service and Privacy Policy say how."},
                             buttons);
    *dialog = o;
    dialog_ = o;
}

// ---- native dialog ---------------------------------------------------------------------

DesktopNativeDialog::~DesktopNativeDialog() {
    CloseIfOpen(dialog_);
}

bool DesktopNativeDialog::IsShowing() const {
    return Open(dialog_);
}

// Unlike the consent dialog, a new message closes the one on screen and takes its place.
void DesktopNativeDialog::Show(const std::string& title, const std::string& message,
                               const std::string& yesLabel, const std::string& noLabel,
                               std::function<void(DialogButton)> onPressed) {
    CloseIfOpen(dialog_);
    auto cb = std::make_shared<std::function<void(DialogButton)>>(std::move(onPressed));
    auto dialog = std::make_shared<Ref<SdkOverlay>>();
    // Both buttons copy this handler, and the copies share one callback. If Yes and No are pressed
    // in the same frame, the first empties it and the second finds nothing to run.
    auto press = [cb, dialog](DialogButton b) {
        if (SdkOverlay* d = dialog->get()) d->Close();
        // A moved-from std::function has an unspecified state, so it is the explicit nullptr that
        // stops a second run.
        auto fn = std::move(*cb);
        *cb = nullptr;
        if (fn) fn(b);
    };
    std::vector<OverlayButton> buttons{{kYesButton, yesLabel, [press] { press(DialogButton::Yes); }}};
    // An empty noLabel gives a dialog with the Yes button alone.
    if (!noLabel.empty()) buttons.push_back({kNoButton, noLabel, [press] { press(DialogButton::No); }});
    SdkOverlay* o = SdkOverlay::Open("MessageDialog", title, {message}, buttons);
    *dialog = o;
    dialog_ = o;
}

// ---- rating prompt ---------------------------------------------------------------------

DesktopRatingPrompt::~DesktopRatingPrompt() {
    CloseIfOpen(prompt_);
}

void DesktopRatingPrompt::RequestReview() {
    // Counted before the check, so three requests with the prompt left open give a count of 3 and
    // one prompt.
    ++requests_;
    if (Open(prompt_)) return;
    auto self = std::make_shared<Ref<SdkOverlay>>();
    SdkOverlay* o = SdkOverlay::Open("RatingPrompt", "Enjoying the game?",
                                     {"On a phone the store's rating sheet opens here."},
                                     {{kCloseButton, "Not now", [self] {
                                           if (SdkOverlay* p = self->get()) p->Close();
                                       }}});
    *self = o;
    prompt_ = o;
}

}  // namespace brindle
