// The UI's numbered layers (0 the screens, 1 the popups, by the shell's convention), each one
// master canvas, and the calls that show a view by its type in a layer. Showing anything in
// layer 1 closes the shell's popup input gate; hiding that layer or everything opens it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/object.h"
#include "toolkit/common_patterns/singleton_component.h"
#include "ui/ui_master_canvas.h"
#include "ui/view_controller_base.h"

namespace ZOR {

class UIController : public SingletonComponent<UIController> {
public:
    enum class ShowMode { HideAllInThatLayer = 0, HideAll = 1 };

    class Layer {
    public:
        int Index = 0;
        brindle::Ref<UIMasterCanvas> MasterCanvas;
    };

    // Set by the scene.
    std::vector<Layer> _layers;
    brindle::Ref<ViewControllerBase> _staticCanvas;

    // Hides by `showMode`, then shows the first direct child of the layer's master canvas
    // (in child order) that has a T and returns that T; null when the layer or such a child is
    // missing (the hiding has happened all the same).
    template <class T>
    T* Show(int layerIndex, ShowMode showMode);
    // The same child without showing anything.
    template <class T>
    T* Get(int layerIndex) const;
    void HideAll();
    void HideAllInLayer(int layerIndex);
    ViewControllerBase* StaticCanvas() const { return _staticCanvas.get(); }

    // The visible screens of each layer, in layer order then screen order (the driver's dump).
    struct ShowingLayer {
        int index = 0;
        std::vector<std::string> canvases;
    };
    std::vector<ShowingLayer> ShowingCanvases() const;

    static constexpr int kPopupsLayer = 1;

private:
    const Layer* FindLayer(int layerIndex) const;
    template <class T>
    static T* FirstChildWith(const UIMasterCanvas& master);
    void ShowChild(UIMasterCanvas& master, const brindle::Node& child, int layerIndex);
};

template <class T>
T* UIController::FirstChildWith(const UIMasterCanvas& master) {
    const brindle::Node& root = master.node();
    for (int i = 0; i < root.childCount(); ++i)
        if (T* found = root.GetChild(i)->template GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* UIController::Show(int layerIndex, ShowMode showMode) {
    const Layer* layer = FindLayer(layerIndex);
    if (!layer) return nullptr;
    if (showMode == ShowMode::HideAllInThatLayer)
        HideAllInLayer(layerIndex);
    else if (showMode == ShowMode::HideAll)
        HideAll();
    UIMasterCanvas* master = layer->MasterCanvas.get();
    if (!master) return nullptr;
    T* found = FirstChildWith<T>(*master);
    if (found) ShowChild(*master, found->node(), layerIndex);
    return found;
}

template <class T>
T* UIController::Get(int layerIndex) const {
    const Layer* layer = FindLayer(layerIndex);
    if (!layer || !layer->MasterCanvas) return nullptr;
    return FirstChildWith<T>(*layer->MasterCanvas);
}

}  // namespace ZOR
