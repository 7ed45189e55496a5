/*
 * Forwards the pointer question to the engine's event system, keeping no state.
 */
#include "toolkit/utils/ui_utils.h"

#include "platform/ui/event_system.h"

namespace VAdiva::Modules::Utils {

bool UIUtils::IsPointerOverUI() {
    return brindle::EventSystem::IsPointerOverUI();
}

}  // namespace VAdiva::Modules::Utils
