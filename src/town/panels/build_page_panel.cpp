/*
 * Separates making the cards from filling them: CreateContainers fixes how many exist and where
 * they stand, and FillContainers then shows, hides and rebinds those, so a type beyond the card
 * count gets no card.
 */
#include "town/panels/build_page_panel.h"

#include "platform/engine/node.h"
#include "town/panels/house_panel_container.h"

void BuildPagePanel::CreateContainers(int32_t count, bool isHouse) {
    containers.clear();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = i / 2;
        // With 5 cards, 0 to 3 stand at x -222 and 222 in rows at y -300 and -900, and card 4 is
        // alone at x 0, y -1500.
        const bool alone = i == count - 1 && count % 2 == 1;
        const float x = alone ? 0.0f : (i % 2 == 0 ? -222.0f : 222.0f);
        const float y = -300.0f - 600.0f * static_cast<float>(row);
        containers.emplace_back(HousePanelContainer::Create(&node(), i, isHouse, {x, y}));
    }
}

HousePanelContainer* BuildPagePanel::Container(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= containers.size()) return nullptr;
    return containers[static_cast<size_t>(index)].get();
}

void BuildPagePanel::FillContainers(const std::vector<int32_t>& prices, const std::vector<int32_t>& times,
                                    const std::vector<brindle::SpriteRef>& pictures,
                                    const IndexAction& chosen, bool isHouse) {
    for (size_t i = 0; i < containers.size(); ++i) {
        HousePanelContainer* c = containers[i].get();
        if (!c) continue;
        // The shorter table sets the limit: 4 prices and 3 times leave card 3 hidden, and its old
        // setup is not touched.
        const bool listed = i < prices.size() && i < times.size();
        c->node().SetActive(listed);
        if (!listed) continue;
        c->SetPicture(i < pictures.size() ? pictures[i] : nullptr);
        c->Setup(prices[i], times[i], chosen, static_cast<int32_t>(i), isHouse);
    }
}
