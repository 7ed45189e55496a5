// Base of the town's panels: the name the driver lists while a panel is visible, and the open
// and close steps every popup shares (growing in, shrinking away, the backdrop and the
// controller's panelIsActive), plus the small lookups every panel needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "tutorials/tutorial.h"

namespace brindle {
class Node;
}
class GameControler;

class TownPanel : public brindle::Component {
public:
    static constexpr float kPopupTime = 0.3f;

    // The class name the driver's dump-ui lists.
    virtual const char* panelName() const = 0;
    // Popups hold panelIsActive and the backdrop while open; the bars and the pages inside a
    // popup do not.
    virtual bool isPopup() const { return true; }
    // The window's world scale when fully open: 1 for the screen's panels; a panel standing in
    // a scene's world is far smaller, and is on screen once it reaches a share of its own.
    virtual float openScale() const { return 1.0f; }
    // Between its opening and the start of its closing.
    bool isOpen() const { return open_; }

    // The node that grows and shrinks (the panel's own node unless set).
    brindle::Ref<brindle::Node> window;

    // Names of the panels on screen now: active, and not shrunk to nothing.
    static std::vector<std::string> VisiblePanels();
    // Whether a popup other than `except` is open.
    static bool AnyPopupOpen(const TownPanel* except = nullptr);

    // The town controller, or null outside a town (never creates one).
    static GameControler* Controller();
    // The tutorial's state; Done when the town has no tutorial.
    static Tutorial::TutorialState TutorialState();
    static Tutorial* TheTutorial();
    static std::string Localize(std::string_view key);
    // Seconds as minutes and seconds ("{0:0}:{1:00}"); a negative count shows as 0:00.
    static std::string TimeText(int32_t seconds);
    static void PlayClick();

    void OnDisable() override;

protected:
    brindle::Node* Window();
    // Activates the panel and grows its window from nothing to `scale`.
    void Grow(float seconds = kPopupTime, float scale = 1.0f);
    // Shrinks the window to nothing, then deactivates the panel and calls `done`.
    void Shrink(std::function<void()> done = {}, float seconds = kPopupTime);
    // Hides the panel at once.
    void HideNow();
    // The panel is open; with `holdsTown`, panelIsActive is set.
    void MarkOpen(bool holdsTown = true);
    // The panel is closing: panelIsActive is cleared and the backdrop hidden (with or without
    // switching town input back on) unless another popup is still open, which keeps both.
    enum class Input { Restore, Keep };
    void ReleaseTown(Input input);
    // Marks the panel closed; false when it was not open (a second press of a closing button).
    bool BeginClose();
    // Puts this card away behind the demolition confirmation: its "yes" runs `destroy` and then
    // `closeCard`; its "no" and its close button bring the card back.
    void AskToDemolish(std::function<void()> destroy, std::function<void()> closeCard);

private:
    bool open_ = false;
};
