// Base of the two pages of the build offer: a grid of HousePanelContainer cards, one per type.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/sprite.h"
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

protected:
    // Shows a card for every type both tables price and time, with its picture (none past the
    // end of `pictures`), and hides the cards beyond.
    void FillContainers(const std::vector<int32_t>& prices, const std::vector<int32_t>& times,
                        const std::vector<brindle::SpriteRef>& pictures, const IndexAction& chosen,
                        bool isHouse);
};
