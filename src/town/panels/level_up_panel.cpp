/*
 * Announces a new city level and holds the town until the reward is claimed. Setup fills the
 * texts, stores the callback and takes the town's input; Claim is the counterpart that pays
 * through that callback and gives everything back. Start connects the button once, so the panel
 * can be opened many times.
 */
#include "town/panels/level_up_panel.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/audio_manager.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;
using State = Tutorial::TutorialState;

LevelUpPanel* LevelUpPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("LevelUpPanel", parent, {880, 1000}, "", {0, 0});
    auto* panel = w.node->AddComponent<LevelUpPanel>();
    panel->titleTxt = w.title;
    Node* star =
        &panel_kit::Icon("Star", w.node, UiPlace::At({0.5f, 1}, {0, -340}, {340, 340}), "icon/level_star")
             ->node();
    Text* lvl = panel_kit::Label("Level", star, UiPlace::Fill(40, 70, 40, 90), "", 96, Colors::Light);
    lvl->bold = true;
    panel->levelTxt = lvl;
    panel_kit::Label("Reward", w.node, UiPlace::At({0.5f, 0.5f}, {0, -140}, {700, 60}), "REWARD", 40,
                     Colors::SoftInk, TextAlign::Center, true);
    panel->rewardTxt = panel_kit::Chip("Diamonds", w.node, UiPlace::At({0.5f, 0.5f}, {0, -220}, {280, 96}),
                                       "icon/diamond", "", 52);
    panel->claimBtn =
        panel_kit::ActionButton("levelup.claim", w.node, UiPlace::At({0.5f, 0}, {0, 120}, {460, 140}),
                                panel_kit::kGreen, "CLAIM", "icon/check", 56);
    // Built inactive with empty texts; Setup fills them for the level reached.
    w.node->SetActive(false);
    return panel;
}

void LevelUpPanel::Start() {
    if (Button* b = claimBtn.get()) claimConnection_ = b->onClick.Connect(*this, [this] { Claim(); });
}

void LevelUpPanel::Setup(int32_t lvl, int32_t reward, Action claimCallback) {
    level_ = lvl;
    claimCallback_ = std::move(claimCallback);
    // For level 7 the title reads the key CITY LVL followed by a plain 7, whose leading space
    // keeps the two apart, and the star shows 7 alone.
    LocalizedText::Attach(titleTxt.get(), "CITY LVL", "", " " + std::to_string(lvl));
    if (Text* t = levelTxt.get()) t->SetText(std::to_string(lvl));
    if (Text* t = rewardTxt.get()) t->SetText("+" + std::to_string(reward));
    Grow();
    MarkOpen();
    GameControler* gc = Controller();
    // Without a controller the panel still opens and can be claimed, but the backdrop, the menu
    // block and the events are left out.
    if (!gc) return;
    gc->ShowBlackPanel();
    // Must be matched by the reset in Claim, or the bottom menu would stay blocked.
    gc->blockBottomPanel = true;
    Analytics::SendEvent("Level_" + std::to_string(lvl));
    // Reaching level 2 sends this event in addition to Level_2.
    if (lvl == 2) Analytics::SendEvent("Tutorial_20");
}

void LevelUpPanel::Claim() {
    // One claim per opening, however often the button is pressed.
    if (!BeginClose()) return;
    // The callback is taken out before it is called, and the member is emptied explicitly because
    // a moved-from std::function has no specified content.
    Action claim = std::move(claimCallback_);
    claimCallback_ = nullptr;
    if (claim) claim();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayLevelUp();
    ReleaseTown(Input::Restore);
    GameControler* gc = Controller();
    if (gc) gc->blockBottomPanel = false;
    // Read only after the reward callback has run, so it sees a tutorial state which that callback
    // may have changed.
    if (TutorialState() == State::UnlockBiome)
        if (Tutorial* t = TheTutorial()) t->NameCity();
    panel_kit::RewardBurst(rewardTxt ? &rewardTxt->node() : nullptr, panel_kit::Reward::Diamonds);
    Shrink();
}
