// The coin vault: how full the town's coin storage is (coins over the cap, with the bonus held
// above it), and how much the next city level adds to the cap.
#pragma once

#include <cstdint>

#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class DynamicFilledImage;

class Vault : public TownPanel {
public:
    brindle::Ref<brindle::Text> fillText, bonusCount, nextLevelMax;
    brindle::Ref<DynamicFilledImage> fill;
    brindle::Ref<brindle::Image> fillImage;
    brindle::Color normalFill = brindle::Color::White(), bonusFill = brindle::Color::Rgb(0xffc23a);
    brindle::Ref<brindle::Node> bonusSection;
    brindle::Ref<brindle::Button> exitBtn;
    bool active = false;
    int32_t clicks = 0;

    static Vault* Create(brindle::Node* parent);
    const char* panelName() const override { return "Vault"; }

    // Hides the other popups, holds the town and grows in over 0.5 s.
    void Setup();
    // Closes only in free play and in the tutorial's vault step (which it then ends).
    void Close();
    void Start() override;
    void Update() override;

private:
    void Refresh(bool animate);
    float shownFill_ = -1;
    brindle::ScopedConnection exitConnection_;
};
