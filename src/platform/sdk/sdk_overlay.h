// The screens the desktop SDK stand-ins draw over the game (consent dialog, message dialog,
// rating prompt, leaderboard and achievement lists): a dimmed backdrop that takes every tap,
// a centred panel with a title, lines of text and a column of buttons with stable ids.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace brindle {

class Text;

struct OverlayButton {
    std::string id;  // the id the driver presses
    std::string label;
    std::function<void()> onClick;
};

class SdkOverlay : public Component {
public:
    // Above the game's own popups and fades; adverts draw above these.
    static constexpr int kDialogOrder = 900;
    static constexpr int kAdvertOrder = 1000;

    // Builds the overlay on a new root node kept across scene loads (it belongs to the SDK, not
    // to a scene). Button callbacks die with the overlay.
    static SdkOverlay* Open(const std::string& name, const std::string& title,
                            const std::vector<std::string>& lines, const std::vector<OverlayButton>& buttons,
                            int sortingOrder = kDialogOrder);

    // An overlay with nothing on it yet, for a screen its caller builds under node().
    static SdkOverlay* Create(const std::string& name, int sortingOrder = kDialogOrder);
    // Connects the buttons below the overlay that carry the given ids to their actions; false
    // (and nothing connected) when one of the ids is missing.
    bool Connect(const std::vector<OverlayButton>& buttons);

    // Removes the overlay at the end of the frame; safe inside one of its own button callbacks.
    void Close();
    bool closing() const { return closing_; }
    const std::vector<Ref<Text>>& lines() const { return lines_; }

private:
    std::vector<Ref<Text>> lines_;
    bool closing_ = false;
};

}  // namespace brindle
