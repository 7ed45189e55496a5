/*
 * Assembles the UI tree from the top down: a controller, then layers as its child canvases, then
 * screens as children of a layer. Each step takes the object the previous one returned and sets
 * the references between components itself.
 */
#include "ui/ui_builder.h"

#include "platform/audio/audio_player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/animations/fade_in_out_canvas.h"
#include "ui/ui_canvas.h"
#include "ui/ui_controller.h"
#include "ui/ui_master_canvas.h"

namespace ZOR {

using namespace brindle;

UIController* UIBuilder::CreateController(const std::string& name, Node* parent) {
    return Node::Create(name, parent)->AddComponent<UIController>();
}

UIMasterCanvas* UIBuilder::AddLayer(UIController& controller, int index, int sortingOrder,
                                    Vec2 referenceResolution, float match) {
    Canvas* canvas = UiFactory::CreateCanvas("Layer " + std::to_string(index), sortingOrder,
                                             referenceResolution, match, &controller.node());
    Node& node = canvas->node();
    auto* player = node.AddComponent<AudioPlayer>();
    // The player shares the canvas's node, so it must stay silent when that node wakes and sound
    // only when asked.
    player->playOnAwake = false;
    auto* master = node.AddComponent<UIMasterCanvas>();
    master->_audioSource = player;
    // Layers are listed in call order, and the index is stored as given, without a check for
    // duplicates.
    controller._layers.push_back(UIController::Layer{index, master});
    return master;
}

UICanvas* UIBuilder::AddScreen(UIMasterCanvas& master, const std::string& name, bool fade) {
    Node* node = UiFactory::CreateNode(name, &master.node(), UiPlace::Fill());
    auto* screen = node->AddComponent<UICanvas>();
    if (fade) {
        auto* group = node->AddComponent<CanvasGroup>();
        auto* f = node->AddComponent<FadeInOutCanvas>();
        f->_canvasGroup = group;
        // This reference makes the screen's Show and Hide await the fade; without it they raise
        // their end signals as soon as the elements have settled.
        screen->_fadeInOut = f;
    }
    return screen;
}

}  // namespace ZOR
