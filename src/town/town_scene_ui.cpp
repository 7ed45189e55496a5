/*
 * Builds the town's screen interface as five canvases and hands the result to the controller. The
 * canvases stack by their order: side shades at 5, top and bottom bars at 10, popups at 20 and the
 * fade at 100. BuildTownUi creates the panels under the popup canvas, hides most of them and
 * records them in the PopupManager, while TownUi keeps pointers to the parts the controller needs.
 * The bottom bar has to come before the popups, because the gift panel, the album and the tab
 * badges are attached to it. ConnectTo runs afterwards and copies those pointers into the
 * controller.
 */
#include "town/town_scene_ui.h"

#include <algorithm>

#include "minigames/mowing_panel.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/blackout.h"
#include "town/bottom_panel.h"
#include "town/game_controler.h"
#include "town/localize_city_name.h"
#include "town/panels/bank_panel.h"
#include "town/panels/bottom_menu_check.h"
#include "town/panels/build_panel.h"
#include "town/panels/connection_panel.h"
#include "town/panels/consent_panel.h"
#include "town/panels/destroy_panel.h"
#include "town/panels/gift_panel.h"
#include "town/panels/level_up_panel.h"
#include "town/panels/max_level_panel.h"
#include "town/panels/options_panel.h"
#include "town/panels/panel_kit.h"
#include "town/panels/reward_panel.h"
#include "town/panels/saved_language.h"
#include "town/panels/special_house_panel.h"
#include "town/panels/speed_up_panel.h"
#include "town/panels/upgrade_panel_new.h"
#include "town/panels/vault.h"
#include "town/popup_manager.h"
#include "town/rank_panel_view.h"
#include "town/save_system.h"
#include "town/top_panel.h"
#include "town/town_assets.h"
#include "town_features/daily_reward.h"
#include "town_features/task_panel.h"
#include "town_features/vadezizuzu.h"

using namespace brindle;

namespace town {

namespace {
// Each canvas gets a check of its own, with that same canvas as its scaler. The fade canvas goes
// without one.
BottomMenuCheck* FitToDevice(Canvas* canvas) {
    auto* check = canvas->node().AddComponent<BottomMenuCheck>();
    check->scaler = canvas;
    return check;
}

// The red "!" on a bottom-menu tab while something waits there, hidden.
Node* TabBadge(Button* tab) {
    if (!tab) return nullptr;
    Image* badge = UiFactory::CreateImage("Badge", &tab->node(), UiPlace::At({1, 1}, {-38, -34}, {60, 60}),
                                          ArtBook::Get("ui/badge_red"));
    // Takes no taps, so a tap on the badge still reaches the tab beneath it.
    badge->raycastTarget = false;
    Text* mark = panel_kit::Label("Mark", &badge->node(), UiPlace::Fill(0, 4, 0, 0), "!", 40,
                                  panel_kit::Colors::Light);
    mark->bold = true;
    badge->node().SetActive(false);
    return &badge->node();
}

// Works for any panel type with a node() and gives back that node, because the PopupManager slots
// are filled with nodes while each Create returns its own class.
template <class T>
Node* Hidden(T* panel) {
    panel->node().SetActive(false);
    return &panel->node();
}
}  // namespace

TownUi BuildTownUi(const TownAssets& assets) {
    TownUi ui;
    RegisterCityNameFonts();
    // Beyond the play area of a wide window the town's ground lies a shade darker, so the eye
    // keeps to the play area; on a narrower screen the shades lie off it.
    Canvas* surround = UiFactory::CreateCanvas("Surround", 5);
    FitToDevice(surround);
    // For side 0 the anchor is the left edge and the pivot is 1, so the shade's right side rests
    // on that edge and its 4000 units stretch outward. Side 1 mirrors this on the right.
    for (float side : {0.0f, 1.0f}) {
        Image* shade =
            UiFactory::CreateImage(side == 0 ? "ShadeLeft" : "ShadeRight", &surround->node(),
                                   UiPlace::At({side, 0.5f}, {0, 0}, {4000, 8000}, {1 - side, 0.5f}),
                                   ArtBook::Get("ui/white"), Color(0.08f, 0.06f, 0.12f, 0.28f));
        shade->raycastTarget = false;
    }

    Canvas* topCanvas = UiFactory::CreateCanvas("TopPanel", 10);
    ui.topPanel = TopPanel::Create(&topCanvas->node());
    FitToDevice(topCanvas);

    Canvas* bottomCanvas = UiFactory::CreateCanvas("BottomPanel", 10);
    ui.bottomPanel = BottomPanel::Create(&bottomCanvas->node());
    FitToDevice(bottomCanvas);

    Canvas* popupCanvas = UiFactory::CreateCanvas("Popups", 20);
    Node* root = &popupCanvas->node();
    FitToDevice(popupCanvas);
    auto* popups = root->AddComponent<PopupManager>();
    ui.popupManager = popups;
    root->AddComponent<SavedLanguage>();
    root->AddComponent<ConsentSkinRegistration>();
    // Created ahead of the popups so that it lies behind them under the same root.
    Image* backdrop = UiFactory::CreateImage("BlackPanel", root, panel_kit::BackdropPlace(),
                                             ArtBook::Get("ui/white"), panel_kit::Colors::Backdrop);
    backdrop->node().SetActive(false);
    popups->blackPanel = &backdrop->node();

    const auto& t = assets.tables;
    // A type can be offered only with both a price and a time, so the shorter table sets the
    // count: 12 prices and 10 times give 10 types.
    const auto houseTypes = static_cast<int32_t>(std::min(t.housesPrices.size(), t.housesTimes.size()));
    const auto gardenTypes = static_cast<int32_t>(std::min(t.areaPrices.size(), t.areaTimes.size()));
    Node* build = Hidden(BuildPanel::Create(root, houseTypes, gardenTypes));
    // One panel fills both slots, so hiding it through either hides it for both.
    popups->buildPanel = build;
    popups->houseBuildPanel = build;
    popups->houseUpgradePanel = Hidden(UpgradePanelNew::Create(root));
    popups->maxLevelPanel = Hidden(MaxLevelPanel::Create(root));
    popups->destroyPanel = Hidden(DestroyPanel::Create(root));
    popups->speedUpPanel = Hidden(SpeedUpPanel::Create(root));
    popups->specialHousePanel = Hidden(SpecialHousePanel::Create(root));
    popups->bankPanel = Hidden(BankPanel::Create(root));
    popups->vaultPanel = Hidden(Vault::Create(root));
    ui.vaultPanel = popups->vaultPanel.get();
    popups->optionsPanel = Hidden(OptionsPanel::Create(root));
    // Held in a variable because two users need different views of it: the popup manager takes its
    // node, the bottom bar the panel itself.
    GiftPanel* gift = GiftPanel::Create(root);
    popups->giftPanel = Hidden(gift);
    ui.bottomPanel->giftPanel = gift;
    // The ranking and the task list; the league reward stands over the ranking when it opens.
    Hidden(RankPanelView::Create(root));
    TaskPanel* tasks = TaskPanel::Create(root);
    Hidden(tasks);
    tasks->TasksButtonNotification = TabBadge(ui.bottomPanel->questsButton.get());
    // The encyclopedia and the daily reward; the album's badge waits on its tab.
    Vadezizuzu* album = Vadezizuzu::Create(root, assets.houses, assets.areas);
    album->bottomPanelAlert = TabBadge(ui.bottomPanel->vadezizuzuButton.get());
    ui.vadezizuzu = album;
    ui.bottomPanel->vadezizuzuPanel = &album->node();
    // Like the album, it is not passed through Hidden: both stay in whatever state their Create
    // leaves them.
    ui.dailyReward = DailyReward::Create(root);
    popups->rewardPanel = Hidden(RewardPanel::Create(root));
    popups->levelupPanel = Hidden(LevelUpPanel::Create(root));
    popups->connectionPanel = Hidden(ConnectionPanel::Create(root));
    popups->mowingPanel = Hidden(MowingPanel::Create(root));

    Canvas* fadeCanvas = UiFactory::CreateCanvas("Blackout", 100);
    // Black with zero alpha, so switching the canvas on shows nothing until the alpha is raised.
    Image* fadeImage = UiFactory::CreateImage("Fade", &fadeCanvas->node(), UiPlace::Fill(),
                                              ArtBook::Get("ui/white"), Color(0, 0, 0, 0));
    auto* blackout = fadeCanvas->node().AddComponent<Blackout>();
    blackout->canvas = &fadeCanvas->node();
    blackout->image = fadeImage;
    fadeCanvas->node().SetActive(false);
    ui.blackout = blackout;
    return ui;
}

void TownUi::ConnectTo(GameControler& gc) const {
    gc.topPanel = topPanel;
    gc.bottomPanel = bottomPanel;
    gc.popupManager = popupManager;
    if (popupManager) popupManager->controller = brindle::Ref<GameControler>(&gc);
    gc.blackout = blackout;
    gc.vaultPanel = vaultPanel;
    gc.dailyReward = dailyReward;
    gc.vadezizuzu = vadezizuzu;
    // TownRecord::SaveCityName calls this hook to convert the name. The controller needs its save
    // system before ConnectTo runs; otherwise no hook is installed here.
    if (SaveSystem* s = gc.saveSystem.get())
        s->localizeCityName = [](const std::string& name) { return LocalizeCityName(name); };
    if (topPanel) {
        // The settings and vault buttons open their popups from the bar itself.
        gc.optionsBtn = topPanel->settingsBtn;
        gc.rankBtn = topPanel->rankBtn;
        gc.vaultBtn = topPanel->vaultBtn;
        gc.diamondsBtn = topPanel->diamondsBtn;
        gc.mowingBtn = topPanel->mowingBtn;
        // The controller also gets the button's node; the field is left untouched when there is no
        // button.
        if (Button* m = topPanel->mowingBtn.get()) gc.mowingElement = &m->node();
    }
}

}  // namespace town
