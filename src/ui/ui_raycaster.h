// Every UI graphic under a screen point, topmost first: what the shell asks before it lets a
// tap through to the world below.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {
class Canvas;
class Graphic;
}  // namespace brindle

namespace ZOR {

struct UIRaycastHit {
    brindle::Ref<brindle::Graphic> graphic;
};

class UIRaycaster : public brindle::Component {
public:
    // The canvas whose graphics are tested (set by the scene); unset: every active canvas.
    brindle::Ref<brindle::Canvas> _graphicRaycaster;

    // The graphics that take hits at the point (screen pixels, origin bottom-left), in the
    // order pointer hits try them: the topmost canvas first, and within a canvas the last drawn
    // first. Graphics under a CanvasGroup that lets the pointer through are skipped.
    std::vector<UIRaycastHit> RaycastScreenPosition(brindle::Vec2 screenPosition) const;
};

}  // namespace ZOR
