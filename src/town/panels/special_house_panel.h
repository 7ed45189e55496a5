// The offer of a biome's special plot: the landmark it will hold and its price in coins; the
// build button can be pressed only while the coins cover the price.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Text;
}  // namespace brindle
class BiomeType;

class SpecialHousePanel : public TownPanel {
public:
    using Action = std::function<void()>;
    int32_t price = 500;
    brindle::Ref<brindle::Image> picture;
    brindle::Ref<brindle::Text> priceTxt, citizensTxt;
    brindle::Ref<brindle::Button> buildBtn, exitBtn;

    static SpecialHousePanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "SpecialHousePanel"; }

    // `biome`: the special plot's own kind, whose landmark is built (forest when unknown).
    void Setup(int32_t houseIndex, Action buildCallback, const BiomeType* biome = nullptr);
    // Builds and pays the price, then closes.
    void Pay();
    void Close();
    int32_t houseIndex() const { return houseIndex_; }

    void Start() override;
    void Update() override;

private:
    Action buildCallback_;
    int32_t houseIndex_ = 0;
    brindle::ScopedConnection buildConnection_, exitConnection_;
};
