// Opens and closes the town's popups and owns the dark backdrop behind them. Popups grow from
// scale 0 to 1 over 0.3 s when opened and shrink back over 0.3 s before they are hidden.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace brindle {
class Node;
}

class PopupManager : public brindle::Component {
public:
    brindle::Ref<brindle::Node> houseBuildPanel, buildPanel, houseUpgradePanel, bankPanel, levelupPanel, blackPanel,
        speedUpPanel, maxLevelPanel, optionsPanel, vaultPanel, specialHousePanel, mowingPanel, connectionPanel;

    static constexpr float kPopupTime = 0.3f;

    // Backdrop on, isBlackPanelActive set, the popup sound.
    void ShowBlackPanel();
    void HideBlackPanel();
    // Deactivates every child panel, clears panelIsActive, then shows the backdrop.
    void HideAllPanels();

    // Shows a popup growing from 0 to 1 (and the backdrop unless told not to).
    void OpenPopup(brindle::Node* panel, bool withBackdrop = true);
    // Shrinks a popup to 0, then hides it and calls `done`.
    void ClosePopup(brindle::Node* panel, std::function<void()> done = {}, float seconds = kPopupTime);
};
