// The speed-up offer of a plot under construction: the building, the diamonds that finish it
// now, the time left on its own countdown and bar, and an advert that finishes it for free.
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
class DynamicFilledImage;

class SpeedUpPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Image> picture;
    brindle::Ref<brindle::Text> costTxt, timeTxt;
    brindle::Ref<DynamicFilledImage> bar;
    brindle::Ref<brindle::Button> diamondsBtn, videoBtn, closeBtn;

    static SpeedUpPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "SpeedUpPanel"; }

    void Setup(const BiomeType* biome, int32_t level, int32_t imgIndex, Action speedUpCallback,
               Action adCallback, Action speedUpAlertCallback, int32_t diamonCost, int32_t time,
               int32_t timeMax, bool isHouse);
    // Diamonds cover the cost: finish now; else the gift tab opens. The panel closes either way.
    void BuyWithDiamonds();
    void Video();
    void CloseButton();
    void Close();

    int32_t timeLeft() const { return time_; }
    void Start() override;
    void Update() override;

private:
    void ShowTime();
    Action speedUpCallback_, adCallback_, speedUpAlertCallback_;
    int32_t cost_ = 0, time_ = 0, timeMax_ = 0;
    float timer_ = 0;
    brindle::ScopedConnection diamondsConnection_, videoConnection_, closeConnection_;
};
