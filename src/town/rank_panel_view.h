// The ranking's popup: the league title, the progress toward first place, the ten rows and
// the exit button. It grows in and shrinks away like every popup and tells the ranking when
// it shows and hides; what it shows is the ranking's.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Node;
class Text;
}  // namespace brindle
class DynamicFilledImage;
class RankPanel;
class RankPanelRow;

class RankPanelView : public TownPanel {
public:
    static constexpr float kOpenScale = 0.9f;

    std::array<brindle::Ref<RankPanelRow>, 10> rows;
    brindle::Ref<brindle::Node> rowsRoot;
    brindle::Ref<brindle::Text> rankName, rewardTxt;
    brindle::Ref<brindle::Button> exitButton;
    brindle::Ref<DynamicFilledImage> progressFill;
    brindle::Ref<RankPanel> rankPanel;

    // The popup under `parent` (the popups' canvas), hidden.
    static RankPanelView* Create(brindle::Node* parent);
    const char* panelName() const override { return "RankPanel"; }

    // Grows in to its open size and holds the town.
    void Open();
    // Shrinks away, then hides.
    void Close();

    void OnEnable() override;
    void OnDisable() override;
};
