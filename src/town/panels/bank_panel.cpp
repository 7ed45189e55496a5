#include "town/panels/bank_panel.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

BankPanel* BankPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("BankPanel", parent, {900, 1080}, "BANK", {0, -20});
    auto* panel = w.node->AddComponent<BankPanel>();
    panel->closeBtn = panel_kit::CloseButton("bank.close", w.node);
    panel_kit::Icon("Bank", w.node, UiPlace::At({0.5f, 1}, {-200, -330}, {300, 300}), "town/bank/2");
    Text* cap = panel_kit::Label("MaxGold", w.node, UiPlace::At({0.5f, 1}, {190, -270}, {420, 80}), "", 54,
                                 Colors::Ink);
    cap->bold = true;
    cap->bestFit = true;
    cap->wrap = false;
    panel->maxGoldTxt = cap;
    panel_kit::Icon("ArrowUp", w.node, UiPlace::At({0.5f, 1}, {90, -400}, {90, 90}), "icon/arrow_up");
    Text* gain = panel_kit::Label("Bonus", w.node, UiPlace::At({0.5f, 1}, {250, -410}, {240, 130}), "", 48,
                                  Colors::Gain);
    gain->bold = true;
    panel->bonusTxt = gain;
    panel_kit::Label("Explain", w.node, UiPlace::At({0.5f, 0.5f}, {0, -90}, {780, 120}),
                     "A BIGGER BANK HOLDS MORE COINS", 40, Colors::SoftInk, TextAlign::Center, true);
    Button* up = panel_kit::ActionButton("bank.upgrade", w.node, UiPlace::At({0.5f, 0}, {0, 150}, {480, 140}),
                                         panel_kit::kGreen, "0", "icon/diamond", 56, true);
    up->node().AddComponent<ButtonGrayer>();
    panel->upgradeBtn = up;
    panel->costTxt = panel_kit::LabelOf(up);
    w.node->SetActive(false);
    return panel;
}

void BankPanel::Start() {
    if (Button* b = upgradeBtn.get()) upgradeConnection_ = b->onClick.Connect(*this, [this] { Upgrade(); });
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void BankPanel::Setup(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
                      Action buildClickedCallback, Action closeCallback) {
    // The bank holds the town like every other popup: with panelIsActive left clear, the
    // controller would take the backdrop away on the next frame and the town would take taps
    // under the open offer.
    MarkOpen();
    canBuild_ = canBuild;
    buildClickedCallback_ = std::move(buildClickedCallback);
    closeCallback_ = std::move(closeCallback);
    using L = LocalizedText;
    L::Compose(maxGoldTxt.get(), {L::Plain(std::to_string(maxGold) + " "), L::Key("max")});
    L::Compose(bonusTxt.get(), {L::Plain("+" + std::to_string(maxGoldBonus) + "\n"), L::Key("max")});
    if (Text* t = costTxt.get()) t->SetText(std::to_string(upgradeCost));
    if (Button* b = upgradeBtn.get()) b->interactable = canBuild;
}

void BankPanel::Upgrade() {
    if (!isOpen() || !canBuild_) return;
    Action build = buildClickedCallback_;
    canBuild_ = false;
    if (build) build();
    Close();
}

void BankPanel::Close() {
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink([close = closeCallback_] {
        if (close) close();
    });
}
