// The town's top bar: coins with the income per minute, diamonds, the city's level panel and
// name, and the buttons beside them (settings, ranking, vault, diamonds, mowing game).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class DynamicIntText;
class LevelPanel;

class TopPanel : public TownPanel {
public:
    brindle::Ref<brindle::Text> coinsTxt, incomeTxt, cityNameTxt;
    brindle::Ref<DynamicIntText> diamondsTxt;
    brindle::Ref<LevelPanel> levelPanel;
    brindle::Ref<brindle::Image> coinImg;
    brindle::SpriteRef normalCoins, bonusCoins;
    brindle::Ref<brindle::Button> settingsBtn, rankBtn, vaultBtn, diamondsBtn, mowingBtn;
    // What HideForMinigame hides: the coin and diamond groups, the bar and the side buttons.
    brindle::Ref<brindle::Node> coinsGroup, diamondsGroup, barBackground, cityNameGroup;

    // The bar with its buttons on the screen canvas `canvasRoot`.
    static TopPanel* Create(brindle::Node* canvasRoot);

    const char* panelName() const override { return "TopPanel"; }
    bool isPopup() const override { return false; }

    void Setup(float gold, int32_t diamonds, float income, int32_t level, float progress, int32_t population,
               const std::string& cityname);
    void HideForMinigame();
    void ShowAfterMinigame();
    // The city name's font follows the language (the Latin and Cyrillic face, or the one with
    // Chinese, Japanese and Korean glyphs).
    void SetCityNameFont();
    // Connects the settings and vault buttons to their popups (the controller adds the rest).
    void Start() override;

    // What the bar shows now (the driver and tests read it).
    float shownGold = 0;
    int32_t shownDiamonds = 0, shownLevel = 0, shownPopulation = 0;
    float shownIncome = 0, shownProgress = 0;
    std::string shownCityName;
    bool controlsHidden = false;
    bool bonusCoinsShown = false;

private:
    void SetControlsShown(bool shown);
    brindle::ScopedConnection settingsConnection_, vaultConnection_, languageConnection_;
};
