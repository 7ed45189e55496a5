/*
 * Becoming active is what opens this notice: OnEnable calls Setup, which marks it open, blocks the
 * town's input and connects the OK button. Close undoes this in turn, so each showing needs the
 * node to be enabled afresh or Setup to be called.
 */
#include "town/panels/connection_panel.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

ConnectionPanel* ConnectionPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("ConnectionPanel", parent, {860, 760}, "NO CONNECTION");
    auto* panel = w.node->AddComponent<ConnectionPanel>();
    panel_kit::Icon("Icon", w.node, UiPlace::At({0.5f, 1}, {0, -240}, {170, 170}), "icon/video");
    panel_kit::Label("Notice", w.node, UiPlace::At({0.5f, 0.5f}, {0, -60}, {740, 160}),
                     "PLEASE CHECK YOUR INTERNET CONNECTION AND TRY AGAIN", 42, Colors::Ink,
                     TextAlign::Center, true);
    panel->okBtn =
        panel_kit::ActionButton("connection.ok", w.node, UiPlace::At({0.5f, 0}, {0, 110}, {380, 130}),
                                panel_kit::kGreen, "OK", "icon/check", 56);
    w.node->SetActive(false);
    return panel;
}

void ConnectionPanel::OnEnable() {
    Setup();
}

void ConnectionPanel::Setup() {
    MarkOpen();
    // Shown without the backdrop, it still keeps the town from taking taps underneath.
    if (GameControler* gc = Controller()) gc->processInput = false;
    // Connected at each showing because Close drops the connection.
    if (Button* b = okBtn.get()) okConnection_ = b->onClick.Connect(*this, [this] { Close(); });
}

void ConnectionPanel::Close() {
    // A close that BeginClose refuses stops here, so input is not released and the click is not
    // played a second time.
    if (!BeginClose()) return;
    okConnection_.Disconnect();
    ReleaseTown(Input::Restore);
    PlayClick();
    Shrink();
}
