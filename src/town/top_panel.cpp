/*
 * Builds the town's top display and keeps it current. Create makes the nodes in code and stores
 * them in the panel's fields, which the other methods then use. Start connects the buttons it
 * handles and the language signal, Setup writes a full set of values into the texts, and
 * SetControlsShown switches the controls off and on around a minigame. The later methods check
 * each stored reference before use, so a part that is gone is skipped.
 */
#include "town/top_panel.h"
#include "town/panels/localized_text.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/dynamic_filled_image.h"
#include "town/game_controler.h"
#include "town/panels/button_grayer.h"
#include "town/panels/dynamic_int_text.h"
#include "town/panels/level_panel.h"
#include "town/panels/panel_kit.h"
#include "town/popup_manager.h"

using namespace brindle;
using panel_kit::Colors;

// Parts hang either from the bar or straight from canvasRoot; later siblings usually draw over
// earlier ones, so the order of creation matters. The texts start as placeholders such as "0" or
// stay empty until Setup fills them.
TopPanel* TopPanel::Create(Node* canvasRoot) {
    auto* top = canvasRoot->AddComponent<TopPanel>();
    top->normalCoins = ArtBook::Get("icon/coin");
    top->bonusCoins = ArtBook::Get("icon/coin_bonus");

    // The bar across the top of the screen.
    Image* bar = UiFactory::CreateImage("Bar", canvasRoot, {{0, 1}, {1, 1}, {0, 0}, {0, 180}, {0.5f, 1}},
                                        ArtBook::Get("ui/top_bar"));
    top->barBackground = &bar->node();
    Node* barNode = &bar->node();

    Node* coins = UiFactory::CreateNode("Coins", barNode, UiPlace::At({0, 0.5f}, {200, 12}, {380, 130}));
    top->coinsGroup = coins;
    top->coinImg =
        panel_kit::Icon("CoinIcon", coins, UiPlace::At({0, 0.5f}, {58, 0}, {112, 112}), "icon/coin");
    Text* gold = panel_kit::Label("CoinsText", coins, UiPlace::At({0, 0.5f}, {124, 22}, {250, 66}, {0, 0.5f}),
                                  "0", 58, Colors::Light, TextAlign::Left);
    gold->bold = true;
    // With best fit on and wrapping off, a long amount shrinks to stay on one line in its 250-unit
    // box instead of breaking onto a second one.
    gold->bestFit = true;
    gold->wrap = false;
    top->coinsTxt = gold;
    Text* income =
        panel_kit::Label("IncomeText", coins, UiPlace::At({0, 0.5f}, {126, -34}, {250, 42}, {0, 0.5f}),
                         "0/min", 34, Colors::Gold, TextAlign::Left);
    income->bestFit = true;
    income->wrap = false;
    top->incomeTxt = income;

    // The diamonds: a chip that opens the gift tab, with a plus that says so.
    Button* diamonds = UiFactory::CreateButton(
        "top.diamonds", barNode, UiPlace::At({1, 0.5f}, {-330, 12}, {280, 104}), ArtBook::Get("ui/bar_back"));
    top->diamondsBtn = diamonds;
    top->diamondsGroup = &diamonds->node();
    panel_kit::Icon("DiamondIcon", &diamonds->node(), UiPlace::At({0, 0.5f}, {38, 4}, {100, 100}),
                    "icon/diamond");
    Text* gems = panel_kit::Label("DiamondsText", &diamonds->node(), UiPlace::Fill(90, 10, 64, 10), "0", 54,
                                  Colors::Light);
    gems->bold = true;
    gems->bestFit = true;
    gems->wrap = false;
    // The number is driven through this component rather than the Text itself, so Setup calls
    // SetValue on it and doesn't write the label directly.
    auto* gemsValue = gems->node().AddComponent<DynamicIntText>();
    gemsValue->text = gems;
    top->diamondsTxt = gemsValue;
    Image* plus =
        UiFactory::CreateImage("Plus", &diamonds->node(), UiPlace::At({1, 0.5f}, {-30, 0}, {62, 62}),
                               ArtBook::Get("ui/button_green"));
    // The plus is only a picture: it must not catch the tap meant for the diamonds button beneath
    // it.
    plus->raycastTarget = false;
    Text* plusText =
        panel_kit::Label("PlusText", &plus->node(), UiPlace::Fill(0, 6, 0, 0), "+", 48, Colors::Light);
    plusText->bold = true;

    top->settingsBtn =
        UiFactory::CreateButton("top.settings", barNode, UiPlace::At({1, 0.5f}, {-95, 12}, {128, 128}),
                                ArtBook::Get("icon/settings"));

    // The city's name, level and population, below the bar on every shape of screen.
    Image* levelBack =
        UiFactory::CreateImage("LevelPanel", canvasRoot, UiPlace::At({0.5f, 1}, {0, -240}, {480, 116}),
                               ArtBook::Get("ui/bar_back"), Color(1, 1, 1, 0.92f));
    // The backdrop lies over the town, so it lets taps through instead of swallowing them.
    levelBack->raycastTarget = false;
    Node* levelNode = &levelBack->node();
    // LevelPanel gets its level text, progress bar and population text below; Setup later passes
    // it the three values together. The city name sits on the same node but belongs to TopPanel.
    auto* level = levelNode->AddComponent<LevelPanel>();
    top->levelPanel = level;
    Text* city = panel_kit::Label("CityName", levelNode, UiPlace::At({0.5f, 1}, {0, -22}, {440, 40}), "", 34,
                                  Colors::Light);
    city->bold = true;
    city->bestFit = true;
    city->wrap = false;
    top->cityNameTxt = city;
    top->cityNameGroup = &city->node();
    panel_kit::Icon("Star", levelNode, UiPlace::At({0, 0}, {44, 40}, {70, 70}), "icon/level_star");
    Text* lvl = panel_kit::Label("LevelText", levelNode, UiPlace::At({0, 0}, {78, 38}, {110, 44}, {0, 0.5f}),
                                 "", 32, Colors::Light, TextAlign::Left);
    lvl->bold = true;
    lvl->bestFit = true;
    lvl->wrap = false;
    level->lvlText = lvl;
    level->lvlProgressImg = panel_kit::Bar("LevelBar", levelNode, UiPlace::At({0, 0}, {262, 38}, {140, 36}));
    panel_kit::Icon("Citizens", levelNode, UiPlace::At({0, 0}, {360, 40}, {54, 54}), "icon/citizens");
    Text* people =
        panel_kit::Label("PopulationText", levelNode, UiPlace::At({0, 0}, {390, 38}, {82, 44}, {0, 0.5f}),
                         "0", 34, Colors::Light, TextAlign::Left);
    people->bold = true;
    people->bestFit = true;
    people->wrap = false;
    level->populationText = people;

    top->rankBtn = UiFactory::CreateButton(
        "top.rank", canvasRoot, UiPlace::At({0, 1}, {88, -262}, {136, 136}), ArtBook::Get("icon/rank"));
    // Shares its x with the rank button and sits 146 units lower; at 136 units high, that leaves a
    // gap of 10 between them.
    top->vaultBtn = UiFactory::CreateButton(
        "top.vault", canvasRoot, UiPlace::At({0, 1}, {88, -408}, {136, 136}), ArtBook::Get("icon/vault"));
    top->mowingBtn = UiFactory::CreateButton(
        "top.mowing", canvasRoot, UiPlace::At({1, 1}, {-110, -330}, {150, 150}), ArtBook::Get("icon/mowing"));
    return top;
}

void TopPanel::Start() {
    // The handler captures nothing and looks up the controller and its popup manager at each tap,
    // so neither has to exist yet when Start runs, and a tap without them does nothing.
    if (Button* b = settingsBtn.get())
        settingsConnection_ = b->onClick.Connect(*this, [] {
            if (GameControler* gc = Controller())
                if (PopupManager* p = gc->popupManager.get()) p->ShowOptionsPanel();
        });
    if (Button* b = vaultBtn.get())
        vaultConnection_ = b->onClick.Connect(*this, [] {
            if (GameControler* gc = Controller())
                if (PopupManager* p = gc->popupManager.get()) p->ShowVaultPanel();
        });
    // The font is chosen once for the current language, then again whenever the language changes;
    // Setup changes only the name's text, not its font.
    SetCityNameFont();
    languageConnection_ = Localization::Instance().languageChanged.Connect(
        *this, [this](const std::string&) { SetCityNameFont(); });
}

void TopPanel::Setup(float gold, int32_t diamonds, float income, int32_t level, float progress,
                     int32_t population, const std::string& cityname) {
    // The shown fields keep the values as they were passed in, before any rounding for display.
    shownGold = gold;
    shownDiamonds = diamonds;
    shownIncome = income;
    shownLevel = level;
    shownProgress = progress;
    shownPopulation = population;
    shownCityName = cityname;
    // Rounds down, so the player never sees a coin they don't fully have: 1234.9 shows as 1234.
    // The 64-bit integer leaves room for amounts beyond the 32-bit range.
    if (Text* t = coinsTxt.get()) t->SetText(std::to_string(static_cast<long long>(std::floor(gold))));
    LocalizedText::Attach(incomeTxt.get(), "/min",
                          std::to_string(static_cast<long long>(std::floor(income))));
    if (DynamicIntText* d = diamondsTxt.get()) d->SetValue(static_cast<float>(diamonds));
    if (LevelPanel* l = levelPanel.get()) l->SetValues(population, level, progress);
    if (Text* t = cityNameTxt.get()) t->SetText(cityname);
    GameControler* gc = Controller();
    // Only gold strictly above the maximum counts as bonus: with a maximum of 500, 500 keeps the
    // normal coin and 501 switches it. Without a controller there is no maximum to compare with,
    // so the normal coin is shown.
    bonusCoinsShown = gc && gold > static_cast<float>(gc->MaxGold());
    if (Image* i = coinImg.get()) i->sprite = bonusCoinsShown ? bonusCoins : normalCoins;
}

// The flag is stored inverted, and repeated calls with the same value are harmless because every
// state is set outright, not toggled.
void TopPanel::SetControlsShown(bool shown) {
    controlsHidden = !shown;
    for (const Ref<Button>* b : {&settingsBtn, &rankBtn, &vaultBtn, &mowingBtn})
        if (Button* btn = b->get()) btn->node().SetActive(shown);
    // Hiding a group takes its children along, so the coin icon and income text go with the coins.
    // The bar's own background is not in either list and stays visible.
    for (const Ref<Node>* n : {&coinsGroup, &diamondsGroup, &cityNameGroup})
        if (Node* x = n->get()) x->SetActive(shown);
    // The city name's node is a child of this one, so the name shows only when both are active;
    // both are given the same state here.
    if (LevelPanel* l = levelPanel.get()) l->node().SetActive(shown);
}

void TopPanel::HideForMinigame() {
    SetControlsShown(false);
}
void TopPanel::ShowAfterMinigame() {
    SetControlsShown(true);
}

// Must run again after a language change, since a Latin font generally lacks the glyphs for
// Chinese, Korean or Japanese names. The comparison is exact, so any other language string,
// including an unknown one, gets the bold Latin font.
void TopPanel::SetCityNameFont() {
    Text* t = cityNameTxt.get();
    if (!t) return;
    const std::string& lang = Localization::Instance().currentLanguage();
    const bool cjk = lang == "Chinese" || lang == "Korean" || lang == "Japanese";
    t->font = cjk ? FontLibrary::kCjk : FontLibrary::kLatinBold;
}
