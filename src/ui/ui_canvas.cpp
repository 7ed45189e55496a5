#include "ui/ui_canvas.h"

#include <functional>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "ui/animations/fade_in_out_canvas.h"
#include "ui/ui_master_canvas.h"

namespace ZOR {

using namespace brindle;

const std::string& UICanvas::CanvasName() const {
    return node().name();
}

size_t UICanvas::TextHash(const std::string& text) {
    return std::hash<std::string>{}(text);
}

size_t UICanvas::HashCode() {
    if (!_setHashKey) {
        _hashCode = TextHash(CanvasName());
        _setHashKey = true;
    }
    return _hashCode;
}

void UICanvas::OnEnable() {
    if (_elementsValidated) return;
    ValidateUIElements(MasterCanvas.get());
}

void UICanvas::ValidateUIElements(UIMasterCanvas* masterCanvas) {
    _elementsValidated = true;
    _elements.clear();
    if (_rootsOnly) {
        for (int i = 0; i < node().childCount(); ++i)
            if (auto* e = node().GetChild(i)->GetComponent<UIElement>()) _elements.emplace_back(e);
    } else {
        // "Active" below the screen: the screen's own children are refreshed only after its
        // components were enabled, so look at each node's own flag up to the screen.
        for (auto* e : node().GetComponentsInChildren<UIElement>(true)) {
            bool active = true;
            for (const Node* n = &e->node(); n && n != &node(); n = n->parent())
                active = active && n->activeSelf();
            if (active) _elements.emplace_back(e);
        }
    }
    if (!masterCanvas) {
        Log::Error("Master Canvas is not specified!");
        return;
    }
    for (auto& e : _elements) e->MasterCanvas = masterCanvas;
}

void UICanvas::SetMasterCanvas(UIMasterCanvas* masterCanvas) {
    MasterCanvas = masterCanvas;
    for (auto& e : _elements)
        if (UIElement* el = e.get()) el->MasterCanvas = masterCanvas;
}

bool UICanvas::CheckAllElementsReachedDesiredState(UIElement::State state) const {
    for (const auto& e : _elements)
        if (const UIElement* el = e.get(); el && !el->IsDestroyPending() && el->ElementState != state)
            return false;
    return true;
}

Routine UICanvas::Show() {
    // Run by the master canvas's sequence, so this screen may be destroyed while it waits.
    Ref<UICanvas> self(this);
    OnInAnimationStart.Emit();
    if (!self.alive()) co_return;
    for (auto e : std::vector<Ref<UIElement>>(_elements))
        if (UIElement* el = e.get(); el && e.alive()) el->StartAnimateIn();
    // A named awaiter: GCC 12 destroys the captures of a lambda that is a temporary inside a
    // co_await expression twice.
    Until allIdle([self] {
        return !self.alive() || self->CheckAllElementsReachedDesiredState(UIElement::State::Idle);
    });
    co_await allIdle;
    if (!self.alive()) co_return;
    if (FadeInOutCanvas* fade = _fadeInOut.get()) {
        co_await fade->FadeIn();
        if (!self.alive()) co_return;
    }
    OnInAnimationEnd.Emit();
}

Routine UICanvas::Hide() {
    Ref<UICanvas> self(this);
    OnOutAnimationStart.Emit();
    if (!self.alive()) co_return;
    for (auto e : std::vector<Ref<UIElement>>(_elements))
        if (UIElement* el = e.get(); el && e.alive()) el->StartAnimateOut();
    Until allHidden([self] {
        return !self.alive() || self->CheckAllElementsReachedDesiredState(UIElement::State::Hidden);
    });
    co_await allHidden;
    if (!self.alive()) co_return;
    if (FadeInOutCanvas* fade = _fadeInOut.get()) {
        co_await fade->FadeOut();
        if (!self.alive()) co_return;
    }
    OnOutAnimationEnd.Emit();
}

Routine UICanvas::HideSequence() {
    Ref<UICanvas> self(this);
    for (auto a : std::vector<Ref<UIAttachedCanvas>>(AttachedCanvases)) {
        UIAttachedCanvas* attached = a.get();
        if (!attached || !a.alive() || !attached->node().activeInHierarchy()) continue;
        // The attached canvas runs its own hide, which replaces a show or hide it was running.
        attached->StopAllRoutines();
        attached->StartRoutine(attached->HideSequence());
    }
    if (!self.alive()) co_return;
    co_await Hide();
    if (!self.alive()) co_return;
    node().SetActive(false);
}

}  // namespace ZOR
