// The town's bottom menu with its four tabs (encyclopedia, tasks, town, gift).
#pragma once

#include "platform/engine/component.h"

class BottomPanel : public brindle::Component {
public:
    void HideForMiniGame();
    void ShowAfterMiniGame();
    // Opens the gift tab (the diamonds button of the top bar leads here).
    void OpenGift();
    bool tabsHidden = false;
};
