/*
 * Sells a landmark for coins from a popup. Setup fills the window for one house index and marks
 * the panel open, Update keeps the build button in step with the player's gold, and Pay runs the
 * build callback, charges the price and closes. Both buttons end in Close, which gives the town
 * its input back.
 */
#include "town/panels/special_house_panel.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "town/biome_type.h"
#include "town/economy_design_data.h"
#include "town/game_controler.h"
#include "town/panels/button_grayer.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

SpecialHousePanel* SpecialHousePanel::Create(Node* parent) {
    panel_kit::Window w =
        panel_kit::CreateWindow("SpecialHousePanel", parent, {920, 1120}, "LANDMARK", {0, -20});
    auto* panel = w.node->AddComponent<SpecialHousePanel>();
    panel->exitBtn = panel_kit::CloseButton("special.exit", w.node);
    panel->picture = panel_kit::Picture("Picture", w.node, UiPlace::At({0.5f, 1}, {0, -400}, {600, 520}));
    panel->citizensTxt = panel_kit::Chip("Citizens", w.node, UiPlace::At({0.5f, 0}, {0, 320}, {260, 90}),
                                         "icon/citizens", "", 46);
    // The 500 is a starting text that Setup replaces with price; it is literal because a number is
    // not a localisation key.
    Button* build =
        panel_kit::ActionButton("special.build", w.node, UiPlace::At({0.5f, 0}, {0, 150}, {480, 140}),
                                panel_kit::kGreen, "500", "icon/coin", 56, true);
    build->node().AddComponent<ButtonGrayer>();
    panel->buildBtn = build;
    panel->priceTxt = panel_kit::LabelOf(build);
    w.node->SetActive(false);
    return panel;
}

void SpecialHousePanel::Start() {
    if (Button* b = buildBtn.get()) buildConnection_ = b->onClick.Connect(*this, [this] { Pay(); });
    if (Button* b = exitBtn.get()) exitConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void SpecialHousePanel::Setup(int32_t index, Action buildCallback, const BiomeType* biome) {
    // Has to precede the Update call at the end, which returns at once on a panel that is not
    // open.
    MarkOpen();
    houseIndex_ = index;
    buildCallback_ = std::move(buildCallback);
    GameControler* gc = Controller();
    // Without a biome the forest picture is used.
    if (Image* p = picture.get(); p && gc && gc->assets())
        p->sprite = gc->HousesCollection().GetSprite(biome ? *biome : BiomeType::Forest(), index, 1);
    if (Text* t = priceTxt.get()) t->SetText(std::to_string(price));
    // The citizens a landmark brings: the population of a town holding only it.
    if (Text* t = citizensTxt.get(); t && gc && gc->assets())
        t->SetText("+" + std::to_string(gc->EconomyDesignData().GetPopulation({}, 1)));
    // Sets the button's state now, so it does not show a stale one until the next frame.
    Update();
}

void SpecialHousePanel::Update() {
    if (!isOpen()) return;
    GameControler* gc = Controller();
    // Exactly enough gold is enough: at a price of 500, 499.5 leaves the button disabled and 500
    // enables it. With no controller it stays disabled.
    if (Button* b = buildBtn.get()) b->interactable = gc && gc->CurrentGold() >= static_cast<float>(price);
}

void SpecialHousePanel::Pay() {
    GameControler* gc = Controller();
    // The coins are checked again: a press can arrive in the frame the coins were spent elsewhere.
    if (!gc || !isOpen() || gc->CurrentGold() < static_cast<float>(price)) return;
    // Runs from a local copy, so a callback that leads to another Setup cannot replace the
    // function while it is executing.
    Action build = buildCallback_;
    if (build) build();
    gc->PayForBuild(price, false);
    // Comes after the payment so that the top bar is refreshed with the reduced gold.
    gc->SetTopPanel();
    Close();
    if (Analytics* a = gc->analytics.get()) a->LogSpecialHouse(houseIndex_);
}

void SpecialHousePanel::Close() {
    // Reached from the exit button and from Pay; a refused close leaves the town's input and the
    // window as they are.
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink();
}
