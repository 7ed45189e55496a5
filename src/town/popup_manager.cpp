#include "town/popup_manager.h"

#include "platform/engine/log.h"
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

// The panels themselves are built with the town's panel set; until a panel exists its offer
// says so in the log and leaves the town's input as it was.
namespace {
void Missing(const char* what) { brindle::Log::Warning(std::string("PopupManager: no ") + what + " in this town"); }
}  // namespace

void PopupManager::ShowHouseBuildPanel(bool, int32_t, int32_t, const BiomeType*, IndexAction, IndexAction, Action,
                                       Action closeArea) {
    Missing("build panel");
    if (closeArea) closeArea();
}
void PopupManager::ShowHouseUpgradePanel(bool, int32_t, int32_t, int32_t, int32_t, const BiomeType*, IndexAction,
                                         Action close, Action, bool, int32_t) {
    Missing("upgrade panel");
    if (close) close();
}
void PopupManager::ShowMaxLevelPanel(bool, int32_t, const BiomeType*, int32_t, Action close, Action) {
    Missing("plot card");
    if (close) close();
}
void PopupManager::ShowSpeedUpPanel(const BiomeType*, int32_t, int32_t, Action, Action, Action alert, int32_t, int32_t,
                                    int32_t, bool) {
    Missing("speed-up panel");
    if (alert) alert();
}
void PopupManager::ShowSpecialHousePanel(int32_t, Action) { Missing("special building panel"); }
void PopupManager::ShowBankPanel(bool, int32_t, int32_t, int32_t, Action, Action close) {
    Missing("bank panel");
    if (close) close();
}
void PopupManager::ShowLvlupPanel(int32_t, int32_t, Action) { Missing("level-up panel"); }
void PopupManager::ShowOptionsPanel() { Missing("options panel"); }
void PopupManager::ShowVaultPanel() { Missing("vault"); }
void PopupManager::MowingPanel(Action, int32_t) { Missing("mowing panel"); }
void PopupManager::ShowConnectionPanel() { Missing("connection panel"); }
