/*
 * Builds modal screens as a canvas on its own root node, with an SdkOverlay component that owns
 * the button connections and the closing state. Open() starts from Create() and lays out a
 * backdrop, a panel, the text lines and the buttons from top to bottom. A caller that builds its
 * own content uses Create() and then hooks up its buttons by id through Connect(). Both ways end
 * in Close(), which destroys the root node.
 */
#include "platform/sdk/sdk_overlay.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace brindle {

namespace {
constexpr float kPanelWidth = 900;
constexpr float kTitleHeight = 150;
constexpr float kLineHeight = 64;
constexpr float kButtonHeight = 130;
constexpr float kButtonGap = 30;
constexpr float kPadding = 60;
}  // namespace

SdkOverlay* SdkOverlay::Create(const std::string& name, int sortingOrder) {
    Canvas* canvas = UiFactory::CreateCanvas(name, sortingOrder);
    Node* root = &canvas->node();
    root->DontDestroyOnLoad();
    return root->AddComponent<SdkOverlay>();
}

bool SdkOverlay::Connect(const std::vector<OverlayButton>& buttons) {
    std::vector<Button*> found;
    const std::vector<Button*> all = node().GetComponentsInChildren<Button>(true);
    // The first pass only looks up buttons, so a missing id returns before any action is
    // connected. found stays parallel to buttons, which lets the second pass pair them by index;
    // if several buttons share an id, the first in all is taken.
    for (const OverlayButton& spec : buttons) {
        auto it = std::find_if(all.begin(), all.end(), [&](Button* b) { return b->id == spec.id; });
        if (it == all.end()) return false;
        found.push_back(*it);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].onClick) found[i]->onClick.Connect(*this, buttons[i].onClick);
    return true;
}

SdkOverlay* SdkOverlay::Open(const std::string& name, const std::string& title,
                             const std::vector<std::string>& lines, const std::vector<OverlayButton>& buttons,
                             int sortingOrder) {
    SdkOverlay* overlay = Create(name, sortingOrder);
    Node* root = &overlay->node();

    // The backdrop catches taps, so nothing behind the dialog reacts while it is open.
    UiFactory::CreateImage("Backdrop", root, UiPlace::Fill(), ArtBook::Get("ui/white"), Color(0, 0, 0, 0.6f));

    const float n = static_cast<float>(lines.size());
    const float b = static_cast<float>(buttons.size());
    // Two lines and two buttons give 120 + 150 + 128 + 30 + 260 + 30 = 718. The half padding
    // between text and buttons counts only when there are lines, and max() keeps the gap at zero
    // when there are no buttons.
    const float height = kPadding * 2 + kTitleHeight + n * kLineHeight + (n > 0 ? kPadding / 2 : 0) +
                         b * kButtonHeight + std::max(0.0f, b - 1) * kButtonGap;
    Image* panel = UiFactory::CreateImage("Panel", root, UiPlace::Centered({0, 0}, {kPanelWidth, height}),
                                          ArtBook::Get("ui/panel"), Color::Rgb(0xfdf6e3));
    Node* p = &panel->node();

    // y is the centre of the next element, measured from the panel's centre and falling downwards.
    // At height 718 the title sits at 359 - 60 - 75 = 224.
    float y = height / 2 - kPadding - kTitleHeight / 2;
    Text* t =
        UiFactory::CreateText("Title", p, UiPlace::Centered({0, y}, {kPanelWidth - kPadding, kTitleHeight}),
                              title, 64, Color::Rgb(0x2d3a45));
    t->bold = true;
    t->raycastTarget = false;
    // Half of each neighbour's height moves y from the title's centre to the first line's: 224 -
    // 75 - 32 = 117.
    y -= kTitleHeight / 2 + kLineHeight / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        Text* line =
            UiFactory::CreateText("Line" + std::to_string(i), p,
                                  UiPlace::Centered({0, y}, {kPanelWidth - kPadding * 2, kLineHeight}),
                                  lines[i], 36, Color::Rgb(0x3b4a55));
        line->bestFit = true;
        line->raycastTarget = false;
        overlay->lines_.emplace_back(line);
        y -= kLineHeight;
    }
    // The loop has already stepped one line too far, so half a line is given back. With two lines
    // y goes from -11 to -74; without lines the first button sits right under the title.
    y -= (n > 0 ? kPadding / 2 : 0) + kButtonHeight / 2 - kLineHeight / 2;
    for (const OverlayButton& spec : buttons) {
        Button* button = UiFactory::CreateButton(
            spec.id, p, UiPlace::Centered({0, y}, {kPanelWidth - kPadding * 3, kButtonHeight}),
            ArtBook::Get("ui/button"), spec.label, 44);
        button->GetComponent<Image>()->color = Color::Rgb(0x3c8dbc);
        // A button without an action is still drawn but gets no connection.
        if (spec.onClick) button->onClick.Connect(*overlay, spec.onClick);
        y -= kButtonHeight + kButtonGap;
    }
    return overlay;
}

void SdkOverlay::Close() {
    // A repeated call does nothing, so the node is handed to Destroy only once.
    if (closing_) return;
    closing_ = true;
    Node::Destroy(&node());
}

}  // namespace brindle
