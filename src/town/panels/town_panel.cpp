/*
 * Holds the open flag, the scale tweens and the hold on the town that the popups share. A derived
 * panel opens with MarkOpen and Grow, and closes with BeginClose, ReleaseTown and Shrink. The open
 * flag drops at the start of the closing while the node stays active until the shrink ends, so
 * "open" and "on screen" are separate questions, answered by isOpen and VisiblePanels. The
 * controller is looked up on each use, and the helpers do without it when there is none.
 */
#include "town/panels/town_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/text/localization.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/destroy_panel.h"
#include "town/popup_manager.h"

std::vector<std::string> TownPanel::VisiblePanels() {
    std::vector<std::string> names;
    if (!brindle::Engine::TryCurrent()) return names;
    for (TownPanel* p : brindle::FindObjectsOfType<TownPanel>()) {
        brindle::Node* w = p->Window();
        // The world scale includes the parents, so a panel inside a shrunk window counts as hidden
        // too.
        brindle::Vec3 s = w->transform().lossyScale();
        // A window shrunk away (a confirmation shown over it) is not on screen.
        const float shown = 0.01f * p->openScale();
        // Either axis below one hundredth of the full scale hides the panel: with openScale 1 the
        // limit is 0.01. The absolute value keeps mirrored windows in the list.
        if (std::fabs(s.x) < shown || std::fabs(s.y) < shown) continue;
        std::string name = p->panelName();
        // Several panels of one class give a single entry.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

bool TownPanel::AnyPopupOpen(const TownPanel* except) {
    if (!brindle::Engine::TryCurrent()) return false;
    for (TownPanel* p : brindle::FindObjectsOfType<TownPanel>())
        if (p != except && p->isPopup() && p->isOpen()) return true;
    return false;
}

GameControler* TownPanel::Controller() {
    return GameControler::Find();
}

Tutorial* TownPanel::TheTutorial() {
    GameControler* gc = Controller();
    return gc ? gc->tutorial.get() : nullptr;
}

Tutorial::TutorialState TownPanel::TutorialState() {
    Tutorial* t = TheTutorial();
    // Done as the fallback means checks for a guided step fail without a tutorial, and the buttons
    // stay free.
    return t ? t->tutorialState : Tutorial::TutorialState::Done;
}

std::string TownPanel::Localize(std::string_view key) {
    return brindle::Localization::Instance().Get(key);
}

std::string TownPanel::TimeText(int32_t seconds) {
    seconds = std::max(0, seconds);
    // Minutes are not folded into hours: 125 gives 2:05 and 3725 gives 62:05.
    int32_t minutes = seconds / 60;
    return brindle::Format("{0:0}:{1:00}", minutes, seconds - 60 * minutes);
}

void TownPanel::PlayClick() {
    if (AudioManager* audio = AudioManager::Find()) audio->PlayClick();
}

void TownPanel::OnDisable() {
    // A panel deactivated from outside must not count as open. Only the flag is dropped;
    // panelIsActive and the backdrop stay as they are.
    open_ = false;
}

brindle::Node* TownPanel::Window() {
    brindle::Node* w = window.get();
    return w ? w : &node();
}

void TownPanel::Grow(float seconds, float scale) {
    brindle::Node* w = Window();
    // Growing and shrinking drive the same scale, so an unfinished tween has to go before the new
    // one starts.
    brindle::Tween::KillAll(*w);
    node().SetActive(true);
    w->SetActive(true);
    node().SetAsLastSibling();
    // Starting from zero makes each opening look the same, even one that interrupts a shrink.
    w->transform().SetLocalScale(0.0f);
    brindle::Tween::Scale(w, scale, seconds).SetEase(brindle::Ease::OutBack).SetOwner(*this);
}

void TownPanel::Shrink(std::function<void()> done, float seconds) {
    brindle::Node* w = Window();
    brindle::Tween::KillAll(*w);
    // The tween's end may come after the panel is destroyed, so the callback goes through a Ref
    // that is checked first. In that case `done` still runs; it is skipped only when the panel was
    // reopened.
    brindle::Ref<TownPanel> self(this);
    brindle::Tween::Scale(w, 0.0f, seconds)
        .SetEase(brindle::Ease::InBack)
        .SetOwner(*this)
        .OnComplete([self, done] {
            if (TownPanel* p = self.get()) {
                // Reopened while shrinking: the newer opening wins.
                if (p->isOpen()) return;
                p->node().SetActive(false);
            }
            if (done) done();
        });
}

void TownPanel::HideNow() {
    brindle::Node* w = Window();
    // Without this a running tween could scale the hidden window up again.
    brindle::Tween::KillAll(*w);
    w->transform().SetLocalScale(0.0f);
    node().SetActive(false);
}

void TownPanel::MarkOpen(bool holdsTown) {
    open_ = true;
    if (!holdsTown) return;
    if (GameControler* gc = Controller()) gc->panelIsActive = true;
}

bool TownPanel::BeginClose() {
    if (!open_) return false;
    open_ = false;
    return true;
}

void TownPanel::ReleaseTown(Input input) {
    GameControler* gc = Controller();
    if (!gc) return;
    // A popup opened over this one (the no-connection notice over an offer) still needs the
    // backdrop and the town kept still.
    if (AnyPopupOpen(this)) return;
    // The search above leaves this panel out, so the result is the same before or after
    // BeginClose.
    gc->panelIsActive = false;
    if (input == Input::Restore)
        gc->HideBlackPanel();
    else
        gc->HideBlackPanelWithoutChangingInput();
}

void TownPanel::AskToDemolish(std::function<void()> destroy, std::function<void()> closeCard) {
    GameControler* gc = Controller();
    PopupManager* popups = gc ? gc->popupManager.get() : nullptr;
    DestroyPanel* confirm = popups ? popups->Panel<DestroyPanel>(popups->destroyPanel) : nullptr;
    // Nothing has been hidden yet, so the card stays usable when the confirmation is missing.
    if (!confirm) {
        brindle::Log::Warning(
            brindle::Format("{0}: there is no demolition confirmation in this town", panelName()));
        return;
    }
    PlayClick();
    brindle::Node* w = Window();
    brindle::Tween::KillAll(*w);
    // The card is only scaled away: it stays active and open, so the town is still held and the
    // card can grow back.
    w->transform().SetLocalScale(0.0f);
    brindle::Ref<TownPanel> self(this);
    confirm->Setup(std::move(destroy), std::move(closeCard), [self] {
        // A card closed in the meantime must not reappear behind the confirmation.
        if (TownPanel* p = self.get(); p && p->isOpen())
            brindle::Tween::Scale(p->Window(), 1.0f, kPopupTime).SetEase(brindle::Ease::OutBack).SetOwner(*p);
    });
}
