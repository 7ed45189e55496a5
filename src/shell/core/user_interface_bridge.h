// Connects the UI framework to the shell: the popup layer closes and opens the shell's input
// gate, and every button plays the ButtonClick sound command once its click animation is over.
// Installed by the application object when it wakes and removed when it is destroyed.
#pragma once

#include <memory>

namespace Code::Core {

class Context;

// The hooks hold the context weakly: once it is gone, a click plays nothing.
void ConnectUserInterface(const std::shared_ptr<Context>& context);
void DisconnectUserInterface();

}  // namespace Code::Core
