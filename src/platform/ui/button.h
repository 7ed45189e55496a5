// A pressable UI element with a stable string id, so the driver and tests can press it by
// name. Clicks are queued during pointer dispatch and raised at one fixed point of the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/signal.h"
#include "platform/ui/graphic.h"

namespace brindle {

class CanvasGroup;

class Button : public Component {
public:
    std::string id;
    bool interactable = true;
    Signal<> onClick;
    // Tint of the target graphic by state.
    Color normalColor = Color::White();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    // The graphic that shows the state; when unset, the Graphic on the button's own node.
    Ref<Graphic> targetGraphic;

    // Raises the click now, as a pointer release over the button would (used by the driver).
    // Returns false (and raises nothing) when the button is hidden or not interactable.
    bool Press();
    // Visible: active, enabled, on an enabled canvas and not faded out by a CanvasGroup;
    // usable: visible, interactable, and no CanvasGroup above makes it non-interactable.
    bool IsVisible() const;
    bool IsUsable() const;

    // Finds an active button by id in the loaded scenes. When several share the id, a usable
    // one wins over a merely visible one, and among equals the one enabled last (the popup
    // opened over the others). Null (with a warning) when there is none.
    static Button* FindById(const std::string& id);
    // Every enabled button on an active node, in the order they were enabled.
    static std::vector<Button*> ActiveButtons();

    // Set by the EventSystem while the pointer holds the button down.
    void SetPressedState(bool pressed);
    bool pressedState() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Graphic* Target() const;
    void ApplyTint();
    // The canvas groups on this node and above, found again only when the hierarchy changed:
    // the tint is set every frame, and finding them is what would cost.
    bool GroupsAllowInteraction();
    bool pressed_ = false;
    std::vector<Ref<CanvasGroup>> groups_;
    uint64_t groupsVersion_ = UINT64_MAX;
};

}  // namespace brindle
