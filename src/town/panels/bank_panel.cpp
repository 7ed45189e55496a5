/*
 * Shows the bank's current capacity and offers the next upgrade for diamonds. Create builds the
 * window once and leaves it hidden, Start wires the two buttons, and Setup fills in the figures
 * and callbacks for each opening. Upgrade runs the build callback and then goes through Close, so
 * both ways out release the town and end in the close callback.
 */
#include "town/panels/bank_panel.h"

#include <algorithm>
#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/bank.h"
#include "town/panels/button_grayer.h"
#include "town/panels/localized_text.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

// Builds the nodes with empty texts and keeps references to those Setup fills in. The arrow, the
// gain and the next capacity hang under one Upgrade node, so they can be hidden together.
BankPanel* BankPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("BankPanel", parent, {900, 1080}, "", {0, -20});
    auto* panel = w.node->AddComponent<BankPanel>();
    panel->titleTxt = w.title;
    panel->closeBtn = panel_kit::CloseButton("bank.close", w.node);
    panel->bankImg =
        panel_kit::Icon("Bank", w.node, UiPlace::At({0.5f, 1}, {-200, -360}, {300, 300}), "town/bank/0");
    Text* cap = panel_kit::Label("MaxGold", w.node, UiPlace::At({0.5f, 1}, {190, -250}, {420, 80}), "", 54,
                                 Colors::Ink);
    cap->bold = true;
    cap->wrap = false;
    panel->maxGoldTxt = cap;
    Node* up = UiFactory::CreateNode("Upgrade", w.node, UiPlace::Fill());
    panel->upgradeGroup = up;
    panel_kit::Icon("ArrowUp", up, UiPlace::At({0.5f, 1}, {60, -370}, {80, 80}), "icon/arrow_up");
    Text* gain =
        panel_kit::Label("Bonus", up, UiPlace::At({0.5f, 1}, {240, -370}, {260, 70}), "", 48, Colors::Gain);
    gain->bold = true;
    gain->wrap = false;
    panel->bonusTxt = gain;
    Text* next = panel_kit::Label("NextMaxGold", up, UiPlace::At({0.5f, 1}, {190, -480}, {420, 80}), "", 54,
                                  Colors::Gain);
    next->bold = true;
    next->wrap = false;
    panel->nextGoldTxt = next;
    panel_kit::Label("Explain", w.node, UiPlace::At({0.5f, 0.5f}, {0, -110}, {780, 120}),
                     "A BIGGER BANK HOLDS MORE COINS", 40, Colors::SoftInk, TextAlign::Center, true);
    Button* buy =
        panel_kit::ActionButton("bank.upgrade", w.node, UiPlace::At({0.5f, 0}, {0, 150}, {480, 140}),
                                panel_kit::kGreen, "0", "icon/diamond", 56, true);
    buy->node().AddComponent<ButtonGrayer>();
    panel->upgradeBtn = buy;
    panel->costTxt = panel_kit::LabelOf(buy);
    // Hidden until opened, as the texts mean nothing before Setup has run.
    w.node->SetActive(false);
    return panel;
}

void BankPanel::Start() {
    if (Button* b = upgradeBtn.get()) upgradeConnection_ = b->onClick.Connect(*this, [this] { Upgrade(); });
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void BankPanel::Setup(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
                      Action buildClickedCallback, Action closeCallback, int32_t bankLvl) {
    // The bank holds the town like every other popup: with panelIsActive left clear, the
    // controller would take the backdrop away on the next frame and the town would take taps
    // under the open offer.
    MarkOpen();
    // A bonus of zero or less is the sign that no further level exists; it also overrules
    // canBuild.
    const bool topLevel = maxGoldBonus <= 0;
    canBuild_ = canBuild && !topLevel;
    buildClickedCallback_ = std::move(buildClickedCallback);
    closeCallback_ = std::move(closeCallback);
    using L = LocalizedText;
    // Levels count from zero inside and from one on the title: bankLvl 0 reads as level 1.
    L::Compose(titleTxt.get(), {L::Key("BANK"), L::Key(" LVL "), L::Plain(std::to_string(bankLvl + 1))});
    // Levels beyond the last picture keep showing that one, and a negative level shows the first.
    if (Image* img = bankImg.get())
        img->sprite =
            ArtBook::Get("town/bank/" + std::to_string(std::clamp(bankLvl, 0, Bank::kPictures - 1)));
    L::Compose(maxGoldTxt.get(), {L::Plain(std::to_string(maxGold) + " "), L::Key("max")});
    if (Node* g = upgradeGroup.get()) g->SetActive(!topLevel);
    L::Compose(bonusTxt.get(), {L::Plain("+" + std::to_string(maxGoldBonus))});
    // With maxGold 500 and a bonus of 250 the panel shows 500, +250 and 750. At the top level
    // these texts are still written, but their group is hidden.
    L::Compose(nextGoldTxt.get(), {L::Plain(std::to_string(maxGold + maxGoldBonus) + " "), L::Key("max")});
    if (topLevel)
        L::Compose(costTxt.get(), {L::Key("MAX LEVEL")});
    else
        L::Compose(costTxt.get(), {L::Plain(std::to_string(upgradeCost))});
    // At the top level the button reads MAX LEVEL in place of a price, so its diamond icon is
    // hidden too.
    if (Button* b = upgradeBtn.get()) {
        b->interactable = canBuild_;
        if (Node* icon = b->node().Find("Icon")) icon->SetActive(!topLevel);
    }
}

// Works on a copy of the callback, since build may call Setup again and replace the member while
// it runs. canBuild_ is cleared first, so a second tap cannot build twice from one offer.
void BankPanel::Upgrade() {
    if (!isOpen() || !canBuild_) return;
    Action build = buildClickedCallback_;
    canBuild_ = false;
    if (build) build();
    Close();
}

// BeginClose turns away a close that may not start, so the town is released and the callback
// passed on once per closing. The closure holds its own copy of the callback, which a later Setup
// cannot swap.
void BankPanel::Close() {
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink([close = closeCallback_] {
        if (close) close();
    });
}
