#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "shell/commands/shell_commands.h"
#include "shell/core/context.h"
#include "shell/core/user_interface_bridge.h"
#include "shell/input/game_input.h"
#include "ui/ui_hooks.h"

using namespace brindle;
using namespace Code;

namespace {

// The UI framework reaches the shell only through its hooks; the bridge points them at the input
// gate and at the context's command bus, and lets go of a context that is gone.
TEST(UserInterfaceBridge, ThePopupGateAndTheButtonSoundReachTheShell) {
    Engine engine;
    auto context = std::make_shared<Core::Context>();
    std::vector<Audio::SoundId> played;
    context->CommandsManager().AddCommandListener(Core::CommandListenerDelegate<Commands::PlaySfxCommand>(
        [&](const Commands::PlaySfxCommand& c) { played.push_back(c.SoundId); }));
    Core::ConnectUserInterface(context);

    ZOR::UIHooks::SetPopupBlock(true);
    EXPECT_TRUE(Core::GameInput::InputBlocked());
    ZOR::UIHooks::SetPopupBlock(false);
    EXPECT_FALSE(Core::GameInput::InputBlocked());

    ZOR::UIHooks::PlayButtonClickSound();
    EXPECT_EQ(played, (std::vector<Audio::SoundId>{Audio::SoundId::ButtonClick}));

    context.reset();
    ZOR::UIHooks::PlayButtonClickSound();  // nothing to reach, nothing happens
    EXPECT_EQ(played.size(), 1u);

    Core::DisconnectUserInterface();
    ZOR::UIHooks::SetPopupBlock(true);
    EXPECT_FALSE(Core::GameInput::InputBlocked()) << "disconnected hooks do nothing";
}

}  // namespace
