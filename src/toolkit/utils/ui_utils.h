// Whether the pointer belongs to the UI this frame, so world taps under a panel are ignored.
#pragma once

namespace VAdiva::Modules::Utils {

class UIUtils {
public:
    // True when the pointer is over a UI element, or a press in progress began over one
    // (a touch that started on a button stays the UI's while it moves). False without UI.
    static bool IsPointerOverUI();
};

}  // namespace VAdiva::Modules::Utils
