// Base of the game's screens and popups: it reports the presses of its buttons by string id
// (OnButtonPressed), so the game's states act on "play" or "close" without holding buttons.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"

namespace brindle {
class Button;
}

namespace ZOR {

class UIButton;

using ButtonPressedEvent = brindle::Signal<const std::string&>;

class ViewControllerBase : public brindle::Component {
public:
    // `viewId` names the view for the test driver: a button registered as "play" on view
    // "menu" gets the engine id "menu.play", which the driver's `press` finds.
    explicit ViewControllerBase(std::string viewId = "") : viewId_(std::move(viewId)) {}

    ButtonPressedEvent OnButtonPressed;

    // Every click of the button raises OnButtonPressed(id), for as long as this view lives.
    // A UIButton reports its click after its animation.
    void RegisterButton(brindle::Button* button, const std::string& id);
    void RegisterButton(UIButton* button, const std::string& id);
    void InvokeOnButtonPressed(const std::string& id);

    const std::string& viewId() const { return viewId_; }
    // The id the driver presses for the button `id` of this view.
    std::string DriverId(const std::string& id) const;

private:
    void NameButton(brindle::Button* button, const std::string& id);
    std::string viewId_;
};

}  // namespace ZOR
