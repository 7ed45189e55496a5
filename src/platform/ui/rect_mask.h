// Clips the drawing of a UI subtree, and the pointer hits on it, to this node's rectangle
// (its screen bounds): what a scroll view's viewport uses to hide content outside it.
#pragma once

#include "platform/engine/component.h"

namespace brindle {

class RectMask2D : public Component {};

}  // namespace brindle
