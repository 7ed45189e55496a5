// The town's screen-space interface: the top bar, the bottom menu, every popup under the popup
// manager with its backdrop, and the fade to black used around the minigames.
#pragma once

namespace brindle {
class Button;
class Node;
}  // namespace brindle
class Blackout;
class BottomPanel;
class DailyReward;
class GameControler;
class PopupManager;
class TopPanel;
class TownAssets;
class Vadezizuzu;

namespace town {

struct TownUi {
    TopPanel* topPanel = nullptr;
    BottomPanel* bottomPanel = nullptr;
    PopupManager* popupManager = nullptr;
    Blackout* blackout = nullptr;
    brindle::Node* vaultPanel = nullptr;
    DailyReward* dailyReward = nullptr;
    Vadezizuzu* vadezizuzu = nullptr;

    // Hands the controller its interface references and the top bar's buttons it wires itself.
    void ConnectTo(GameControler& gc) const;
};

// Builds the interface in the scene being built, sized for the town's designer tables.
TownUi BuildTownUi(const TownAssets& assets);

}  // namespace town
