/*
 * Finds a layer by its index and passes show and hide calls to that layer's master canvas, keeping
 * the popup gate in step. The header's Show hides first and only then comes through ShowChild, so
 * replacing a popup opens the gate and closes it again.
 */
#include "ui/ui_controller.h"

#include "ui/ui_canvas.h"
#include "ui/ui_hooks.h"

namespace ZOR {

using namespace brindle;

const UIController::Layer* UIController::FindLayer(int layerIndex) const {
    for (const Layer& l : _layers)
        if (l.Index == layerIndex) return &l;
    return nullptr;
}

void UIController::ShowChild(UIMasterCanvas& master, const Node& child, int layerIndex) {
    master.Show(child.name());
    if (layerIndex == kPopupsLayer) UIHooks::SetPopupBlock(true);
}

void UIController::HideAll() {
    for (const Layer& l : _layers)
        if (UIMasterCanvas* master = l.MasterCanvas.get()) master->HideAll();
    UIHooks::SetPopupBlock(false);
}

void UIController::HideAllInLayer(int layerIndex) {
    const Layer* layer = FindLayer(layerIndex);
    UIMasterCanvas* master = layer ? layer->MasterCanvas.get() : nullptr;
    if (master) master->HideAll();
    if (layerIndex == kPopupsLayer) UIHooks::SetPopupBlock(false);
}

std::vector<UIController::ShowingLayer> UIController::ShowingCanvases() const {
    std::vector<ShowingLayer> out;
    for (const Layer& l : _layers) {
        ShowingLayer showing{l.Index, {}};
        // A layer without a master canvas still gets an entry, with an empty list, so the result
        // has one entry per layer.
        if (const UIMasterCanvas* master = l.MasterCanvas.get())
            for (UICanvas* c : master->VisibleCanvases()) showing.canvases.push_back(c->CanvasName());
        out.push_back(std::move(showing));
    }
    return out;
}

}  // namespace ZOR
