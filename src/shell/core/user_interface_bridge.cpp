/*
 * Points two hooks of the UI framework's current hook table at the shell's input gate and command
 * bus, and clears them again.
 */
#include "shell/core/user_interface_bridge.h"

#include "shell/commands/shell_commands.h"
#include "shell/core/context.h"
#include "shell/input/game_input.h"
#include "ui/ui_hooks.h"

namespace Code::Core {

void ConnectUserInterface(const std::shared_ptr<Context>& context) {
    ZOR::UIHooks& hooks = ZOR::UIHooks::Current();
    hooks.setPopupBlock = [](bool blocked) { GameInput::SetBlock(Blocker::Popup, blocked); };
    hooks.buttonClickSound = [weak = std::weak_ptr<Context>(context)] {
        if (auto c = weak.lock())
            c->CommandsManager().InvokeCommand(Commands::PlaySfxCommand(Audio::SoundId::ButtonClick));
    };
}

void DisconnectUserInterface() {
    // Assigning a fresh table resets all its hooks, not just the two set above.
    ZOR::UIHooks::Current() = ZOR::UIHooks{};
}

}  // namespace Code::Core
