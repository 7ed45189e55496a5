#include "town/panels/build_area_panel.h"

#include "town/area_collection.h"
#include "town/game_controler.h"
#include "town/panels/house_panel_container.h"

void BuildAreaPanel::Setup(const BiomeType*, IndexAction buildAreaClickedCallback) {
    GameControler* gc = Controller();
    if (!gc || !gc->assets()) return;
    const auto& prices = gc->AreaPrices();
    const auto& times = gc->AreaTimes();
    // Gardens look the same in every biome.
    std::vector<brindle::SpriteRef> pictures = gc->AreaCollection().GetBaseSprites();
    for (size_t i = 0; i < containers.size(); ++i) {
        HousePanelContainer* c = containers[i].get();
        if (!c) continue;
        const bool listed = i < prices.size() && i < times.size();
        c->node().SetActive(listed);
        if (!listed) continue;
        c->SetPicture(i < pictures.size() ? pictures[i] : nullptr);
        c->Setup(prices[i], times[i], buildAreaClickedCallback, static_cast<int32_t>(i), false);
    }
}
