// A screen of the UI framework: the UIElements below one node, animated in together when the
// screen shows and out together when it hides, then faded if the screen has a fade. Its master
// canvas decides when; `UIAttachedCanvas` is a screen that rides along with the screens that
// list it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"
#include "ui/ui_element.h"

namespace ZOR {

class FadeInOutCanvas;
class UIAttachedCanvas;
class UIMasterCanvas;

class UICanvas : public brindle::Component {
public:
    // Set by the scene.
    std::vector<brindle::Ref<UIAttachedCanvas>> AttachedCanvases;
    bool _rootsOnly = false;  // elements only from direct children
    brindle::Ref<FadeInOutCanvas> _fadeInOut;

    brindle::Signal<> OnInAnimationStart, OnInAnimationEnd, OnOutAnimationStart, OnOutAnimationEnd;
    brindle::Ref<UIMasterCanvas> MasterCanvas;

    const std::string& CanvasName() const;
    // The text hash of the node's name, computed on first use and kept.
    size_t HashCode();
    static size_t TextHash(const std::string& text);

    // In: raise OnInAnimationStart, animate every element in at once, wait (checking once a
    // frame) until all are Idle, fade in if there is a fade, raise OnInAnimationEnd. Out
    // mirrors it. A screen destroyed meanwhile ends the routine without another callback.
    brindle::Routine Show();
    brindle::Routine Hide();
    // The hide sequence: the attached canvases' hide sequences start (not awaited), then Hide()
    // runs to its end, then the screen's node is deactivated.
    brindle::Routine HideSequence();

    // Every element in `state`; true for none. Elements destroyed meanwhile do not count.
    bool CheckAllElementsReachedDesiredState(UIElement::State state) const;
    void ValidateUIElements(UIMasterCanvas* masterCanvas);
    // Sets the owner, for the elements already collected too.
    void SetMasterCanvas(UIMasterCanvas* masterCanvas);
    const std::vector<brindle::Ref<UIElement>>& Elements() const { return _elements; }

    void OnEnable() override;

private:
    std::vector<brindle::Ref<UIElement>> _elements;
    bool _elementsValidated = false;
    bool _setHashKey = false;
    size_t _hashCode = 0;
};

class UIAttachedCanvas final : public UICanvas {};

}  // namespace ZOR
