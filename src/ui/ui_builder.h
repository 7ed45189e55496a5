// Shorthands for building the framework's tree from code: a controller, its layers (one canvas
// with a master canvas each), screens and elements. Build the whole tree inside one
// brindle::ActivationBatch, so every master canvas wakes with its screens in place.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/ui/ui_factory.h"

namespace ZOR {

class UICanvas;
class UIController;
class UIMasterCanvas;

class UIBuilder {
public:
    // A controller on a new root node (or under `parent`), with no layers yet.
    static UIController* CreateController(const std::string& name = "UIController",
                                          brindle::Node* parent = nullptr);
    // Layer `index`: a screen-space canvas under the controller drawn at `sortingOrder`, carrying
    // the layer's master canvas and the player of its click sounds.
    static UIMasterCanvas* AddLayer(UIController& controller, int index, int sortingOrder,
                                    brindle::Vec2 referenceResolution = {1080, 1920}, float match = 0.5f);
    // A screen filling its layer. With `fade` it gets a CanvasGroup and a FadeInOutCanvas.
    static UICanvas* AddScreen(UIMasterCanvas& master, const std::string& name, bool fade = false);
    // An element node placed in `parent` (a screen or any node below one).
    template <class E>
    static E* AddElement(brindle::Node* parent, const std::string& name, const brindle::UiPlace& place) {
        return brindle::UiFactory::CreateNode(name, parent, place)->AddComponent<E>();
    }
};

}  // namespace ZOR
