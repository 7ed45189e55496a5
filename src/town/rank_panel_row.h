// One row of the ranking: a city's place, face, name and citizens, drawn on the town's own
// background when it is the player's, gliding to a new place when overtaken or overtaking.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace brindle {
class Image;
class Node;
class Text;
}  // namespace brindle

class RankPanelRow : public brindle::Component {
public:
    static constexpr float kTilt = 2.0f;

    brindle::Ref<brindle::Text> usernameTxt, numOfPeopleTxt, placeTxt;
    int32_t numOfPeople = 0;
    int32_t place = 1;
    brindle::Ref<brindle::Image> avatar;
    int32_t myPosition = 0;  // the height it was set up at; moves leave it
    int32_t myAvatarIndex = 0;
    brindle::SpriteRef playerSprite, normalSprite;
    brindle::Color playerColor = brindle::Color::White(), normalColor = brindle::Color::White();
    brindle::Ref<brindle::Image> myRow;  // the background
    bool isPlayer = false;

    static RankPanelRow* Create(brindle::Node* parent, int32_t index);

    void Setup(const std::string& username, int32_t place, int32_t numOfPeople, int32_t avatarIndex,
               int32_t yPosition, bool isPlayer);
    void UpdateNumOfPeople(int32_t people);
    // Glides to height `yPosition` over a second, tilted the way it goes.
    void MoveTo(int32_t yPosition);
    // The place that height stands for.
    void UpdateAfterMove(int32_t position);
    // Stands at `yPosition` at once, showing its place there (myPosition kept).
    void PlaceAt(int32_t yPosition);
    bool moving() const { return move_.IsActive(); }

private:
    brindle::Tween move_;
};
