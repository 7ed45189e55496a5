/*
 * Holds a bit mask of input blockers for the running engine and answers pointer queries through
 * it. SetBlock changes the mask; the button queries read it first and ask the engine's input only
 * when it is zero.
 */
#include "shell/input/game_input.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace Code::Core {

namespace {

class GameInputState final : public brindle::EngineSystem {
public:
    unsigned blocks = 0;
};

unsigned& Blocks() {
    brindle::Engine& engine = brindle::Engine::Current();
    auto* state = engine.GetSystem<GameInputState>();
    // Made on first access, including a mere read, so a current engine must exist before any call
    // that reaches the mask.
    if (!state) state = &engine.AddSystem(std::make_unique<GameInputState>());
    return state->blocks;
}

}  // namespace

void GameInput::SetBlock(Blocker blocker, bool value) {
    // Popup is bit 1: setting it turns 0 into 1, clearing it gives 1 & ~1 = 0. Calls are not
    // counted, so one clear undoes repeated sets, and None changes nothing.
    const auto bits = static_cast<unsigned>(blocker);
    if (value)
        Blocks() |= bits;
    else
        Blocks() &= ~bits;
}

bool GameInput::InputBlocked() {
    return Blocks() != 0;
}

brindle::Vec2 GameInput::MousePosition() {
    return brindle::Input::mousePosition();
}

bool GameInput::GetMouseButton(int button) {
    return !InputBlocked() && brindle::Input::GetMouseButton(button);
}

bool GameInput::GetMouseButtonDown(int button) {
    return !InputBlocked() && brindle::Input::GetMouseButtonDown(button);
}

// A release that happens while a blocker is set answers false here, so a caller that tracks a
// press cannot count on seeing its end.
bool GameInput::GetMouseButtonUp(int button) {
    return !InputBlocked() && brindle::Input::GetMouseButtonUp(button);
}

}  // namespace Code::Core
