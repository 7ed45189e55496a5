// The town's top bar: coins, income, diamonds, population, city level and name, and the
// buttons beside them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

class TopPanel : public brindle::Component {
public:
    void Setup(float gold, int32_t diamonds, float income, int32_t level, float progress, int32_t population,
               const std::string& cityname);
    void HideForMinigame();
    void ShowAfterMinigame();
    void SetCityNameFont();

    // What the bar shows now (the driver and tests read it).
    float shownGold = 0;
    int32_t shownDiamonds = 0, shownLevel = 0, shownPopulation = 0;
    float shownIncome = 0, shownProgress = 0;
    std::string shownCityName;
    bool controlsHidden = false;
};
