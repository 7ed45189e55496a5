// The demolition confirmation, opened over an upgrade offer or a plot card (which shrink away
// meanwhile): yes demolishes, no and close go back to the card.
#pragma once

#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
}

class DestroyPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    brindle::Ref<brindle::Button> yesBtn, noBtn, closeBtn;

    static DestroyPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "DestroyPanel"; }

    void Setup(Action destroyCallback, Action closeCallback, Action noCallback);
    void Yes();
    void No();

private:
    // Drops the button actions and hides the confirmation at once.
    void CloseConfirmation();
    Action destroyCallback_, closeCallback_, noCallback_;
    brindle::ScopedConnection yesConnection_, noConnection_, closeConnection_;
};
