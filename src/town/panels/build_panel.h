// The build offer of an empty plot: a page of house types and a page of garden types, what
// the plot will give ("GIVES: " and the citizens), and its close button. During the tutorial
// only the type the guide points at can be chosen and the offer cannot be closed.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/signal.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Text;
}  // namespace brindle
class BiomeType;
class BuildAreaPanel;
class BuildHousePanel;

class BuildPanel : public TownPanel {
public:
    using Action = std::function<void()>;
    using IndexAction = std::function<void(int32_t)>;

    brindle::Ref<BuildHousePanel> buildHousePanel;
    brindle::Ref<BuildAreaPanel> buildAreaPanel;
    brindle::Ref<brindle::Text> populationBonusTxt;
    brindle::Ref<brindle::Button> closeBtn, gardensBtn;
    brindle::Ref<brindle::Image> housesTab, gardensTab;

    static BuildPanel* Create(brindle::Node* parent, int32_t houseTypes, int32_t gardenTypes);
    const char* panelName() const override { return "BuildPanel"; }

    void Setup(int32_t populationBonus, const BiomeType* biome, IndexAction buildClickedCallback,
               IndexAction buildAreaClickedCallback, Action closeCallbackHouse, Action closeCallbackArea);
    // Switches between the house and the garden page (locked in the tutorial's build steps,
    // except the first switch to the gardens in the garden step).
    void ToggleAreaPanel();
    bool gardensShown() const;
    // Closes the offer with the plain close callback (also after choosing a garden).
    void Close();
    // Closes it with the callback that keeps the town still for the house's truck and puzzle.
    void CloseAfterBuildingHouse();
    // An advert was asked for: the offer goes away at once, keeping the town still until the
    // advert ends; then AfterAdvert runs the close callback that fits the outcome.
    void CloseForAdvert();
    void AfterAdvert(bool houseBuilt);

    // The tutorial's build steps, in which the offer cannot be closed.
    static bool IsLockedByTutorial(Tutorial::TutorialState state);
    void Update() override;
    void Start() override;

private:
    void CloseWith(const Action& callback);
    void ShowPage(bool gardens);
    Action closeCallbackHouse_, closeCallbackArea_;
    bool switchedInTutorial_ = false;
    brindle::ScopedConnection closeConnection_, gardensConnection_;
};
