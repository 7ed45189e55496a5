// Shows a button's state on its label and icon: fully opaque while the button can be pressed,
// faded to 0.4 while it cannot, checked every frame.
#pragma once

#include "platform/engine/component.h"

namespace brindle {
class Button;
class Graphic;
}  // namespace brindle

class ButtonGrayer : public brindle::Component {
public:
    static constexpr float kDisabledAlpha = 0.4f;
    // Found at start when not set: the button on this node, its child text and the picture on
    // its second child.
    brindle::Ref<brindle::Button> button;
    brindle::Ref<brindle::Graphic> text, picture;

    void Start() override;
    void Update() override;
};
