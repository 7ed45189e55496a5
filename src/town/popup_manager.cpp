/*
 * Shows the town's offers, cards and tool panels over a shared dark backdrop, and decides what
 * happens when a panel is absent. A Show call looks up its panel component; where there is none it
 * logs a warning and in several cases runs a callback or switches input back on. The house, plot
 * card, speed-up, special building and bank offers go through OpenPopup, then the panel's Setup,
 * then the controller's ShowBlackPanel. Level-ups take another path and wait in pendingLevelUps_
 * until Update finds the town free. The flags panelIsActive and isBlackPanelActive live in
 * GameControler and are shared with the rest of the town.
 */
#include "town/popup_manager.h"

#include "minigames/mowing_panel.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/bank_panel.h"
#include "town/panels/build_panel.h"
#include "town/panels/connection_panel.h"
#include "town/panels/level_up_panel.h"
#include "town/panels/max_level_panel.h"
#include "town/panels/options_panel.h"
#include "town/panels/reward_panel.h"
#include "town/panels/special_house_panel.h"
#include "town/panels/speed_up_panel.h"
#include "town/panels/upgrade_panel_new.h"
#include "town/panels/vault.h"

using State = Tutorial::TutorialState;

// Called while the backdrop is already up, it skips the fade and leaves the opacity alone, but
// still sets the flag and plays the popup sound.
void PopupManager::ShowBlackPanel() {
    if (auto* b = blackPanel.get(); b && !b->activeSelf()) {
        b->SetActive(true);
        // The backdrop darkens the town while the popup grows in.
        if (auto* img = b->GetComponent<brindle::Image>()) {
            // A fade still running would go on writing the opacity that is set here, so it is
            // stopped first.
            brindle::Tween::KillAll(*img);
            // A negative backdropAlpha_ means not read yet. The opacity is read once, before the
            // first fade sets it to 0; reading it on a later opening could pick up a half-faded
            // value and make that the new target.
            if (backdropAlpha_ < 0) backdropAlpha_ = img->color.a;
            img->color.a = 0;
            brindle::Tween::Fade(img, backdropAlpha_, kPopupTime).SetOwner(*this);
        }
    }
    if (GameControler* gc = controller.get()) gc->isBlackPanelActive = true;
    if (AudioManager* audio = AudioManager::Find()) audio->PlayPopup();
}

void PopupManager::HideBlackPanel() {
    if (auto* b = blackPanel.get()) {
        if (auto* img = b->GetComponent<brindle::Image>(); img && backdropAlpha_ >= 0) {
            brindle::Tween::KillAll(*img);
            // The full opacity is put back even if the fade was cut short: a backdrop of opacity
            // 0.6 that is hidden at 0.2 still rests at 0.6.
            img->color.a = backdropAlpha_;
        }
        b->SetActive(false);
    }
    if (GameControler* gc = controller.get()) gc->isBlackPanelActive = false;
}

void PopupManager::HideAllPanels() {
    // The panels are switched off at once, without shrinking and without a close callback from
    // here. The backdrop is a child too; it is passed over, so one that is already up does not
    // fade in again.
    for (brindle::Node* child : node().children()) {
        if (child != blackPanel.get()) child->SetActive(false);
    }
    if (GameControler* gc = controller.get()) gc->panelIsActive = false;
    ShowBlackPanel();
}

void PopupManager::OpenPopup(brindle::Node* panel, bool withBackdrop) {
    if (!panel) return;
    // Stops a shrink left over from ClosePopup, which would otherwise work against the growth
    // started below.
    brindle::Tween::KillAll(*panel);
    panel->SetActive(true);
    panel->SetAsLastSibling();
    panel->transform().SetLocalScale(0.0f);
    brindle::Tween::Scale(panel, 1.0f, kPopupTime).SetEase(brindle::Ease::OutBack);
    // Callers that pass false ask for the backdrop themselves after Setup, or go without one as
    // the connection panel does.
    if (withBackdrop) {
        if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
    }
}

void PopupManager::ClosePopup(brindle::Node* panel, std::function<void()> done, float seconds) {
    // With no panel, done is not called either.
    if (!panel) return;
    brindle::Tween::KillAll(*panel);
    // The shrink takes time and the node can be destroyed meanwhile, so the completion holds a Ref
    // and looks the node up again. done runs either way, after the hiding.
    brindle::Ref<brindle::Node> target(panel);
    brindle::Tween::Scale(panel, 0.0f, seconds).SetEase(brindle::Ease::InQuad).OnComplete([target, done] {
        if (brindle::Node* p = target.get()) p->SetActive(false);
        if (done) done();
    });
}

// A town without one of its panels (a test scene, a damaged build) says so and gives the
// town its input back through the offer's close path, so nothing is left waiting.
namespace {
void Missing(const char* what) {
    brindle::Log::Warning(std::string("PopupManager: no ") + what + " in this town");
}
}  // namespace

// The first two arguments are unnamed and ignored; the panel receives the population bonus, the
// biome and the four callbacks.
void PopupManager::ShowHouseBuildPanel(bool, int32_t, int32_t populationBonus, const BiomeType* biome,
                                       IndexAction buildClickedCallback, IndexAction buildAreaClickedCallback,
                                       Action closeCallbackHouse, Action closeCallbackArea) {
    BuildPanel* panel = Panel<BuildPanel>(buildPanel);
    if (!panel) {
        Missing("build panel");
        if (closeCallbackArea) closeCallbackArea();
        return;
    }
    OpenPopup(&panel->node(), false);
    panel->Setup(populationBonus, biome, std::move(buildClickedCallback), std::move(buildAreaClickedCallback),
                 std::move(closeCallbackHouse), std::move(closeCallbackArea));
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowHouseUpgradePanel(bool canBuild, int32_t cost, int32_t populationBonus,
                                         int32_t population, int32_t level, const BiomeType* biome,
                                         IndexAction buildClickedCallback, Action closeCallback,
                                         Action destroyCallback, bool isHouse, int32_t spriteIndex) {
    UpgradePanelNew* panel = Panel<UpgradePanelNew>(houseUpgradePanel);
    if (!panel) {
        Missing("upgrade panel");
        if (closeCallback) closeCallback();
        return;
    }
    OpenPopup(&panel->node(), false);
    // Setup takes level before population, the reverse of this method's own parameters. Both are
    // int32_t, so a swap would compile without complaint.
    panel->Setup(canBuild, cost, populationBonus, level, population, biome, std::move(buildClickedCallback),
                 std::move(closeCallback), std::move(destroyCallback), isHouse, spriteIndex);
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowMaxLevelPanel(bool isHouse, int32_t level, const BiomeType* biome, int32_t imgIndex,
                                     Action closeCallback, Action destroyCallback) {
    MaxLevelPanel* panel = Panel<MaxLevelPanel>(maxLevelPanel);
    if (!panel) {
        Missing("plot card");
        if (closeCallback) closeCallback();
        return;
    }
    OpenPopup(&panel->node(), false);
    panel->Setup(isHouse, level, biome, imgIndex, std::move(closeCallback), std::move(destroyCallback));
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowSpeedUpPanel(const BiomeType* biome, int32_t level, int32_t imgIndex,
                                    Action speedUpCallback, Action adCallback, Action speedUpAlertCallback,
                                    int32_t diamonCost, int32_t time, int32_t timeMax, bool isHouse) {
    SpeedUpPanel* panel = Panel<SpeedUpPanel>(speedUpPanel);
    if (!panel) {
        Missing("speed-up panel");
        // Besides running the alert callback, this path switches processInput on itself and does
        // not leave that to the callback.
        if (speedUpAlertCallback) speedUpAlertCallback();
        if (GameControler* gc = controller.get()) gc->processInput = true;
        return;
    }
    OpenPopup(&panel->node(), false);
    panel->Setup(biome, level, imgIndex, std::move(speedUpCallback), std::move(adCallback),
                 std::move(speedUpAlertCallback), diamonCost, time, timeMax, isHouse);
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowSpecialHousePanel(int32_t houseIndex, Action buildCallback, const BiomeType* biome) {
    SpecialHousePanel* panel = Panel<SpecialHousePanel>(specialHousePanel);
    if (!panel) {
        Missing("special building panel");
        // This offer has no close callback to run, so the input flag is set directly.
        if (GameControler* gc = controller.get()) gc->processInput = true;
        return;
    }
    OpenPopup(&panel->node(), false);
    panel->Setup(houseIndex, std::move(buildCallback), biome);
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowBankPanel(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
                                 Action buildClickedCallback, Action closeCallback, int32_t bankLvl) {
    BankPanel* panel = Panel<BankPanel>(bankPanel);
    if (!panel) {
        Missing("bank panel");
        if (closeCallback) closeCallback();
        return;
    }
    OpenPopup(&panel->node(), false);
    panel->Setup(canBuild, maxGold, maxGoldBonus, upgradeCost, std::move(buildClickedCallback),
                 std::move(closeCallback), bankLvl);
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowLvlupPanel(int32_t lvl, int32_t reward, Action claimCallback) {
    if (!Panel<LevelUpPanel>(levelupPanel)) {
        Missing("level-up panel");
        // The reward is still the player's.
        if (claimCallback) claimCallback();
        return;
    }
    // Only queued here. Two level-ups in a row, say to 5 and 6, keep that order, and Update opens
    // 6 only once the panel is no longer open for 5.
    pendingLevelUps_.push_back({lvl, reward, std::move(claimCallback)});
}

void PopupManager::Update() {
    if (pendingLevelUps_.empty()) return;
    LevelUpPanel* panel = Panel<LevelUpPanel>(levelupPanel);
    GameControler* gc = controller.get();
    // While one of these conditions holds, the queue stays as it is and is tried again at the next
    // Update. At most one level-up opens per call.
    if (!panel || !gc || panel->isOpen() || gc->panelIsActive || gc->minigameRunning()) return;
    // The entry is moved out and removed before Setup, so a level-up queued from inside Setup
    // cannot disturb it.
    LevelUp next = std::move(pendingLevelUps_.front());
    pendingLevelUps_.pop_front();
    panel->Setup(next.lvl, next.reward, std::move(next.claim));
}

void PopupManager::ShowOptionsPanel() {
    // Outside free play the request is dropped without a message, whereas a missing panel is
    // logged.
    if (TownPanel::TutorialState() != State::Done) return;
    if (OptionsPanel* panel = Panel<OptionsPanel>(optionsPanel))
        panel->ShowPanel();
    else
        Missing("options panel");
}

void PopupManager::ShowVaultPanel() {
    const State s = TownPanel::TutorialState();
    // Beside free play the vault opens in one tutorial state, DailyRewardOpen; in the others the
    // call does nothing.
    if (s != State::Done && s != State::DailyRewardOpen) return;
    if (Vault* panel = Panel<Vault>(vaultPanel))
        panel->Setup();
    else
        Missing("vault");
}

// This method has the same name as the panel class, so inside it the class has to be written with
// a leading double colon. The panel is switched on directly and does not grow in through
// OpenPopup.
void PopupManager::MowingPanel(Action callback, int32_t currentMowing) {
    ::MowingPanel* panel = Panel<::MowingPanel>(mowingPanel);
    if (!panel) {
        Missing("mowing panel");
        return;
    }
    panel->node().SetActive(true);
    panel->Setup(std::move(callback), currentMowing);
    if (GameControler* gc = controller.get()) gc->ShowBlackPanel();
}

void PopupManager::ShowConnectionPanel() {
    ConnectionPanel* panel = Panel<ConnectionPanel>(connectionPanel);
    if (!panel) {
        Missing("connection panel");
        return;
    }
    // Activating it runs its set-up.
    OpenPopup(&panel->node(), false);
}

void PopupManager::ShowRewardPanel(int32_t reward, Action callback) {
    // Without the panel the callback is not called. RankPanel copes with that by itself: its
    // Update finds no open reward panel and takes the offer back.
    RewardPanel* panel = Panel<RewardPanel>(rewardPanel);
    if (!panel) {
        Missing("league reward panel");
        return;
    }
    panel->Setup(reward, std::move(callback));
    panel->Show();
}
