// One tile of the daily reward's row: its day number, its coins or diamonds, and one of three
// looks: today's (green, with the turning rosette), still to come (blue), collected (grey,
// faded, with a tick).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace brindle {
class Image;
class Node;
class Text;
struct UiPlace;
}  // namespace brindle

class DailyRewardDay : public brindle::Component {
public:
    enum class Look { NotYetCollected, Active, Collected };

    // Background tints of the three looks and of the reward picture.
    brindle::Color blueBG = brindle::Color::Rgb(0xbfe3ff), grayBG = brindle::Color::Rgb(0xd9d4cb),
                   greenBG = brindle::Color::Rgb(0xc9f2a8);
    brindle::Color rewardGrey = brindle::Color::Rgb(0x9a948a), rewardNormal = brindle::Color::White();
    brindle::Ref<brindle::Node> rosette, check;
    brindle::Ref<brindle::Image> BG, rewardImg;
    brindle::Ref<brindle::Text> rewardTxt, dayTxt;
    int32_t reward = 0;
    // The amount's group, hidden once collected.
    brindle::Ref<brindle::Node> rewardPanel;
    int32_t myDay = 0;
    bool diamonds = false;

    // A tile `size` canvas units under `parent`, paying `reward` coins (or diamonds).
    static DailyRewardDay* Create(brindle::Node* parent, const brindle::UiPlace& place, int32_t reward,
                                  bool diamonds);

    // Numbers the tile: "DAY" and `num`, its amount, everything fully opaque.
    void Setup(int32_t num);
    void Active();
    void NotYetCollected();
    void Collected();
    Look look() const { return look_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOpacity(float alpha);
    void SetRewardColor(brindle::Color color);
    std::vector<brindle::Image*> RewardImages() const;
    // The pieces beside the reward picture on the big tile.
    std::vector<brindle::Ref<brindle::Image>> pile_;
    Look look_ = Look::NotYetCollected;
    brindle::Tween spin_;
};
