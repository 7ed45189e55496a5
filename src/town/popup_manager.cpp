#include "town/popup_manager.h"

#include "platform/engine/node.h"
#include "platform/tween/tween.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"

void PopupManager::ShowBlackPanel() {
    if (auto* b = blackPanel.get()) b->SetActive(true);
    if (GameControler* gc = GameControler::Instance()) gc->isBlackPanelActive = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPopup();
}

void PopupManager::HideBlackPanel() {
    if (auto* b = blackPanel.get()) b->SetActive(false);
    if (GameControler* gc = GameControler::Instance()) gc->isBlackPanelActive = false;
}

void PopupManager::HideAllPanels() {
    for (brindle::Node* child : node().children()) {
        if (child != blackPanel.get()) child->SetActive(false);
    }
    if (GameControler* gc = GameControler::Instance()) gc->panelIsActive = false;
    ShowBlackPanel();
}

void PopupManager::OpenPopup(brindle::Node* panel, bool withBackdrop) {
    if (!panel) return;
    brindle::Tween::KillAll(*panel);
    panel->SetActive(true);
    panel->SetAsLastSibling();
    panel->transform().SetLocalScale(0.0f);
    brindle::Tween::Scale(panel, 1.0f, kPopupTime).SetEase(brindle::Ease::OutBack);
    if (withBackdrop) {
        if (GameControler* gc = GameControler::Instance()) gc->ShowBlackPanel();
    }
}

void PopupManager::ClosePopup(brindle::Node* panel, std::function<void()> done, float seconds) {
    if (!panel) return;
    brindle::Tween::KillAll(*panel);
    brindle::Tween::Scale(panel, 0.0f, seconds).SetEase(brindle::Ease::InQuad).OnComplete([panel, done] {
        panel->SetActive(false);
        if (done) done();
    });
}
