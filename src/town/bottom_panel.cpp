/*
 * Builds the four-tab menu and turns presses into opened, closed or refused tabs. Start wires each
 * button to PressTab, which closes the tab that is already active, or asks CanOpen and hands over
 * to OpenTab. active_ holds the one raised tab; Town never becomes active, because its press runs
 * TownClicked instead. CloseTab changes only active_ and the look, so contents are closed
 * separately. Update keeps the label sizes and the gift badge current.
 */
#include "town/bottom_panel.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "services/analytics.h"
#include "town/camera_mover.h"
#include "town/game_controler.h"
#include "town/panels/gift_panel.h"
#include "town/panels/panel_kit.h"
#include "town/popup_manager.h"
#include "town_features/task_manager.h"
#include "town_features/task_panel.h"
#include "town_features/vadezizuzu.h"

using namespace brindle;
using State = Tutorial::TutorialState;

BottomPanel* BottomPanel::Create(Node* canvasRoot) {
    auto* panel = canvasRoot->AddComponent<BottomPanel>();
    panel->activeSprite = ArtBook::Get("ui/tab_selected");
    panel->normalSprite = ArtBook::Get("ui/tab");
    Image* bar = UiFactory::CreateImage("Bar", canvasRoot, {{0, 0}, {1, 0}, {0, 0}, {0, 200}, {0.5f, 0}},
                                        ArtBook::Get("ui/bottom_bar"));
    Node* barNode = &bar->node();
    // One row per tab, from left to right. The member pointers name the panel fields that receive
    // the button and label, so a single loop can fill them.
    struct TabSpec {
        const char* id;
        const char* icon;
        const char* key;
        Ref<Button> BottomPanel::*button;
        Ref<Text> BottomPanel::*label;
    };
    const TabSpec tabs[] = {
        {"bottom.encyclopedia", "icon/encyclopedia", "COLLECTION", &BottomPanel::vadezizuzuButton,
         &BottomPanel::vadezizuzuLabel},
        {"bottom.tasks", "icon/tasks", "TASKS", &BottomPanel::questsButton, &BottomPanel::questsLabel},
        {"bottom.town", "icon/town", "TOWN", &BottomPanel::townButton, &BottomPanel::townLabel},
        {"bottom.gift", "icon/gift", "GIFT", &BottomPanel::shopButton, &BottomPanel::shopLabel},
    };
    for (int i = 0; i < 4; ++i) {
        // Each tab stands in the middle of its quarter of the bar, however wide the bar is. The
        // tab's resting height is its local height; its anchored place puts that 100 units above
        // the bottom edge.
        const float x = 0.125f + 0.25f * static_cast<float>(i);
        // The centres come to 0.125, 0.375, 0.625 and 0.875 of the bar's width. The anchored y is
        // 100 + 156.146 = 256.146, which the resting height of -156.146 brings back to 100.
        Button* b = UiFactory::CreateButton(tabs[i].id, barNode,
                                            UiPlace::At({x, 0}, {0, 100 - kRestHeight}, {230, 190}),
                                            panel->normalSprite);
        b->transform().SetLocalPosition({0, kRestHeight, 0});
        panel_kit::Icon("Icon", &b->node(), UiPlace::At({0.5f, 1}, {0, -72}, {112, 112}), tabs[i].icon);
        // The label keeps well inside the tab's face, which the skin draws 20 units in from each side.
        Text* label = panel_kit::Label("Label", &b->node(), UiPlace::At({0.5f, 0}, {0, 40}, {150, 46}),
                                       tabs[i].key, kLabelSize, panel->normalLabel, TextAlign::Center, true);
        label->bold = true;
        label->wrap = false;
        panel->*(tabs[i].button) = b;
        panel->*(tabs[i].label) = label;
        // Index 3 is the gift row, so this test must change if the rows are reordered.
        if (i == 3) {
            Image* badge = UiFactory::CreateImage(
                "Badge", &b->node(), UiPlace::At({1, 1}, {-38, -34}, {60, 60}), ArtBook::Get("ui/badge_red"));
            // Otherwise the badge would catch presses meant for the tab beneath it.
            badge->raycastTarget = false;
            Text* mark = panel_kit::Label("Mark", &badge->node(), UiPlace::Fill(0, 4, 0, 0), "!", 40,
                                          panel_kit::Colors::Light);
            mark->bold = true;
            panel->giftBadge = &badge->node();
        }
    }
    return panel;
}

// Gives null for Tab::None as well as for a missing button, so callers test the result.
Button* BottomPanel::ButtonOf(Tab tab) const {
    switch (tab) {
        case Tab::Encyclopedia:
            return vadezizuzuButton.get();
        case Tab::Tasks:
            return questsButton.get();
        case Tab::Town:
            return townButton.get();
        case Tab::Gift:
            return shopButton.get();
        default:
            return nullptr;
    }
}

Text* BottomPanel::LabelOf(Tab tab) const {
    switch (tab) {
        case Tab::Encyclopedia:
            return vadezizuzuLabel.get();
        case Tab::Tasks:
            return questsLabel.get();
        case Tab::Town:
            return townLabel.get();
        case Tab::Gift:
            return shopLabel.get();
        default:
            return nullptr;
    }
}

void BottomPanel::Start() {
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift}) {
        Button* b = ButtonOf(tab);
        if (!b) continue;
        b->transform().SetLocalPosition({b->transform().localPosition().x, kRestHeight, 0});
        // The enum values 0 to 3 double as slots in connections_; Tab::None is -1 and must never
        // be used as an index here.
        connections_[static_cast<size_t>(tab)] = b->onClick.Connect(*this, [this, tab] { PressTab(tab); });
    }
}

void BottomPanel::Update() {
    EvenOutLabels();
    // The gift tab says so while the one-time gift is still there.
    if (Node* badge = giftBadge.get()) {
        GameControler* gc = Controller();
        // With no controller, or before it has started up, the badge stays hidden.
        bool waiting = gc && gc->startedUp() && !gc->GiftFromCreators();
        if (badge->activeSelf() != waiting) badge->SetActive(waiting);
    }
}

// A blocked menu refuses every tab, even in free play; otherwise the tutorial state decides. This
// governs opening only: PressTab lowers an active tab without asking.
bool BottomPanel::CanOpen(Tab tab) const {
    GameControler* gc = Controller();
    if (gc && gc->blockBottomPanel) return false;
    const State s = TutorialState();
    switch (tab) {
        case Tab::Encyclopedia:
            return s == State::Done || s == State::Vadezizuzu;
        case Tab::Tasks:
            if (s == State::Done || s == State::OpenTasks) return true;
            // In the upgrade step the task list opens unless some panel is already up.
            if (s == State::UpgradeHouse) return !(gc && gc->panelIsActive);
            if (s == State::SelectGarden) {
                Tutorial* t = TheTutorial();
                // In the garden step the list has to wait until the garden build window has
                // closed.
                return t && t->gardenBuildWindowClosed;
            }
            return false;
        case Tab::Town:
        case Tab::Gift:
            return s == State::Done;
        default:
            return false;
    }
}

// Town has no raised state, so it is handled first. For the other tabs, a press on the active one
// means close, and a press on any other means open if CanOpen agrees.
void BottomPanel::PressTab(Tab tab) {
    if (tab == Tab::Town) {
        if (CanOpen(tab)) TownClicked();
        return;
    }
    if (active_ == tab) {
        // The raised tab's second press closes it with what it shows; a list the guide keeps
        // open keeps its tab raised with it.
        if (tab == Tab::Gift) {
            if (GiftPanel* g = giftPanel.get(); g && g->isOpen()) {
                g->Close();
                return;
            }
        }
        if (tab == Tab::Tasks) {
            GameControler* gc = Controller();
            TaskManager* m = gc ? gc->taskMgr.get() : nullptr;
            if (TaskPanel* list = m ? m->ThePanel() : nullptr; list && list->isOpen()) {
                if (list->closable()) list->Close();  // which lowers the tab
                return;
            }
        }
        if (tab == Tab::Encyclopedia) {
            GameControler* gc = Controller();
            if (Vadezizuzu* album = gc ? gc->vadezizuzu.get() : nullptr; album && album->isOpen()) {
                album->HidePanel();  // which lowers the tab
                return;
            }
        }
        // Reached when the tab is raised but its contents are already shut or missing, so only the
        // look is left to reset.
        CloseTab(tab);
        return;
    }
    if (!CanOpen(tab)) return;
    OpenTab(tab);
}

// If the tab is raised but its panel has been closed, the panel is shown again directly, without
// an analytics event or a CanOpen check. Otherwise the same rule applies as for a press.
void BottomPanel::OpenGift() {
    if (active_ == Tab::Gift) {
        if (GiftPanel* g = giftPanel.get(); g && !g->isOpen()) g->Show();
        return;
    }
    if (CanOpen(Tab::Gift)) OpenTab(Tab::Gift);
}

// Callers must have asked CanOpen first. The other tab is lowered and the popups are hidden before
// this tab's contents are shown, so the hiding cannot take the new contents with it.
void BottomPanel::OpenTab(Tab tab) {
    GameControler* gc = Controller();
    Analytics* analytics = gc ? gc->analytics.get() : nullptr;
    if (analytics) {
        if (tab == Tab::Encyclopedia)
            analytics->LogVadezizuzuOpened();
        else if (tab == Tab::Tasks)
            analytics->LogQuestsOpened();
        else if (tab == Tab::Gift)
            analytics->LogShopOpened();
    }
    if (tab == Tab::Encyclopedia && TutorialState() == State::Vadezizuzu)
        if (Tutorial* t = TheTutorial()) t->AfterOpenVadezizuzu();
    for (Tab other : {Tab::Encyclopedia, Tab::Tasks, Tab::Gift})
        if (other != tab && active_ == other) CloseTab(other);
    if (gc)
        if (PopupManager* p = gc->popupManager.get()) p->HideAllPanels();
    // Set after the clean-up above, so that a CloseTab during it cannot clear the new tab.
    active_ = tab;
    SetTabLook(tab, true);
    switch (tab) {
        case Tab::Tasks:
            if (TaskManager* t = gc ? gc->taskMgr.get() : nullptr) t->ShowTasks();
            break;
        case Tab::Gift:
            if (GiftPanel* g = giftPanel.get()) g->Show();
            break;
        case Tab::Encyclopedia:
            if (Vadezizuzu* v = gc ? gc->vadezizuzu.get() : nullptr) v->ShowPanel();
            break;
        default:
            break;
    }
}

void BottomPanel::SetTabLook(Tab tab, bool active) {
    Button* b = ButtonOf(tab);
    if (!b) return;
    if (auto* img = b->GetComponent<Image>()) img->sprite = active ? activeSprite : normalSprite;
    if (Text* l = LabelOf(tab)) l->color = active ? activeLabel : normalLabel;
    // A second press can come within the 0.3 seconds of the last move; stopping that move keeps
    // two tweens from pulling at the same height.
    Tween::KillAll(b->node());
    Tween::LocalMoveY(&b->node(), active ? kRaisedHeight : kRestHeight, 0.3f).SetOwner(*this);
}

// A tab that is not active may be passed: active_ then keeps its value and only that tab's look
// returns to rest.
void BottomPanel::CloseTab(Tab tab) {
    if (tab == Tab::None || tab == Tab::Town) return;
    if (active_ == tab) active_ = Tab::None;
    SetTabLook(tab, false);
}

// In other tutorial steps this does nothing, so contents the guide is using stay open. active_ is
// read after the contents are closed, because closing them may already have lowered the tab.
void BottomPanel::ClosePanels() {
    const State s = TutorialState();
    if (s != State::Done && s != State::UpgradeHouse && s != State::SelectGarden) return;
    if (GiftPanel* g = giftPanel.get(); g && g->isOpen()) g->Close();
    if (GameControler* gc = Controller())
        if (Vadezizuzu* v = gc->vadezizuzu.get()) v->HidePanel();
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Gift})
        if (active_ == tab) CloseTab(tab);
}

void BottomPanel::TownClicked() {
    if (!Analytics::SendEvent("Click_town"))
        Log::Warning("The analytics SDK is not initialised yet; Click_town was not sent");
    GameControler* gc = Controller();
    if (gc)
        if (PopupManager* p = gc->popupManager.get()) p->HideAllPanels();
    ClosePanels();
    // ClosePanels lowers only the active tab; this puts all three at rest whatever active_ says.
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Gift}) CloseTab(tab);
    if (Button* b = townButton.get()) {
        Node* n = &b->node();
        Tween::KillAll(*n);
        // Town has no contents to show, so its button just hops: up in 0.1 seconds, back down in
        // 0.2.
        Sequence::Create(this)
            .Append(Tween::LocalMoveY(n, kRaisedHeight, 0.1f))
            .Append(Tween::LocalMoveY(n, kRestHeight, 0.2f));
    }
    if (gc)
        if (CameraMover* cam = gc->cameraMover.get()) cam->MoveSmooth(gc->gameData.lastBuildingYPosition);
}

// Only the buttons are hidden; active_ is kept, so the menu still knows its raised tab when
// ShowAfterMiniGame brings them back.
void BottomPanel::HideForMiniGame() {
    tabsHidden = true;
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift})
        if (Button* b = ButtonOf(tab)) b->node().SetActive(false);
}

void BottomPanel::ShowAfterMiniGame() {
    tabsHidden = false;
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift})
        if (Button* b = ButtonOf(tab)) b->node().SetActive(true);
}

// Called every frame, but measures only when a label's text has changed, as after a change of
// language. The joined texts are the key, and the line break keeps "ab", "c" distinct from "a",
// "bc".
void BottomPanel::EvenOutLabels() {
    std::string written;
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift})
        if (Text* l = LabelOf(tab)) written += l->text + '\n';
    if (written == evenedLabels_) return;
    evenedLabels_ = written;
    float size = kLabelSize;
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift})
        if (Text* l = LabelOf(tab)) {
            // Each label returns to the full size before it is measured, so the text can grow
            // again after a long language. If the four fit at 32, 27, 30 and 32, all of them get
            // 27.
            l->fontSize = kLabelSize;
            size = std::min(size, l->appliedFontSize());
        }
    for (Tab tab : {Tab::Encyclopedia, Tab::Tasks, Tab::Town, Tab::Gift})
        if (Text* l = LabelOf(tab)) l->fontSize = size;
}
