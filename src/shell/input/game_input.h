// The shell's input gate: the city's taps and camera read the pointer through it, and while a
// blocker is set (a popup shows) its buttons answer false. The position is never blocked. The
// gate belongs to the running engine, so a new engine starts open.
#pragma once

#include "platform/engine/math.h"

namespace Code::Core {

enum class Blocker : unsigned { None = 0, Popup = 1 };

class GameInput {
public:
    // Sets (true) or clears (false) the blocker's bits.
    static void SetBlock(Blocker blocker, bool value);
    static bool InputBlocked();
    static brindle::Vec2 MousePosition();
    // The engine's answer for the button (0: the primary pointer), or false while blocked.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

}  // namespace Code::Core
