// One house or garden type in the build offer: its picture, price (or "FREE"), build time, and
// the buttons that build it for coins or for watching an advert.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"
#include "platform/render/sprite.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class BuildPanel;

class HousePanelContainer : public brindle::Component {
public:
    using IndexAction = std::function<void(int32_t)>;

    brindle::Ref<brindle::Image> picture, coinIcon;
    brindle::Ref<brindle::Text> priceTxt, timeTxt;
    brindle::Ref<brindle::Button> buildBtn, videoBtn;
    brindle::Ref<BuildPanel> buildPanel;

    // A card with the ids build.house.<i> and build.house.<i>.video (build.area.* for gardens).
    static HousePanelContainer* Create(brindle::Node* parent, int32_t index, bool isHouse,
                                       brindle::Vec2 position);

    void Setup(int32_t price, int32_t time, IndexAction buildClickedCallback, int32_t index, bool isHouse);
    void SetPicture(brindle::SpriteRef sprite);
    // Coins cover the price: pay and build; else the gift tab opens instead. Either way the offer closes.
    void Build();
    // An advert builds it for free when watched to the end.
    void Video();

    int32_t price() const { return price_; }
    int32_t time() const { return time_; }
    int32_t index() const { return index_; }
    bool isHouse() const { return isHouse_; }
    // Set once one of its buttons was used; cleared by the next Setup.
    bool closed() const { return closed_; }

    void Start() override;

private:
    IndexAction buildClickedCallback_;
    int32_t price_ = 0, time_ = 0, index_ = 0;
    bool isHouse_ = true;
    bool closed_ = false;
    brindle::ScopedConnection buildConnection_, videoConnection_;
};
