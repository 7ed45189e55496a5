// Opens and closes the town's popups and owns the dark backdrop behind them. Popups grow from
// scale 0 to 1 over 0.3 s when opened and shrink back over 0.3 s before they are hidden.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/node.h"

class BiomeType;

class GameControler;

class PopupManager : public brindle::Component {
public:
    brindle::Ref<brindle::Node> houseBuildPanel, buildPanel, houseUpgradePanel, bankPanel, levelupPanel,
        blackPanel, speedUpPanel, maxLevelPanel, optionsPanel, vaultPanel, specialHousePanel, mowingPanel,
        connectionPanel;
    // The demolition confirmation, the gift tab's panel and the league reward, also children.
    brindle::Ref<brindle::Node> destroyPanel, giftPanel, rewardPanel;

    // Handed over by the town scene that builds both; empty in a scene without the town.
    brindle::Ref<GameControler> controller;

    static constexpr float kPopupTime = 0.3f;

    // The panel component on one of the popup nodes above (null when the town has none).
    template <class T>
    T* Panel(const brindle::Ref<brindle::Node>& popup) const {
        brindle::Node* n = popup.get();
        return n ? n->GetComponent<T>() : nullptr;
    }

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
    void ShowHouseUpgradePanel(bool canBuild, int32_t cost, int32_t populationBonus, int32_t population,
                               int32_t level, const BiomeType* biome, IndexAction buildClickedCallback,
                               Action closeCallback, Action destroyCallback, bool isHouse,
                               int32_t spriteIndex);
    void ShowMaxLevelPanel(bool isHouse, int32_t level, const BiomeType* biome, int32_t imgIndex,
                           Action closeCallback, Action destroyCallback);
    void ShowSpeedUpPanel(const BiomeType* biome, int32_t level, int32_t imgIndex, Action speedUpCallback,
                          Action adCallback, Action speedUpAlertCallback, int32_t diamonCost, int32_t time,
                          int32_t timeMax, bool isHouse);
    // `biome`: the special plot's kind, whose landmark the offer shows (forest when not given).
    void ShowSpecialHousePanel(int32_t houseIndex, Action buildCallback, const BiomeType* biome = nullptr);
    // `maxGold` is the coin cap now and `maxGoldBonus` what the upgrade adds (0: nothing more to
    // sell); `bankLvl` the bank's level, counted from 0.
    void ShowBankPanel(bool canBuild, int32_t maxGold, int32_t maxGoldBonus, int32_t upgradeCost,
                       Action buildClickedCallback, Action closeCallback, int32_t bankLvl = 0);
    // The level-up panel waits until no other panel is open (and one level-up waits for the
    // one before it), then opens with its own backdrop.
    void ShowLvlupPanel(int32_t lvl, int32_t reward, Action claimCallback);
    void ShowOptionsPanel();
    void ShowVaultPanel();
    void MowingPanel(Action callback, int32_t currentMowing);
    void ShowConnectionPanel();
    // The league reward over the ranking (its own dark layer).
    void ShowRewardPanel(int32_t reward, Action callback);
    // Level-ups waiting for the town to be free.
    size_t pendingLevelUps() const { return pendingLevelUps_.size(); }

    // Shows a popup growing from 0 to 1 (and the backdrop unless told not to).
    void OpenPopup(brindle::Node* panel, bool withBackdrop = true);
    // Shrinks a popup to 0, then hides it and calls `done`.
    void ClosePopup(brindle::Node* panel, std::function<void()> done = {}, float seconds = kPopupTime);

    void Update() override;

private:
    struct LevelUp {
        int32_t lvl, reward;
        Action claim;
    };
    std::deque<LevelUp> pendingLevelUps_;
    float backdropAlpha_ = -1;  // the backdrop's own opacity, read the first time it is shown
};
