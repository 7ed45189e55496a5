// Building blocks of the town's panels, so every popup shares one look: the cream window with
// its ribbon title and round close button, glossy buttons with an icon and a label, value chips,
// bars, and the burst of coins or diamonds that flies to the top bar after a reward.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace brindle {
class Button;
class Image;
class Node;
}  // namespace brindle
class DynamicFilledImage;

namespace panel_kit {

// Colours of the interface.
struct Colors {
    static constexpr brindle::Color Ink = brindle::Color::Rgb(0x4a3020);      // text on cream
    static constexpr brindle::Color SoftInk = brindle::Color::Rgb(0x8a6a4a);  // secondary text
    static constexpr brindle::Color Light = brindle::Color::Rgb(0xfffaf0);    // text on buttons
    static constexpr brindle::Color Gain = brindle::Color::Rgb(0x3d9a2f);     // "+3" citizens
    static constexpr brindle::Color Gold = brindle::Color::Rgb(0xffd84a);
    static constexpr brindle::Color Backdrop = brindle::Color(0.05f, 0.04f, 0.1f, 0.6f);
};

// Button skins.
inline constexpr const char* kGreen = "ui/button_green";
inline constexpr const char* kBlue = "ui/button_blue";
inline constexpr const char* kOrange = "ui/button_orange";
inline constexpr const char* kRed = "ui/button_red";
inline constexpr const char* kGray = "ui/button_gray";

// Where a popup's dark backdrop goes: over its whole canvas and on past it to the screen's
// edges, where the canvas keeps to a play area narrower than a landscape window.
brindle::UiPlace BackdropPlace();

struct Window {
    brindle::Node* node = nullptr;
    brindle::Text* title = nullptr;
};

// A popup window centred on its parent, `size` canvas units, with a ribbon across its top
// edge carrying `title` (a localisation key: the ribbon follows the language; empty for a
// title the panel writes itself).
Window CreateWindow(const std::string& name, brindle::Node* parent, brindle::Vec2 size,
                    const std::string& title, brindle::Vec2 position = {});
// The round close button on the window's top-right corner.
brindle::Button* CloseButton(const std::string& id, brindle::Node* window);
// A glossy button: the skin, then its label (child 0, a localisation key unless `literal`) and
// an icon on its left (child 1, when `icon` is given), the layout ButtonGrayer expects.
brindle::Button* ActionButton(const std::string& id, brindle::Node* parent, const brindle::UiPlace& place,
                              const char* skin, const std::string& label, const std::string& icon = "",
                              float fontSize = 46, bool literal = false);
// The label of a button made by ActionButton.
brindle::Text* LabelOf(brindle::Button* button);
// How far a label shrinks, as a share of its font size, before it wraps at word breaks.
inline constexpr float kMinFontScale = 0.6f;
// A text label; with `localized` the text is a key shown in the current language. It fits its
// box (best fit down to kMinFontScale of `fontSize`, then wrapping); a one-line label turns
// `wrap` off so it shrinks before it wraps.
brindle::Text* Label(const std::string& name, brindle::Node* parent, const brindle::UiPlace& place,
                     const std::string& text, float fontSize, brindle::Color color = Colors::Ink,
                     brindle::TextAlign align = brindle::TextAlign::Center, bool localized = false);
brindle::Image* Icon(const std::string& name, brindle::Node* parent, const brindle::UiPlace& place,
                     const std::string& picture);
// A picture that keeps its proportions inside `place` (houses, gardens).
brindle::Image* Picture(const std::string& name, brindle::Node* parent, const brindle::UiPlace& place);
// A rounded chip: an icon and a value text on a soft background; returns the text.
brindle::Text* Chip(const std::string& name, brindle::Node* parent, const brindle::UiPlace& place,
                    const std::string& icon, const std::string& text, float fontSize = 44);
// A bar: its back, and a horizontally filled image driven by the returned DynamicFilledImage.
DynamicFilledImage* Bar(const std::string& name, brindle::Node* parent, const brindle::UiPlace& place,
                        brindle::Color fill = brindle::Color::White());

// Icons of `picture` burst out at the screen point `from` on `canvasRoot` (the root of a
// screen canvas) and fly to the screen point `to`, then vanish.
void FlyIcons(brindle::Node* canvasRoot, const std::string& picture, brindle::Vec2 from, brindle::Vec2 to,
              int count = 8);
// Coins or diamonds fly from `from` (a UI node) to their counter in the top bar.
enum class Reward { Coins, Diamonds };
void RewardBurst(brindle::Node* from, Reward reward);
// Screen position of a UI node's centre.
brindle::Vec2 ScreenCentre(brindle::Node* node);

}  // namespace panel_kit
