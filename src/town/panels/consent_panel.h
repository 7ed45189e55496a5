// The consent dialog as the town shows it: the town's popup window with its ribbon, the text
// and the two links in the player's language, and the OK button. The platform's desktop
// stand-in draws it through the skin the town registers while its interface exists; the
// stand-in wires the three buttons (consent.terms, consent.privacy, consent.ok).
#pragma once

#include <memory>

#include "town/panels/town_panel.h"

namespace brindle {
class ConsentDialogSkin;
class Node;
}  // namespace brindle

class ConsentPanel : public TownPanel {
public:
    // Builds the dialog on `root`, the overlay canvas the stand-in opens, and grows it in.
    static ConsentPanel* Create(brindle::Node& root);

    const char* panelName() const override { return "ConsentPanel"; }
    // It stands over the town without holding it: the overlay's backdrop takes every tap.
    bool isPopup() const override { return false; }
    void Start() override;
};

// Registers the town's look for the consent dialog while it is enabled (on the town's popup
// canvas), and takes it back when disabled, so a dialog shown without a town is the plain one.
class ConsentSkinRegistration : public brindle::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<brindle::ConsentDialogSkin> skin_;
};
