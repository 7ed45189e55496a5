// The card of a plot at the highest level: the building, its title with the level badge and
// its citizens; it can be demolished or left.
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

class MaxLevelPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Image> picture;
    brindle::Ref<brindle::Text> titleTxt, citizensTxt;
    brindle::Ref<brindle::Button> destroyBtn, exitBtn;

    static MaxLevelPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "MaxLevelPanel"; }

    void Setup(bool isHouse, int32_t level, const BiomeType* biome, int32_t imgIndex, Action closeCallback,
               Action destroyCallback);
    void Destroy();
    // Backdrop off and town input on, then the close callback once the card has shrunk away.
    void Close();
    void Start() override;

private:
    Action closeCallback_, destroyCallback_;
    brindle::ScopedConnection destroyConnection_, exitConnection_;
};
