// The settings: switches for music, sound effects and advertising consent, the game
// services' achievements and leaderboard, and the language carousel.
#pragma once

#include <array>

#include "platform/engine/math.h"
#include "platform/engine/signal.h"
#include "platform/render/sprite.h"
#include "town/panels/town_panel.h"

namespace brindle {
class Button;
class Image;
class Node;
class Text;
}  // namespace brindle
class LanguagePanel;

class OptionsPanel : public TownPanel {
public:
    // One on/off switch: its picture, its knob and its label show the state.
    struct Switch {
        brindle::Ref<brindle::Button> button;
        brindle::Ref<brindle::Image> background;
        brindle::Ref<brindle::Node> knob;
        brindle::Ref<brindle::Text> label;
    };
    enum Kind { Music = 0, Sfx = 1, Tracking = 2 };

    std::array<Switch, 3> switches;
    brindle::SpriteRef onSprite, offSprite;
    brindle::Vec2 onPosition{58, 0}, offPosition{-58, 0};
    brindle::Ref<brindle::Button> achievementsBtn, leaderboardBtn, gameCenterBtn, closeBtn;
    brindle::Ref<brindle::Node> consentRow;
    brindle::Ref<LanguagePanel> languagePanel;

    static OptionsPanel* Create(brindle::Node* parent);
    const char* panelName() const override { return "OptionsPanel"; }

    // Opens in free play only: hides the other popups, holds the town behind the backdrop.
    void ShowPanel();
    // Binds the buttons and puts each switch in its current state.
    void Setup();
    void HidePanel();
    // Flips a switch and the town's setting behind it.
    void Toggle(Kind kind);
    // What a switch shows now.
    bool SwitchShowsOn(Kind kind) const { return shownOn_[kind]; }

private:
    void ShowSwitch(Kind kind, bool on, bool animate);
    bool SettingOf(Kind kind) const;
    std::array<bool, 3> shownOn_{};
    std::array<brindle::ScopedConnection, 3> switchConnections_;
    brindle::ScopedConnection closeConnection_, achievementsConnection_, leaderboardConnection_;
};
