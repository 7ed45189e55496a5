/*
 * Tests whether a stored placement suits the current screen shape, and copies the node's present
 * placement into the stored fields.
 */
#include "ui/animations/ui_conditional_initial_transform.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

namespace ZOR {

using namespace brindle;

bool UIConditionalInitialTransform::MeetsTheRequirements() const {
    // Either height would be a divisor below; a zero counts as no match.
    if (Screen::height() == 0 || Resolution.y == 0) return false;
    const float screen = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // For 16:9 (1.778), 1920x1080 matches, while 1920x1200 (1.6) and the portrait 1080x1920
    // (0.5625) do not.
    return std::fabs(screen - Resolution.x / Resolution.y) < 0.1f;
}

void UIConditionalInitialTransform::CaptureAnchoredPosition() {
    if (auto* rect = GetComponent<RectTransform>()) InitialAnchoredPosition = rect->anchoredPosition;
}

void UIConditionalInitialTransform::CaptureScale() {
    InitialScale = node().transform().localScale();
}

}  // namespace ZOR
