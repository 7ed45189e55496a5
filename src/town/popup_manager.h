// Opens and closes the town's popups and owns the dark backdrop behind them. Popups grow from
// scale 0 to 1 over 0.3 s when opened and shrink back over 0.3 s before they are hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace brindle {
class Node;
}
class BiomeType;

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

    // The town's offers and cards; each activates its panel, hands the arguments to the panel's
    // Setup and shows the backdrop (the level-up and connection panels show none).
    using Action = std::function<void()>;
    using IndexAction = std::function<void(int32_t)>;
    void ShowHouseBuildPanel(bool canBuild, int32_t cost, int32_t populationBonus, const BiomeType* biome,
                             IndexAction buildClickedCallback, IndexAction buildAreaClickedCallback,
                             Action closeCallbackHouse, Action closeCallbackArea);
    void ShowHouseUpgradePanel(bool canBuild, int32_t cost, int32_t populationBonus, int32_t population, int32_t level,
                               const BiomeType* biome, IndexAction buildClickedCallback, Action closeCallback,
                               Action destroyCallback, bool isHouse, int32_t spriteIndex);
    void ShowMaxLevelPanel(bool isHouse, int32_t level, const BiomeType* biome, int32_t imgIndex, Action closeCallback,
                           Action destroyCallback);
    void ShowSpeedUpPanel(const BiomeType* biome, int32_t level, int32_t imgIndex, Action speedUpCallback,
                          Action adCallback, Action speedUpAlertCallback, int32_t diamonCost, int32_t time,
                          int32_t timeMax, bool isHouse);
    void ShowSpecialHousePanel(int32_t houseIndex, Action buildCallback);
    void ShowBankPanel(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
                       Action buildClickedCallback, Action closeCallback);
    void ShowLvlupPanel(int32_t lvl, int32_t reward, Action claimCallback);
    void ShowOptionsPanel();
    void ShowVaultPanel();
    void MowingPanel(Action callback, int32_t currentMowing);
    void ShowConnectionPanel();

    // Shows a popup growing from 0 to 1 (and the backdrop unless told not to).
    void OpenPopup(brindle::Node* panel, bool withBackdrop = true);
    // Shrinks a popup to 0, then hides it and calls `done`.
    void ClosePopup(brindle::Node* panel, std::function<void()> done = {}, float seconds = kPopupTime);
};
