#include "town/top_panel.h"

void TopPanel::Setup(float gold, int32_t diamonds, float income, int32_t level, float progress, int32_t population,
                     const std::string& cityname) {
    shownGold = gold;
    shownDiamonds = diamonds;
    shownIncome = income;
    shownLevel = level;
    shownProgress = progress;
    shownPopulation = population;
    shownCityName = cityname;
}

void TopPanel::HideForMinigame() { controlsHidden = true; }
void TopPanel::ShowAfterMinigame() { controlsHidden = false; }
void TopPanel::SetCityNameFont() {}
