// A pressable UI element with a stable string id, so the driver and tests can press it by
// name. Clicks are queued during pointer dispatch and raised at one fixed point of the frame.
#pragma once

#include <string>

#include "platform/engine/signal.h"
#include "platform/ui/graphic.h"

namespace brindle {

class Button : public Component {
public:
    std::string id;
    bool interactable = true;
    Signal<> onClick;
    // Tint of the target graphic by state.
    Color normalColor = Color::White();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    // Raises the click now, as a pointer release over the button would (used by the driver).
    // Returns false (and raises nothing) when the button is hidden or not interactable.
    bool Press();
    // Visible: active, enabled and not faded out by a CanvasGroup; usable: visible and interactable.
    bool IsVisible() const;
    bool IsUsable() const;

    // Finds an active button by id in the loaded scenes.
    static Button* FindById(const std::string& id);
};

}  // namespace brindle
