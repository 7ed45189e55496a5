/*
 * Shows a house or garden at its highest level, with the choice to leave or to demolish it. Setup
 * stores two callbacks for the current opening: one runs through the closing animation in Close,
 * the other is passed on by Destroy to the demolition question.
 */
#include "town/panels/max_level_panel.h"
#include "town/panels/localized_text.h"

#include <string>

#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

MaxLevelPanel* MaxLevelPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("MaxLevelPanel", parent, {920, 1160}, "", {0, -20});
    auto* panel = w.node->AddComponent<MaxLevelPanel>();
    panel->titleTxt = w.title;
    // The title that Setup writes ends in a <sprite=0> tag, which takes its picture from this
    // list, so the order of the entries matters.
    w.title->inlineSprites = {ArtBook::Get("town/level_badge/2"), ArtBook::Get("town/level_badge/1")};
    panel->exitBtn = panel_kit::CloseButton("maxlevel.exit", w.node);
    panel->picture = panel_kit::Picture("Picture", w.node, UiPlace::At({0.5f, 1}, {0, -390}, {560, 480}));
    panel->citizensTxt = panel_kit::Chip("Citizens", w.node, UiPlace::At({0.5f, 0}, {0, 330}, {300, 96}),
                                         "icon/citizens", "", 48);
    panel->destroyBtn =
        panel_kit::ActionButton("maxlevel.destroy", w.node, UiPlace::At({0.5f, 0}, {0, 140}, {440, 130}),
                                panel_kit::kRed, "DEMOLISH", "icon/hammer", 44);
    w.node->SetActive(false);
    return panel;
}

void MaxLevelPanel::Start() {
    if (Button* b = destroyBtn.get()) destroyConnection_ = b->onClick.Connect(*this, [this] { Destroy(); });
    if (Button* b = exitBtn.get()) exitConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void MaxLevelPanel::Setup(bool isHouse, int32_t level, const BiomeType* biome, int32_t imgIndex,
                          Action closeCallback, Action destroyCallback) {
    MarkOpen();
    // Both callbacks are replaced at each opening, so the buttons act on the building shown now.
    closeCallback_ = std::move(closeCallback);
    destroyCallback_ = std::move(destroyCallback);
    GameControler* gc = Controller();
    // Without a controller or its assets the picture and the number keep their earlier content;
    // the title below is written in any case.
    if (gc && gc->assets()) {
        // A house picture depends on its biome, so a null biome gives an empty picture. A garden
        // is found by image index and level alone.
        if (Image* p = picture.get())
            p->sprite = isHouse
                            ? (biome ? gc->HousesCollection().GetSprite(*biome, imgIndex, level) : nullptr)
                            : gc->AreaCollection().GetSprite(imgIndex, level);
        if (Text* t = citizensTxt.get()) t->SetText(std::to_string(gc->GetPopulationOfHouse(level)));
    }
    using L = LocalizedText;
    // For a house of level 3 this joins the translated HOUSE and LVL keys with a plain 3 and the
    // badge tag, so only the words change with the language.
    L::Compose(titleTxt.get(), {L::Key(isHouse ? "HOUSE" : "GARDEN"), L::Key(" LVL "),
                                L::Plain(std::to_string(level) + "<sprite=0>")});
}

void MaxLevelPanel::Destroy() {
    if (!isOpen()) return;
    // The question can outlast this panel, so the function that closes it holds a Ref and checks
    // it first.
    Ref<MaxLevelPanel> self(this);
    AskToDemolish(destroyCallback_, [self] {
        if (MaxLevelPanel* p = self.get()) p->Close();
    });
}

void MaxLevelPanel::Close() {
    // Stops a repeated close from releasing the town twice or running the callback again.
    if (!BeginClose()) return;
    ReleaseTown(Input::Restore);
    PlayClick();
    // The callback is copied into the lambda, so a Setup that comes before it runs cannot swap it
    // for another. An empty one is skipped.
    Shrink([close = closeCallback_] {
        if (close) close();
    });
}
