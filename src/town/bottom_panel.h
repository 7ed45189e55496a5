// The town's bottom menu: four tabs (encyclopedia, tasks, town, gift). A tab opens its contents
// when the tutorial allows it; an open tab stands raised and its next press closes it again,
// with its contents.
#pragma once

#include <array>
#include <string>

#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class GiftPanel;

class BottomPanel : public TownPanel {
public:
    enum class Tab { Encyclopedia = 0, Tasks = 1, Town = 2, Gift = 3, None = -1 };
    // Local heights of a tab button at rest and raised.
    static constexpr float kRestHeight = -156.146f;
    static constexpr float kRaisedHeight = -130.0f;
    // The tab labels' size; in a language whose words are long, all four shrink together to
    // the size the longest fits at, so no tab shouts over the others.
    static constexpr float kLabelSize = 32.0f;

    brindle::Ref<brindle::Button> vadezizuzuButton, questsButton, townButton, shopButton;
    brindle::Ref<brindle::Text> vadezizuzuLabel, questsLabel, townLabel, shopLabel;
    brindle::SpriteRef activeSprite, normalSprite;
    brindle::Color activeLabel = brindle::Color::Rgb(0xfffaf0), normalLabel = brindle::Color::Rgb(0x5c3a1c);
    brindle::Ref<brindle::Node> vadezizuzuPanel;
    brindle::Ref<GiftPanel> giftPanel;
    // Shown on the gift tab while the one-time gift waits.
    brindle::Ref<brindle::Node> giftBadge;

    static BottomPanel* Create(brindle::Node* canvasRoot);

    const char* panelName() const override { return "BottomPanel"; }
    bool isPopup() const override { return false; }

    void Start() override;
    void Update() override;

    // What a press of each tab does.
    void PressTab(Tab tab);
    // Whether the tab may open now (the bottom menu is not blocked and the tutorial allows it).
    bool CanOpen(Tab tab) const;
    // Opens the gift tab (the diamonds button and offers the player cannot afford lead here);
    // an open gift tab stays open.
    void OpenGift();
    // The tab's picture, label and height back to rest; its contents are left as they are.
    void CloseTab(Tab tab);
    // Closes the tabs' contents (only in free play and the tutorial's upgrade and garden steps).
    void ClosePanels();
    Tab activeTab() const { return active_; }

    void HideForMiniGame();
    void ShowAfterMiniGame();
    bool tabsHidden = false;

private:
    brindle::Button* ButtonOf(Tab tab) const;
    brindle::Text* LabelOf(Tab tab) const;
    void OpenTab(Tab tab);
    void TownClicked();
    void SetTabLook(Tab tab, bool active);
    void EvenOutLabels();
    std::string evenedLabels_;
    std::array<brindle::ScopedConnection, 4> connections_;
    Tab active_ = Tab::None;
};
