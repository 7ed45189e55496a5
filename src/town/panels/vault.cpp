/*
 * Shows how full the town's coin store is, as a bar, a count and the gain in capacity at the next
 * city level. Unlike a panel that leaves growing to its caller, Setup does the whole opening: it
 * clears other panels, stops town input, grows the window and fills it. Update then calls Refresh
 * each frame, so the figures follow the coins while the vault is open. Opening and closing also
 * move the tutorial's daily reward steps forward.
 */
#include "town/panels/vault.h"

#include <cmath>
#include <string>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/popup_manager.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

Vault* Vault::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("Vault", parent, {900, 1060}, "VAULT", {0, -20});
    auto* panel = w.node->AddComponent<Vault>();
    panel->exitBtn = panel_kit::CloseButton("vault.exit", w.node);
    panel_kit::Icon("VaultIcon", w.node, UiPlace::At({0.5f, 1}, {0, -300}, {280, 280}), "icon/vault");
    DynamicFilledImage* bar = panel_kit::Bar("Fill", w.node, UiPlace::At({0.5f, 0.5f}, {0, -40}, {740, 90}));
    panel->fill = bar;
    // The bar's inner image is kept as well, because Setup recolours it when the coins exceed the
    // cap.
    panel->fillImage = bar->image;
    Text* ft =
        panel_kit::Label("FillText", bar->node().parent(), UiPlace::Fill(0, 6, 0, 0), "", 48, Colors::Light);
    ft->bold = true;
    panel->fillText = ft;
    panel_kit::Icon("Coin", w.node, UiPlace::At({0.5f, 0.5f}, {-400, -40}, {110, 110}), "icon/coin");

    Node* bonus =
        UiFactory::CreateNode("BonusSection", w.node, UiPlace::At({0.5f, 0.5f}, {0, -160}, {740, 80}));
    panel_kit::Label("BonusLabel", bonus, UiPlace::Fill(0, 0, 300, 0), "BONUS", 42, Colors::SoftInk,
                     TextAlign::Right, true);
    panel->bonusCount = panel_kit::Chip("BonusCount", bonus, UiPlace::At({1, 0.5f}, {-140, 0}, {260, 76}),
                                        "icon/coin_bonus", "", 42);
    panel->bonusSection = bonus;

    Node* next = UiFactory::CreateNode("NextLevel", w.node, UiPlace::At({0.5f, 0}, {0, 150}, {760, 110}));
    panel_kit::Label("NextLabel", next, UiPlace::Fill(0, 0, 320, 0), "NEXT CITY LEVEL", 40, Colors::SoftInk,
                     TextAlign::Right, true);
    Text* nm = panel_kit::Chip("NextMax", next, UiPlace::At({1, 0.5f}, {-150, 0}, {280, 90}), "icon/arrow_up",
                               "", 44);
    nm->color = Colors::Gain;
    panel->nextLevelMax = nm;
    w.node->SetActive(false);
    return panel;
}

void Vault::Start() {
    if (Button* b = exitBtn.get()) exitConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void Vault::Setup() {
    clicks = 0;
    GameControler* gc = Controller();
    if (!gc) return;
    if (PopupManager* p = gc->popupManager.get()) p->HideAllPanels();  // leaves the backdrop on
    // Input stays off until Close releases the town with Input::Restore.
    gc->processInput = false;
    Grow(0.5f);
    MarkOpen();
    active = true;
    // Strictly above the cap: a store that is exactly full keeps the normal colour and no bonus
    // row.
    const bool overCap = gc->CurrentGold() > static_cast<float>(gc->MaxGold());
    if (Image* i = fillImage.get()) i->color = overCap ? bonusFill : normalFill;
    if (Node* b = bonusSection.get()) b->SetActive(overCap);
    if (Text* t = bonusCount.get()) t->SetText(std::to_string(gc->BonusGold()));
    // Shows the difference, not the new cap: 1000 now and 1500 next gives +500.
    if (Text* t = nextLevelMax.get()) t->SetText("+" + std::to_string(gc->NextMaxGold() - gc->MaxGold()));
    // Coins and cap give a share of zero or more, so -1 matches no real value and the first
    // Refresh is sure to set the bar.
    shownFill_ = -1;
    // Emptying the bar first lets the glide start from zero on each opening.
    if (DynamicFilledImage* f = fill.get()) f->SetFillNow(0);
    Refresh(true);
    if (TutorialState() == State::DailyRewardOpen)
        if (Tutorial* t = TheTutorial()) t->DailyRewardAfterOpen();
}

void Vault::Refresh(bool animate) {
    GameControler* gc = Controller();
    if (!gc) return;
    const int32_t cap = gc->MaxGold();
    // Part coins are cut off, not rounded: 1234.9 of 2000 reads 1234/2000.
    if (Text* t = fillText.get())
        t->SetText(std::to_string(static_cast<long long>(std::trunc(gc->CurrentGold()))) + "/" +
                   std::to_string(cap));
    // A cap of zero or less gives an empty bar and avoids the division.
    const float target = cap > 0 ? gc->CurrentGold() / static_cast<float>(cap) : 0.0f;
    // The comparison also protects the opening glide: the Update calls after Setup find the same
    // target and leave the bar alone. Once the coins change, the bar jumps straight to the new
    // share.
    if (DynamicFilledImage* f = fill.get(); f && target != shownFill_) {
        // The bar glides when the vault opens and follows the coins as they come in.
        if (animate)
            f->SetFill(target);
        else
            f->SetFillNow(target);
        shownFill_ = target;
    }
}

void Vault::Update() {
    if (!isOpen()) return;
    Refresh(false);
}

void Vault::Close() {
    const State s = TutorialState();
    // During other tutorial steps the exit button does nothing, so the guide cannot be cut short.
    if (s != State::DailyRewardAfter && s != State::Done) return;
    if (!BeginClose()) return;
    active = false;
    PlayClick();
    ReleaseTown(Input::Restore);
    // Uses the state read on entry. The tutorial is finished only after the town has been
    // released.
    if (s == State::DailyRewardAfter)
        if (Tutorial* t = TheTutorial()) t->Done();
    Shrink();
}
