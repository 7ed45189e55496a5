// Base of the two pages of the build offer: a grid of HousePanelContainer cards, one per type.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "town/panels/town_panel.h"

class HousePanelContainer;

class BuildPagePanel : public TownPanel {
public:
    using IndexAction = std::function<void(int32_t)>;
    std::vector<brindle::Ref<HousePanelContainer>> containers;
    bool isPopup() const override { return false; }
    // Puts `count` cards on the page, two a row (a last odd one centred).
    void CreateContainers(int32_t count, bool isHouse);
    HousePanelContainer* Container(int32_t index) const;
};
