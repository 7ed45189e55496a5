/*
 * Asks for a yes or no and runs the callbacks given to Setup at most once. Yes runs the destroy
 * callback and then the close callback, while No, shared by the NO and close buttons, runs the no
 * callback. Both first pass BeginClose, then disconnect the buttons and hide the panel, and drop
 * the callbacks of the answer not given.
 */
#include "town/panels/destroy_panel.h"

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "services/analytics.h"
#include "town/game_controler.h"
#include "town/panels/panel_kit.h"

using namespace brindle;
using panel_kit::Colors;

DestroyPanel* DestroyPanel::Create(Node* parent) {
    panel_kit::Window w = panel_kit::CreateWindow("DestroyPanel", parent, {860, 700}, "DEMOLISH");
    auto* panel = w.node->AddComponent<DestroyPanel>();
    panel->closeBtn = panel_kit::CloseButton("destroy.close", w.node);
    panel_kit::Icon("Hammer", w.node, UiPlace::At({0.5f, 1}, {0, -230}, {170, 170}), "icon/hammer");
    panel_kit::Label("Question", w.node, UiPlace::At({0.5f, 0.5f}, {0, -40}, {740, 130}),
                     "DEMOLISH THIS BUILDING?", 46, Colors::Ink, TextAlign::Center, true)
        ->bold = true;
    panel->yesBtn =
        panel_kit::ActionButton("destroy.yes", w.node, UiPlace::At({0.5f, 0}, {-190, 110}, {330, 126}),
                                panel_kit::kRed, "YES", "icon/check");
    panel->noBtn =
        panel_kit::ActionButton("destroy.no", w.node, UiPlace::At({0.5f, 0}, {190, 110}, {330, 126}),
                                panel_kit::kGreen, "NO", "icon/close");
    w.node->SetActive(false);
    return panel;
}

// Must be called for each question, as answering disconnects all three buttons and empties the
// callbacks.
void DestroyPanel::Setup(Action destroyCallback, Action closeCallback, Action noCallback) {
    destroyCallback_ = std::move(destroyCallback);
    closeCallback_ = std::move(closeCallback);
    noCallback_ = std::move(noCallback);
    if (Button* b = yesBtn.get()) yesConnection_ = b->onClick.Connect(*this, [this] { Yes(); });
    if (Button* b = noBtn.get()) noConnection_ = b->onClick.Connect(*this, [this] { No(); });
    if (Button* b = closeBtn.get()) closeConnection_ = b->onClick.Connect(*this, [this] { No(); });
    Grow();
    // The card below still holds the town; the confirmation only stands over it.
    MarkOpen(false);
}

void DestroyPanel::CloseConfirmation() {
    yesConnection_.Disconnect();
    noConnection_.Disconnect();
    closeConnection_.Disconnect();
    // Hidden without a shrink, because the callbacks that follow act on the card underneath
    // straight away.
    HideNow();
}

void DestroyPanel::Yes() {
    if (!BeginClose()) return;
    // Closed first, so the card's own close sees no other popup holding the backdrop.
    CloseConfirmation();
    // Moved into locals so the functions stay alive while they run, even if one of them calls
    // Setup here and fills the members anew.
    Action destroy = std::move(destroyCallback_), close = std::move(closeCallback_);
    noCallback_ = nullptr;
    // The building goes first and the card's close follows; either callback may be empty.
    if (destroy) destroy();
    if (close) close();
    // Logged last, and only for a yes; a missing controller or analytics just skips the record.
    if (GameControler* gc = Controller())
        if (Analytics* a = gc->analytics.get()) a->LogBuildingDestroyed();
}

void DestroyPanel::No() {
    if (!BeginClose()) return;
    PlayClick();
    CloseConfirmation();
    Action no = std::move(noCallback_);
    // Cleared before the no callback runs, so a new Setup made from inside it would not be wiped
    // afterwards.
    destroyCallback_ = nullptr;
    closeCallback_ = nullptr;
    if (no) no();
}
