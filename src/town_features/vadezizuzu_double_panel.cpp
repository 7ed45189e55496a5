/*
 * Pays out a full row's coins. Credit adds the amount to the town's coins first, then sends coin
 * icons from the album toward the top bar's counter. The flight is only decoration: with the
 * album, its canvas or the counter missing, the coins are still added, while without a controller
 * nothing happens at all.
 */
#include "town_features/vadezizuzu_double_panel.h"

#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"
#include "town/top_panel.h"
#include "town_features/vadezizuzu.h"

using namespace brindle;

VadezizuzuDoublePanel* VadezizuzuDoublePanel::Create(Node* parent, Node* dimmer) {
    Node* root = UiFactory::CreateNode("VadezizuzuDoublePanel", parent, UiPlace::Fill());
    auto* panel = root->AddComponent<VadezizuzuDoublePanel>();
    Build(panel, root, "album");
    panel->blackPanel = dimmer;
    // Hidden last, once the contents and the dimmer are in place; Show opens it later.
    root->SetActive(false);
    return panel;
}

void VadezizuzuDoublePanel::Credit(int32_t amount) {
    GameControler* gc = Controller();
    if (!gc) return;
    gc->AddCoins(amount);
    // The top bar is put away while the album is open: the coins fly over the album toward
    // where its coin counter stands.
    Vadezizuzu* album = vadezizuzu.get();
    Node* from = album ? album->coinParticles.get() : nullptr;
    TopPanel* top = gc->topPanel.get();
    Node* to = top && top->coinImg ? &top->coinImg->node() : nullptr;
    if (Canvas* canvas = from ? from->GetComponentInParent<Canvas>() : nullptr; canvas && to)
        panel_kit::FlyIcons(&canvas->node(), "icon/coin", panel_kit::ScreenCentre(from),
                            panel_kit::ScreenCentre(to), 10);
}
