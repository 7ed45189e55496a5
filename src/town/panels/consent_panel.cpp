/*
 * Supplies the town's version of the consent dialog. ConsentSkinRegistration hands a
 * TownConsentSkin to the platform's dialog, whose Build call creates the panel on the given root,
 * and the panel then opens itself from Start. The panel connects no button actions; the names it
 * gives the buttons are what ties them to the dialog.
 */
#include "town/panels/consent_panel.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/sdk/consent_dialog.h"
#include "platform/sdk/sdk_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

namespace {

class TownConsentSkin : public ConsentDialogSkin {
public:
    void Build(Node& root) override { ConsentPanel::Create(root); }
};

}  // namespace

ConsentPanel* ConsentPanel::Create(Node& root) {
    // Fitted to the device like the town's own popups.
    if (auto* canvas = root.GetComponent<Canvas>()) {
        // The canvas is already at hand, so it is set directly and Apply need not look it up.
        auto* fit = root.AddComponent<BottomMenuCheck>();
        fit->scaler = canvas;
    }
    // Created before the window under the same root, so that the window is drawn over it.
    UiFactory::CreateImage("Backdrop", &root, panel_kit::BackdropPlace(), ArtBook::Get("ui/white"),
                           Colors::Backdrop);
    panel_kit::Window w = panel_kit::CreateWindow("ConsentPanel", &root, {900, 1100}, "YOUR PRIVACY");
    auto* panel = w.node->AddComponent<ConsentPanel>();
    panel_kit::Icon("Shield", w.node, UiPlace::At({0.5f, 1}, {0, -200}, {150, 150}), "icon/tracking");
    panel_kit::Label("Text", w.node, UiPlace::At({0.5f, 1}, {0, -450}, {760, 300}),
                     "We and our advertising partners use data from this device to show adverts and to "
                     "improve the game. Our Terms of Service and Privacy Policy say how.",
                     40, Colors::Ink, TextAlign::Center, true);
    // This name and the two below come from the skin's shared constants; a name typed differently
    // here would leave its button without an action.
    panel_kit::ActionButton(ConsentDialogSkin::kTermsButton, w.node,
                            UiPlace::At({0.5f, 0}, {0, 410}, {720, 120}), panel_kit::kBlue,
                            "TERMS OF SERVICE", "", 44);
    panel_kit::ActionButton(ConsentDialogSkin::kPrivacyButton, w.node,
                            UiPlace::At({0.5f, 0}, {0, 270}, {720, 120}), panel_kit::kBlue, "PRIVACY POLICY",
                            "", 44);
    panel_kit::ActionButton(ConsentDialogSkin::kOkButton, w.node,
                            UiPlace::At({0.5f, 0}, {0, 110}, {420, 140}), panel_kit::kGreen, "OK",
                            "icon/check", 56);
    return panel;
}

// Other popups open through a Setup call from the town. Nothing calls one here, so the panel marks
// itself open and grows in as soon as it starts.
void ConsentPanel::Start() {
    MarkOpen(false);
    Grow();
}

void ConsentSkinRegistration::OnEnable() {
    SdkSystem* sdk = SdkSystem::Find();
    if (!sdk) return;
    // One skin object is kept across disabling and enabling, so OnDisable can recognise it by
    // comparing pointers.
    if (!skin_) skin_ = std::make_shared<TownConsentSkin>();
    sdk->consentDialog().SetSkin(skin_);
}

void ConsentSkinRegistration::OnDisable() {
    SdkSystem* sdk = SdkSystem::Find();
    // Taken back only while it is still the registered one; a skin that someone else set in the
    // meantime stays in place.
    if (sdk && skin_ && sdk->consentDialog().skin() == skin_) sdk->consentDialog().SetSkin(nullptr);
}
