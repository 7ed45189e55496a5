/*
 * Builds the ranking popup and passes its showing and hiding on to the RankPanel. Create makes the
 * window, progress bar, ten rows and reward footer, and stores references to the parts that the
 * ranking fills in. Create does not set rankPanel, so until it is assigned the enable and disable
 * hooks notify nobody.
 */
#include "town/rank_panel_view.h"

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/dynamic_filled_image.h"
#include "town/panels/panel_kit.h"
#include "town/rank_avatars.h"
#include "town/rank_panel.h"
#include "town/rank_panel_row.h"

using namespace brindle;
using panel_kit::Colors;

RankPanelView* RankPanelView::Create(Node* parent) {
    // Comes before the rows are built, because each row asks for the picture of avatar 0 as it is
    // created.
    RankAvatars::Register();
    panel_kit::Window w = panel_kit::CreateWindow("RankPanel", parent, {1000, 1860}, "", {0, -10});
    auto* view = w.node->AddComponent<RankPanelView>();
    view->rankName = w.title;
    view->exitButton = panel_kit::CloseButton("rank.exit", w.node);

    // The way to first place: full once the town leads the league.
    DynamicFilledImage* bar = panel_kit::Bar("Progress", w.node, UiPlace::At({0.5f, 1}, {0, -150}, {720, 44}),
                                             Color::Rgb(0xffc23a));
    view->progressFill = bar;
    panel_kit::Icon("Trophy", w.node, UiPlace::At({0.5f, 1}, {400, -150}, {90, 90}), "icon/trophy");

    // Row heights run from 725 to -625, so their middle is 50; placing the list 50 lower centres
    // the rows in the window.
    Node* list = UiFactory::CreateNode("Rows", w.node, UiPlace::Centered({0, -50}, {880, 1500}));
    view->rowsRoot = list;
    for (int32_t i = 0; i < 10; ++i) view->rows[static_cast<size_t>(i)] = RankPanelRow::Create(list, i);

    // What winning the league pays, under the list.
    Node* footer = UiFactory::CreateNode("Reward", w.node, UiPlace::At({0.5f, 0}, {0, 80}, {800, 90}));
    panel_kit::Label("RewardLabel", footer, UiPlace::Fill(0, 0, 360, 0), "REWARD", 40, Colors::SoftInk,
                     TextAlign::Right, true);
    // The amount is written once from the constant, 300; showing another reward means setting
    // rewardTxt.
    view->rewardTxt = panel_kit::Chip("RewardCoins", footer, UiPlace::At({1, 0.5f}, {-170, 0}, {300, 84}),
                                      "icon/coin", std::to_string(RankPanel::kReward), 42);
    w.node->SetActive(false);
    return view;
}

void RankPanelView::Open() {
    Grow(kPopupTime, kOpenScale);
    MarkOpen();
}

void RankPanelView::Close() {
    // When BeginClose refuses, no shrink is started.
    if (!BeginClose()) return;
    Shrink();
}

void RankPanelView::OnEnable() {
    if (RankPanel* r = rankPanel.get()) r->OnShown();
}

void RankPanelView::OnDisable() {
    TownPanel::OnDisable();
    if (RankPanel* r = rankPanel.get()) r->OnHidden();
}
