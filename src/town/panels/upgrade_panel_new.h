// The upgrade offer of a built plot at level 1 or 2: the building now, how long the upgrade
// takes, the citizens it has and gains, and the buttons to pay in coins, watch an advert,
// demolish or leave. For a house the packing puzzle follows, so paying keeps the town still.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class BiomeType;

class UpgradePanelNew : public TownPanel {
public:
    using Action = std::function<void()>;
    using IndexAction = std::function<void(int32_t)>;

    brindle::Ref<brindle::Image> picture;
    brindle::Ref<brindle::Text> titleTxt, subtitleTxt, timeTxt, populationGainTxt, citizensTxt, priceTxt;
    brindle::Ref<brindle::Button> buyBtn, videoBtn, destroyBtn, exitBtn;
    // The guide's pulsing hand over the buy button in the tutorial's upgrade step.
    brindle::Ref<brindle::Node> hand;

    static UpgradePanelNew* Create(brindle::Node* parent);
    const char* panelName() const override { return "UpgradePanelNew"; }

    void Setup(bool canBuild, int32_t cost, int32_t populationBonus, int32_t level, int32_t people,
               const BiomeType* biome, IndexAction buildClickedCallback, Action closeCallback,
               Action destroyCallback, bool isHouse, int32_t imgIndex);
    // Coins cover the price: pay and upgrade; else the gift tab opens and nothing is paid.
    void Buy();
    void Video();
    void Destroy();
    void Exit();
    // Clears panelIsActive, hides the backdrop without switching input, and calls the close callback.
    void Close();

    int32_t cost() const { return cost_; }
    // Seconds the upgrade from `level` lasts for a type of the given table.
    static int32_t UpgradeSeconds(const std::vector<int32_t>& times, int32_t level, int32_t typeIndex);

    void Start() override;
    void Update() override;

private:
    void KeepTownForPuzzle();
    IndexAction buildClickedCallback_;
    Action closeCallback_, destroyCallback_;
    int32_t cost_ = 0, level_ = 0;
    bool isHouse_ = true;
    bool videoPending_ = false;
    bool handShown_ = false;
    brindle::ScopedConnection buyConnection_, videoConnection_, destroyConnection_, exitConnection_;
};
