#include "town/panels/build_house_panel.h"

#include "platform/engine/log.h"
#include "town/game_controler.h"
#include "town/houses_collection.h"
#include "town/panels/house_panel_container.h"

void BuildHousePanel::Setup(const BiomeType* biome, IndexAction buildClickedCallback) {
    GameControler* gc = Controller();
    if (!gc || !gc->assets()) return;
    const auto& prices = gc->HousesPrices();
    const auto& times = gc->HousesTimes();
    std::vector<brindle::SpriteRef> pictures;
    if (biome)
        pictures = gc->HousesCollection().GetBaseSprites(*biome);
    else
        brindle::Log::Warning("BuildHousePanel: the plot has no biome; the house pictures are left out");
    for (size_t i = 0; i < containers.size(); ++i) {
        HousePanelContainer* c = containers[i].get();
        if (!c) continue;
        const bool listed = i < prices.size() && i < times.size();
        c->node().SetActive(listed);
        if (!listed) continue;
        c->SetPicture(i < pictures.size() ? pictures[i] : nullptr);
        c->Setup(prices[i], times[i], buildClickedCallback, static_cast<int32_t>(i), true);
    }
}
